#include "framework/Skins/SkinData.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "framework/Core/SaveManager.h"
#include "kitbase/Store/PersistentStorePro.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Framework::Skins
{

bool SkinData::IsBuyed() const
{
    return m_Price <= 0 || Kitbase::PersistentStorePro::GetBool(BoughtKeyPrefix + Name(), false);
}

void SkinData::SetIsBuyed(bool bought)
{
    Kitbase::PersistentStorePro::SetBool(BoughtKeyPrefix + Name(), bought);
}

bool SkinData::IsSelected() const
{
    return Name() == SaveManager::SavedPlayerSkin();
}

void SkinData::Select()
{
    SaveManager::SetSavedPlayerSkin(Name());
}

std::unique_ptr<Engine::Asset> SkinData::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "name", "price", "sortIndex", "template"});
    // The shop shows a few thousand coins at most; a negative price is a typing slip, not a gift.
    const int price = ctx.RequiredInt(body, "price", {0.0, 1000000.0});
    const int sortIndex = ctx.RequiredInt(body, "sortIndex");
    ::SkinTemplate skin = ::SkinTemplate::Read(ctx.RequiredObject(body, "template"), ctx);
    const std::string fileName = std::filesystem::path(ctx.File()).stem().string();
    if (ctx.Has(body, "name"))
    {
        // The skin's identity is its file's name (the store keys use it); a differing "name" would
        // save a choice nothing finds.
        const std::string name = ctx.RequiredString(body, "name");
        if (ctx.Ok() && name != fileName)
        {
            ctx.Error(body, "name",
                      "\"" + Engine::Log::Excerpt(name) + "\" differs from the file's name \"" + fileName + "\"");
        }
    }
    return ctx.Ok() ? std::make_unique<SkinData>(price, sortIndex, std::move(skin)) : nullptr;
}

} // namespace Framework::Skins
