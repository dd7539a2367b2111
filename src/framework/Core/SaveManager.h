#pragma once
// The saved choices of the player that the framework owns: first-person view, the position in the
// map sequence and the worn skin.

#include <string>

namespace Framework
{

class SaveManager
{
public:
    static bool IsFirstPerson();
    static void SetIsFirstPerson(bool value);
    static int SavedMap();
    static void SetSavedMap(int index);
    static std::string SavedPlayerSkin();
    static void SetSavedPlayerSkin(const std::string& skin);
    // The game data's default skin, copied once on first use.
    static const std::string& DefaultPlayerSkin();
    // Forgets the copied default skin (for tests that start a new runtime).
    static void DomainReset();
};

} // namespace Framework
