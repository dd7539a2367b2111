/*
 * Loads the skin catalogue once at creation and turns a skin name into skin data or a new
 * character skin. GetPlayerSkin takes the data from ChooseSkin and hands its template and name to
 * SkinBuilder. ChooseSkin resolves a name through GetSkinData and, for an empty name, draws from
 * the loaded list. Named lookups ask the resources, not that list, so only the draw depends on
 * OnCreate having run.
 */
#include "framework/Skins/SkinManager.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/Core/SaveManager.h"
#include "framework/Skins/SkinData.h"

namespace Framework
{

void SkinManager::OnCreate()
{
    Singleton::OnCreate();
    m_Skins = Engine::Runtime::Current().GetResources().LoadAll<Skins::SkinData>(Skins::SkinData::Folder);
}

Skins::SkinData* SkinManager::GetSkinData(std::string_view name) const
{
    if (name.empty())
    {
        return nullptr;
    }
    return Engine::Runtime::Current().GetResources().Load<Skins::SkinData>(std::string(Skins::SkinData::Folder) +
                                                                           std::string(name));
}

Skins::SkinData* SkinManager::ChooseSkin(std::string_view name) const
{
    if (!name.empty())
    {
        if (Skins::SkinData* named = GetSkinData(name))
        {
            return named;
        }
        // The saved name stays in the store: the skin may come back with the next content.
        Engine::Log::Info("Skin '" + Engine::Log::Excerpt(std::string(name)) + "' is gone; wearing the default");
        return GetSkinData(SaveManager::DefaultPlayerSkin());
    }
    if (m_Skins.empty())
    {
        return nullptr;
    }
    // A bot dressed like the player would be mistaken for them.
    const std::string player = SaveManager::SavedPlayerSkin();
    // Counting the skins the player does not wear first lets a single draw choose among them
    // without building a second list.
    int others = 0;
    for (const Skins::SkinData* skin : m_Skins)
    {
        others += skin->Name() != player ? 1 : 0;
    }
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    if (others == 0)
    {
        return m_Skins[static_cast<size_t>(random.Range(0, static_cast<int>(m_Skins.size())))];
    }
    int pick = random.Range(0, others);
    // The player's skin uses up no step of pick: with A, P, B, where P is the player's, and pick
    // 1, A lowers it to 0, P is passed over and B is returned.
    for (Skins::SkinData* skin : m_Skins)
    {
        if (skin->Name() != player && pick-- == 0)
        {
            return skin;
        }
    }
    return nullptr;
}

CharacterSkin* SkinManager::GetPlayerSkin(std::string_view name) const
{
    const Skins::SkinData* data = ChooseSkin(name);
    return data ? &SkinBuilder::Build(data->SkinTemplate(), data->Name()) : nullptr;
}

} // namespace Framework
