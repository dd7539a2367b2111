#pragma once
// Decides whether a lava map can be played: every point present, the lava rising to below the
// finish points, and every spawn and finish point standing on ground with room above it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class LavaMapFile;

class MapChecker
{
public:
    // How far below a point the ground may lie, and the room a character needs above it.
    static constexpr float GroundReach = 0.6f;
    static constexpr float Headroom = 1.6f;
    // Ground is looked for from this far above a point, so that ground level with the point counts;
    // the scene builder raises character spawn points by as much, so that the spawner's ray down
    // finds the same ground.
    static constexpr float PointLift = 0.2f;

    // The problems of a read map as "<field>: <problem>"; empty when it may be played.
    static std::vector<std::string> Check(const LavaMapFile& map);
    // What is worth a look in a playable map, as "<field>: <what>": pieces exactly on top of an
    // earlier piece (they only cost time), no navigation mesh, bot spawn points off it.
    static std::vector<std::string> Warnings(const LavaMapFile& map);
    // Reads and checks a map file; every problem as "<file>: <field>: <problem>".
    static std::vector<std::string> CheckFile(const std::filesystem::path& file);
    // Reads and checks a map file, its navigation included (a link end off the mesh, a finish point
    // no path reaches): the map when it may be played, else none with the problems
    // (as CheckFile gives them) added to problems. With warnings given, a playable map's Warnings
    // go there, from the same navigation mesh.
    static std::unique_ptr<LavaMapFile> ReadChecked(const std::filesystem::path& file,
                                                    std::vector<std::string>& problems,
                                                    std::vector<std::string>* warnings = nullptr);

private:
    // Pieces exactly on top of an earlier piece.
    static std::vector<std::string> PieceWarnings(const LavaMapFile& map);
};
