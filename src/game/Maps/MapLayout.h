#pragma once
// What a map file describes, read but not yet built: the geometry pieces, the spawn, finish and lava
// points and the navigation links. The scene builder and the map checker both work from it.

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

struct MapLayout
{
    enum class Shape
    {
        Box,
        Ramp,
        Mesh,
    };

    // A pose on the map: a position and a heading in degrees about the up axis.
    struct Point
    {
        glm::vec3 Position{0.0f};
        float Yaw = 0.0f;
    };

    // One solid piece of the map. Boxes and ramps fill Size (a ramp rises from -z to +z); a mesh
    // gives its own vertices and triangles in the piece's frame.
    struct Piece
    {
        Shape Kind = Shape::Box;
        std::string Name;
        glm::vec3 Position{0.0f};
        glm::vec3 Rotation{0.0f}; // Euler angles, degrees
        glm::vec3 Size{1.0f};
        std::vector<glm::vec3> Vertices;
        std::vector<uint32_t> Indices;
        int Layer = 0;
        glm::vec4 Colour{0.6f, 0.6f, 0.6f, 1.0f};
    };

    enum class LinkKind
    {
        JumpAcross,
        DropDown,
        Manual,
    };

    // A way across the map the walkable ground does not show, for the bots' navigation.
    struct NavLink
    {
        LinkKind Kind = LinkKind::JumpAcross;
        glm::vec3 Start{0.0f};
        glm::vec3 End{0.0f};
        std::string Area;
        bool Bidirectional = false;
    };

    std::vector<Piece> Geometry;
    // What the ground is made of, for the footsteps ("Stone"); empty: the plain footsteps.
    std::string Surface;
    std::vector<Point> PlayerSpawnPoints;
    std::vector<Point> SpawnPoints;
    std::vector<Point> FinishPoints;
    Point LavaSpawnPoint;
    glm::vec3 LavaEndPoint{0.0f};
    std::vector<NavLink> NavLinks;
};
