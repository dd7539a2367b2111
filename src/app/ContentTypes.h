#pragma once
// The kinds of content file the game reads, registered with the resource registry before the
// content folder loads, and the checks that the loaded content can start a game.

#include <string>
#include <vector>

namespace Engine
{
class Resources;
}

namespace App
{

class ContentTypes
{
public:
    static void Register(Engine::Resources& resources);
    // Problems that would keep a game from starting (a missing asset, a mode without template), as
    // "<resource>: <problem>" lines; empty when the content is complete.
    static std::vector<std::string> Check(const Engine::Resources& resources);

private:
    static void CheckAudio(const Engine::Resources& resources, std::vector<std::string>& problems);
    // The mode every match plays is there, is the framework's, and no two modes share an index.
    static void CheckModes(const Engine::Resources& resources, std::vector<std::string>& problems);
    static void CheckAnimators(const Engine::Resources& resources, std::vector<std::string>& problems);
    // Every map file passes the map checker and the map sequence names lava maps.
    // The house advertisements' settings, and a picture for every card.
    static void CheckHouseAds(const Engine::Resources& resources, std::vector<std::string>& problems);
    static void CheckMaps(const Engine::Resources& resources, std::vector<std::string>& problems);
    // Skin names are unique (they are store keys) and the default skin exists.
    static void CheckSkins(const Engine::Resources& resources, std::vector<std::string>& problems);
    // Every rank of the rank table and every gift of the gift list has its picture.
    static void CheckRanksAndGifts(const Engine::Resources& resources, std::vector<std::string>& problems);
};

} // namespace App
