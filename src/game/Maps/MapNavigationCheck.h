#pragma once
// What the bots' navigation makes of a map, for the map checker: a navigation mesh built from the
// map's walkable pieces and links, then whether spawn points stand on it, whether every link's ends
// do, and whether a path leads from the player's spawn to every finish point.

#include <string>
#include <vector>

class LavaMapFile;

class MapNavigationCheck
{
public:
    // Problems that refuse the map (a link end off the mesh, a finish point no path reaches) go to
    // errors, what bots merely cannot use (no mesh at all, a spawn point off it) to warnings; both
    // as "<field>: <problem>".
    static void Check(const LavaMapFile& map, std::vector<std::string>& errors, std::vector<std::string>& warnings);
};
