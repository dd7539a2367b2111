#pragma once
// The skin catalogue: every SkinData under "Skins/", loaded once, and the skins it hands out (the
// saved one for the player, a random one for each bot).

#include "kitbase/Singletons/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

class CharacterSkin;

namespace Framework
{

namespace Skins
{
class SkinData;
}

class SkinManager final : public Kitbase::Singleton<SkinManager>
{
public:
    // In the order the registry lists them; the shop sorts by SortIndex.
    const std::vector<Skins::SkinData*>& Skins() const { return m_Skins; }
    // nullptr when there is no such skin.
    Skins::SkinData* GetSkinData(std::string_view name) const;
    // The data of the skin that name stands for: the named skin, or the default one when the name
    // is unknown; empty: a draw for a bot (never the player's saved skin while another exists).
    Skins::SkinData* ChooseSkin(std::string_view name) const;
    // A new skin object without a parent, or nullptr when none can be made (see ChooseSkin).
    CharacterSkin* GetPlayerSkin(std::string_view name) const;

protected:
    void OnCreate() override;

private:
    std::vector<Skins::SkinData*> m_Skins;
};

} // namespace Framework
