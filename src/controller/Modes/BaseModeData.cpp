/*
 * Fills a mode's common fields from its content file and finds modes through the engine's
 * resources. LoadMode matches on the index that Read stored, and ModeTemplate looks the stored
 * path up on each call.
 */
#include "controller/Modes/BaseModeData.h"

#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

const Engine::Template* BaseModeData::ModeTemplate() const
{
    return Engine::Runtime::Current().GetResources().Load<Engine::Template>(m_ModeTemplate);
}

BaseModeData* BaseModeData::LoadMode(uint8_t index)
{
    for (BaseModeData* data : Engine::Runtime::Current().GetResources().LoadAll<BaseModeData>("Modes/"))
    {
        if (data->Index() == index)
        {
            return data;
        }
    }
    return nullptr;
}

void BaseModeData::Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    // The range handed over is that of uint8_t, because the cast would turn 256 into 0.
    m_Index = static_cast<uint8_t>(ctx.RequiredInt(body, "index", {0.0, 255.0}));
    m_ModeTemplate = ctx.RequiredString(body, "template");
    m_Sprite = ctx.String(body, "sprite", "");
}
