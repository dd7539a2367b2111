/*
 * Builds each shape by feeding vertices and triangles to a Builder, whose Finish moves them into a
 * Mesh. Round shapes describe a profile from bottom to top that Revolve sweeps around y, while
 * flat ones add their faces directly. Triangle picks the winding from the vertex normals, so
 * callers may list corners in either direction but must give normals that point outwards.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Engine
{

namespace
{

// Collects vertices and triangles; every triangle is wound clockwise seen from its outward side.
struct Builder
{
    // Positions, Normals and Uvs grow together in Vertex, so one index addresses all three.
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec3> Normals;
    std::vector<glm::vec2> Uvs;
    std::vector<uint32_t> Indices;

    uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv)
    {
        Positions.push_back(position);
        Normals.push_back(normal);
        Uvs.push_back(uv);
        return static_cast<uint32_t>(Positions.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        // The same cross product as in Mesh::RecalculateNormals, so both agree on which side is
        // the front.
        glm::vec3 face = glm::cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        // Only the sign of the dot product matters, so the sum needs no normalising.
        glm::vec3 outward = Normals[a] + Normals[b] + Normals[c];
        if (glm::dot(face, outward) < 0.0f)
        {
            // Swapping two corners reverses the winding. Corners (0,0,0), (1,0,0), (0,1,0) give a
            // face along +z: kept for a +z normal, swapped for a -z one.
            std::swap(b, c);
        }
        Indices.insert(Indices.end(), {a, b, c});
    }

    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        // Split along the a-c diagonal, so the corners must follow the outline, in either
        // direction.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face from four corners in order around it.
    void Face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& normal)
    {
        // The four Vertex calls may run in any order, but each returned index still belongs to its
        // own corner.
        Quad(Vertex(a, normal, {0, 0}), Vertex(b, normal, {1, 0}), Vertex(c, normal, {1, 1}), Vertex(d, normal, {0, 1}));
    }

    // The arrays are moved out, so a builder makes one mesh and is then spent.
    std::shared_ptr<Mesh> Finish()
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetPositions(std::move(Positions));
        mesh->SetNormals(std::move(Normals));
        mesh->SetUvs(std::move(Uvs));
        mesh->SetIndices(std::move(Indices));
        return mesh;
    }
};

// A surface of revolution around y: profile points (radius, height, normal in the r-y plane).
struct ProfilePoint
{
    float Radius;
    float Height;
    glm::vec2 Normal;
    float V;
};

// Each profile point becomes a ring of vertices, and each pair of neighbouring rings is joined by
// up to two triangles per segment.
void Revolve(Builder& builder, const std::vector<ProfilePoint>& profile, int segments)
{
    // The builder may already hold vertices, so ring indices count from here.
    uint32_t first = static_cast<uint32_t>(builder.Positions.size());
    // The extra column repeats the first position with u = 1; without it the last segment would
    // run the texture backwards to u = 0.
    int columns = segments + 1;
    for (const ProfilePoint& point : profile)
    {
        for (int s = 0; s <= segments; ++s)
        {
            float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            float cosA = std::cos(angle);
            float sinA = std::sin(angle);
            glm::vec3 normal(point.Normal.x * cosA, point.Normal.y, point.Normal.x * sinA);
            builder.Vertex({point.Radius * cosA, point.Height, point.Radius * sinA}, glm::normalize(normal),
                           {static_cast<float>(s) / static_cast<float>(segments), point.V});
        }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r)
    {
        for (int s = 0; s < segments; ++s)
        {
            // With 24 segments (25 columns), r = 1 and s = 2 give a = 27, b = 28, c = 53, d = 52,
            // counted from first.
            uint32_t a = first + static_cast<uint32_t>(r * columns + s);
            uint32_t b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(columns) + 1;
            uint32_t d = a + static_cast<uint32_t>(columns);
            // Skip the zero-area triangles at the poles.
            if (profile[r].Radius > 1e-6f)
            {
                builder.Triangle(a, b, c);
            }
            // This triangle has its edge c-d on the upper ring, the other has a-b on the lower
            // one, so each pole drops a different triangle. The tolerance absorbs rounding, as the
            // sine of a float pi is not exactly 0.
            if (profile[r + 1].Radius > 1e-6f)
            {
                builder.Triangle(a, c, d);
            }
        }
    }
}

// Appends steps + 1 profile points on a circle of radius around height centre, the angle from
// the bottom running from phiFrom over phiSpan and v from vFrom over vSpan.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centre, float phiFrom, float phiSpan, float vFrom,
            float vSpan, int steps)
{
    for (int r = 0; r <= steps; ++r)
    {
        float phi = phiFrom + phiSpan * static_cast<float>(r) / static_cast<float>(steps);
        // Angle 0 points straight down, half pi straight out and pi straight up. The normal has
        // unit length, so scaling it by the radius gives the point's offset from the centre.
        glm::vec2 normal(std::sin(phi), -std::cos(phi));
        profile.push_back({radius * normal.x, centre + radius * normal.y, normal,
                           vFrom + vSpan * static_cast<float>(r) / static_cast<float>(steps)});
    }
}

// A flat disc made as a fan around a centre vertex; side is 1 to face up and -1 to face down. It
// has its own rim vertices because the wall's normals point sideways, and sharing them would round
// off the edge.
void Cap(Builder& builder, float radius, float height, float side, int segments)
{
    glm::vec3 normal(0.0f, side, 0.0f);
    uint32_t centre = builder.Vertex({0.0f, height, 0.0f}, normal, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(builder.Positions.size());
    for (int s = 0; s <= segments; ++s)
    {
        float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        builder.Vertex({radius * std::cos(angle), height, radius * std::sin(angle)}, normal,
                       {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < segments; ++s)
    {
        builder.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
    }
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const glm::vec3& size)
{
    // Corners are not shared between faces: 6 faces of 4 vertices keep each one flat shaded.
    Builder builder;
    glm::vec3 h = size * 0.5f;
    builder.Face({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    builder.Face({h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    builder.Face({h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    builder.Face({-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    builder.Face({-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    builder.Face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings)
{
    // Three segments is the least that encloses a volume, and the minimum also keeps Revolve from
    // dividing by zero.
    segments = std::max(3, segments);
    // Two rings give pole, equator and pole; with one, both profile points would be poles and no
    // triangle would be left.
    rings = std::max(2, rings);
    std::vector<ProfilePoint> profile;
    // Half a circle from the bottom pole to the top; 16 rings make 17 profile points.
    AddArc(profile, radius, 0.0f, 0.0f, glm::pi<float>(), 0.0f, 1.0f, rings);
    Builder builder;
    Revolve(builder, profile, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments)
{
    segments = std::max(3, segments);
    Builder builder;
    float h = height * 0.5f;
    // Two rings with sideways normals form the wall; the caps close it separately.
    Revolve(builder, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    Cap(builder, radius, h, 1.0f, segments);
    Cap(builder, radius, -h, -1.0f, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments)
{
    segments = std::max(3, segments);
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height below the diameter is
    // held at 0, so the result is a sphere of the full radius.
    float middle = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    const int capRings = 8;
    // The lower arc ends at -middle and the upper one starts at +middle. Revolve joins those two
    // rings like any others, which makes the straight wall and gives it v from 0.25 to 0.75.
    AddArc(profile, radius, -middle, 0.0f, glm::half_pi<float>(), 0.0f, 0.25f, capRings);
    AddArc(profile, radius, middle, glm::half_pi<float>(), glm::half_pi<float>(), 0.75f, 0.25f, capRings);
    Builder builder;
    Revolve(builder, profile, segments);
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, int subdivisions)
{
    subdivisions = std::max(1, subdivisions);
    Builder builder;
    // One more vertex than quads along each side: 10 subdivisions make 11 x 11 vertices and 200
    // triangles.
    int columns = subdivisions + 1;
    for (int z = 0; z <= subdivisions; ++z)
    {
        for (int x = 0; x <= subdivisions; ++x)
        {
            float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            builder.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (int z = 0; z < subdivisions; ++z)
    {
        for (int x = 0; x < subdivisions; ++x)
        {
            // Vertices are stored row by row along x. With 11 columns, z = 1 and x = 2 give
            // corners 13, 14, 25 and 24.
            uint32_t a = static_cast<uint32_t>(z * columns + x);
            builder.Quad(a, a + 1, a + 1 + static_cast<uint32_t>(columns), a + static_cast<uint32_t>(columns));
        }
    }
    return builder.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Ramp(const glm::vec3& size)
{
    Builder builder;
    glm::vec3 h = size * 0.5f;
    // Floor, back wall and slope.
    builder.Face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    builder.Face({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    // The slope runs along (0, size.y, size.z); this vector is at right angles to it and points up
    // and towards -z.
    glm::vec3 slopeNormal = glm::normalize(glm::vec3(0.0f, size.z, -size.y));
    builder.Face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, slopeNormal);
    // The two triangular ends mirror each other in x and need opposite windings, which Triangle
    // settles from the normal.
    for (float side : {-1.0f, 1.0f})
    {
        glm::vec3 normal(side, 0.0f, 0.0f);
        uint32_t a = builder.Vertex({side * h.x, -h.y, -h.z}, normal, {0, 0});
        uint32_t b = builder.Vertex({side * h.x, -h.y, h.z}, normal, {1, 0});
        uint32_t c = builder.Vertex({side * h.x, h.y, h.z}, normal, {1, 1});
        builder.Triangle(a, b, c);
    }
    return builder.Finish();
}

} // namespace Engine
