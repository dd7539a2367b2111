/*
 * Reads and writes the player's choices under fixed keys. The first-person flag goes through
 * PersistentStorePro, while map and skin go through the current runtime's store. The saved skin
 * falls back to a default that is copied from the game data into g_DefaultPlayerSkin.
 */
#include "framework/Core/SaveManager.h"

#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameData.h"
#include "kitbase/Store/PersistentStorePro.h"

#include <optional>

namespace Framework
{
namespace
{
// Empty until the first request, which tells "not copied yet" from a copied default that is itself
// an empty string.
std::optional<std::string> g_DefaultPlayerSkin;
} // namespace

bool SaveManager::IsFirstPerson()
{
    return Kitbase::PersistentStorePro::GetBool("IsFirstPerson", false);
}

void SaveManager::SetIsFirstPerson(bool value)
{
    Kitbase::PersistentStorePro::SetBool("IsFirstPerson", value);
}

int SaveManager::SavedMap()
{
    return Engine::Runtime::Current().Store().GetInt("SaveMap", 0);
}

void SaveManager::SetSavedMap(int index)
{
    Engine::Runtime::Current().Store().SetInt("SaveMap", index);
}

const std::string& SaveManager::DefaultPlayerSkin()
{
    if (!g_DefaultPlayerSkin)
    {
        // Without game data the empty string is kept as the default, and later calls don't look
        // again until DomainReset.
        const GameData* data = FrameworkManager::GameData();
        g_DefaultPlayerSkin = data ? data->DefaultPlayerSkin() : std::string();
    }
    return *g_DefaultPlayerSkin;
}

std::string SaveManager::SavedPlayerSkin()
{
    // The fallback is an argument, so DefaultPlayerSkin runs, and may make its copy, even when a
    // skin is saved.
    return Engine::Runtime::Current().Store().GetString("SavedPlayerSkin", DefaultPlayerSkin());
}

void SaveManager::SetSavedPlayerSkin(const std::string& skin)
{
    Engine::Runtime::Current().Store().SetString("SavedPlayerSkin", skin);
}

void SaveManager::DomainReset()
{
    // References handed out earlier by DefaultPlayerSkin are invalid from here on.
    g_DefaultPlayerSkin.reset();
}

} // namespace Framework
