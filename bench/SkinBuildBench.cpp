// What putting a skin on costs when a character spawns: building the catalogue's skin objects (the
// bones in the skin's proportions, the body meshes, the ragdoll bodies) and destroying them again.

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/Skins/SkinData.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace
{

void BM_BuildSkin(benchmark::State& state)
{
    Kitbase::KitbaseDomain::Reset();
    {
        Engine::Runtime runtime;
        App::ContentTypes::Register(runtime.GetResources());
        std::vector<std::string> errors;
        runtime.GetResources().LoadDirectory(std::string(MS_SOURCE_CONTENT_DIR), errors);
        const std::vector<Framework::Skins::SkinData*> skins =
            runtime.GetResources().LoadAll<Framework::Skins::SkinData>(Framework::Skins::SkinData::Folder);
        if (skins.empty())
        {
            state.SkipWithError("no skins in the content");
            return;
        }
        size_t next = 0;
        for (auto _ : state)
        {
            const Framework::Skins::SkinData* data = skins[next++ % skins.size()];
            CharacterSkin& skin = SkinBuilder::Build(data->SkinTemplate(), data->Name());
            benchmark::DoNotOptimize(&skin);
            runtime.DestroyImmediate(skin.Owner());
        }
    }
    Kitbase::KitbaseDomain::Reset();
}

} // namespace

BENCHMARK(BM_BuildSkin)->Unit(benchmark::kMicrosecond);
