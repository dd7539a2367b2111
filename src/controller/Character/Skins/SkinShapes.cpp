/*
 * Builds rounded solids and gathers them in one growing vertex buffer. Append has a shape routine
 * fill a Local around the origin, lets Orient settle winding and normals, and only then rotates
 * and moves the result into the Buffer, so the shape routines need not care which way their
 * triangles face. Capsules, ellipsoids, cylinders and cones are outlines spun by Lathe, while
 * boxes and tori lay out their own grids. AppendLimb stretches a capsule between two points, and
 * ToMesh hands the gathered arrays to an engine mesh.
 */
#include "controller/Character/Skins/SkinShapes.h"

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace
{
constexpr int Segments = 16;

// One ring of an outline, listed from the bottom up. Radius is relative, but Y is already a real
// height.
struct ProfilePoint
{
    float Radius; // fraction of the shape's half width
    float Y;
};

// Local shape before it is placed: positions around the origin, then indices.
struct Local
{
    std::vector<glm::vec3> Positions;
    std::vector<glm::vec2> Uvs;
    std::vector<uint32_t> Indices;
};

// Spins the outline around y: ring i starts at vertex i * Segments, and two triangles per segment
// join it to the next ring. A ring of radius 0 still gets all its vertices, on one spot, which
// closes the end of the shape.
void Lathe(Local& out, const std::vector<ProfilePoint>& profile, float halfX, float halfZ)
{
    const uint32_t rings = static_cast<uint32_t>(profile.size());
    for (uint32_t i = 0; i < rings; ++i)
    {
        for (int j = 0; j < Segments; ++j)
        {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / Segments;
            out.Positions.push_back({profile[i].Radius * halfX * std::cos(angle), profile[i].Y,
                                     profile[i].Radius * halfZ * std::sin(angle)});
            out.Uvs.push_back({static_cast<float>(j) / Segments, static_cast<float>(i) / std::max(1u, rings - 1)});
        }
    }
    for (uint32_t i = 0; i + 1 < rings; ++i)
    {
        for (uint32_t j = 0; j < Segments; ++j)
        {
            // Wraps the last segment back to the ring's first vertex: j = 15 gives next = 0.
            const uint32_t next = (j + 1) % Segments;
            const uint32_t a = i * Segments + j, b = i * Segments + next;
            const uint32_t c = (i + 1) * Segments + next, d = (i + 1) * Segments + j;
            out.Indices.insert(out.Indices.end(), {a, d, c, a, c, b});
        }
    }
}

// The angle starts at the bottom pole: 0 gives radius 0 at centreY - radiusY, half pi the full
// radius at centreY, pi the top pole. Both ends are included, so 5 steps add 6 points.
void Arc(std::vector<ProfilePoint>& profile, float centreY, float radiusY, float from, float to, int steps)
{
    for (int i = 0; i <= steps; ++i)
    {
        const float t = from + (to - from) * static_cast<float>(i) / steps;
        profile.push_back({std::sin(t), centreY - std::cos(t) * radiusY});
    }
}

void Capsule(Local& out, const glm::vec3& size)
{
    const float radius = std::min(size.x, size.z) * 0.5f;
    // Half the straight part. When size.y is below 2 * radius this stops at 0, and the capsule
    // comes out 2 * radius tall.
    const float middle = std::max(0.0f, size.y * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    Arc(profile, -middle, radius, 0.0f, glm::half_pi<float>(), 5);
    // Rings along the straight part too, so stripes and spots have vertices to sit on.
    const int straight = std::max(1, static_cast<int>(middle * 2.0f / 0.03f));
    // The caps already supply both end rings. A size of 0.1 x 0.41 x 0.1 gives middle 0.155 and
    // straight 10, so 9 rings are added here and 21 make up the whole.
    for (int i = 1; i < straight; ++i)
    {
        profile.push_back({1.0f, -middle + 2.0f * middle * static_cast<float>(i) / straight});
    }
    Arc(profile, middle, radius, glm::half_pi<float>(), glm::pi<float>(), 5);
    Lathe(out, profile, size.x * 0.5f, size.z * 0.5f);
}

void Ellipsoid(Local& out, const glm::vec3& size)
{
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.0f, size.y * 0.5f, 0.0f, glm::pi<float>(), 12);
    Lathe(out, profile, size.x * 0.5f, size.z * 0.5f);
}

// A cylinder (top 1) or cone (top 0) with a slightly rounded rim so it catches the light.
void Tapered(Local& out, const glm::vec3& size, float top)
{
    const float h = size.y * 0.5f;
    std::vector<ProfilePoint> profile{{0.0f, -h}, {0.9f, -h}, {1.0f, -h + 0.1f * h}};
    const int steps = std::max(2, static_cast<int>(size.y / 0.03f));
    for (int i = 1; i < steps; ++i)
    {
        // t covers the side from -0.9 h to 0.9 h. With size.y 0.1 there are 3 steps, so t = 1/3
        // lies at -0.3 h, where a cone's radius is down to 2/3.
        const float t = static_cast<float>(i) / steps;
        const float y = -h + 0.1f * h + t * 1.8f * h;
        profile.push_back({1.0f + (top - 1.0f) * t, y});
    }
    // A cone has no upper rim: its last side ring joins straight to the tip at h.
    if (top > 0.0f)
    {
        profile.push_back({top, h - 0.1f * h});
        profile.push_back({top * 0.9f, h});
    }
    profile.push_back({0.0f, h});
    Lathe(out, profile, size.x * 0.5f, size.z * 0.5f);
}

// Each face has its own 5 x 5 grid, 150 vertices in all. Sharing none between faces keeps their
// normals apart, so the edges stay sharp.
void Box(Local& out, const glm::vec3& size)
{
    constexpr int Cells = 4;
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float sign : {-1.0f, 1.0f})
        {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const uint32_t first = static_cast<uint32_t>(out.Positions.size());
            for (int i = 0; i <= Cells; ++i)
            {
                for (int j = 0; j <= Cells; ++j)
                {
                    glm::vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    p[u] = (-1.0f + 2.0f * static_cast<float>(i) / Cells) * half[u];
                    p[v] = (-1.0f + 2.0f * static_cast<float>(j) / Cells) * half[v];
                    out.Positions.push_back(p);
                    out.Uvs.push_back({static_cast<float>(i) / Cells, static_cast<float>(j) / Cells});
                }
            }
            for (uint32_t i = 0; i < Cells; ++i)
            {
                for (uint32_t j = 0; j < Cells; ++j)
                {
                    // Both faces of an axis are wound the same way, so one of them points inward
                    // until Orient turns it.
                    const uint32_t a = first + i * (Cells + 1) + j, b = a + 1;
                    const uint32_t d = a + (Cells + 1), c = d + 1;
                    out.Indices.insert(out.Indices.end(), {a, b, c, a, c, d});
                }
            }
        }
    }
}

void Torus(Local& out, const glm::vec3& size)
{
    constexpr int Around = 20;
    constexpr int Tube = 10;
    const float tube = size.y * 0.5f;
    // Taking the tube off the outer extent keeps the torus within size: 0.4 across and 0.1 thick
    // gives a tube radius of 0.05 on a ring of radius 0.15.
    const float majorX = std::max(0.0f, size.x * 0.5f - tube);
    const float majorZ = std::max(0.0f, size.z * 0.5f - tube);
    for (int i = 0; i < Around; ++i)
    {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / Around;
        for (int j = 0; j < Tube; ++j)
        {
            const float b = glm::two_pi<float>() * static_cast<float>(j) / Tube;
            out.Positions.push_back({(majorX + tube * std::cos(b)) * std::cos(a), tube * std::sin(b),
                                     (majorZ + tube * std::cos(b)) * std::sin(a)});
            out.Uvs.push_back({static_cast<float>(i) / Around, static_cast<float>(j) / Tube});
        }
    }
    for (uint32_t i = 0; i < Around; ++i)
    {
        for (uint32_t j = 0; j < Tube; ++j)
        {
            const uint32_t a = i * Tube + j, b = i * Tube + (j + 1) % Tube;
            const uint32_t c = ((i + 1) % Around) * Tube + (j + 1) % Tube, d = ((i + 1) % Around) * Tube + j;
            out.Indices.insert(out.Indices.end(), {a, b, c, a, c, d});
        }
    }
}

// Turns each triangle to face away from the shape's core (its centre, or the torus's ring), which is
// outward for every shape here, and gives smooth normals from the faces.
void Orient(Local& shape, std::vector<glm::vec3>& normals, bool ring, const glm::vec3& size)
{
    normals.assign(shape.Positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < shape.Indices.size(); i += 3)
    {
        const glm::vec3& a = shape.Positions[shape.Indices[i]];
        const glm::vec3& b = shape.Positions[shape.Indices[i + 1]];
        const glm::vec3& c = shape.Positions[shape.Indices[i + 2]];
        // Left unnormalised: its length is twice the triangle's area, so large triangles weigh
        // more in the sums and ones without area add nothing.
        glm::vec3 face = glm::cross(b - a, c - a);
        glm::vec3 core(0.0f);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        if (ring)
        {
            // The shape's centre will not do here, because the inner side of the tube faces it.
            // The core is a point on the ring at the triangle's own angle.
            const float tube = size.y * 0.5f;
            const glm::vec2 flat(centroid.x, centroid.z);
            const float length = glm::length(flat);
            if (length > 1e-6f)
            {
                const glm::vec2 onRing = flat / length * std::max(0.0f, size.x * 0.5f - tube);
                core = glm::vec3(onRing.x, 0.0f, onRing.y);
            }
        }
        if (glm::dot(face, centroid - core) < 0.0f)
        {
            std::swap(shape.Indices[i + 1], shape.Indices[i + 2]);
            face = -face;
        }
        for (size_t k = 0; k < 3; ++k)
        {
            normals[shape.Indices[i + k]] += face;
        }
    }
    for (glm::vec3& n : normals)
    {
        // A vertex that touches only triangles without area has no direction, so it gets up
        // instead of a division by zero.
        const float length = glm::length(n);
        n = length > 1e-10f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

} // namespace

std::shared_ptr<Engine::Mesh> SkinShapes::Buffer::ToMesh() const
{
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetPositions(Positions);
    mesh->SetNormals(Normals);
    mesh->SetUvs(Uvs);
    mesh->SetColours(Colours);
    mesh->SetIndices(Indices);
    return mesh;
}

// The vertices from the returned index to the end of the buffer are this shape's, until the next
// Append. The four vertex arrays must stay equally long, since one index addresses them all.
size_t SkinShapes::Append(Buffer& buffer, SkinTemplate::Shape shape, const glm::vec3& size, const glm::vec3& offset,
                          const glm::quat& rotation, const glm::vec4& colour)
{
    Local local;
    switch (shape)
    {
    case SkinTemplate::Shape::Capsule:
        Capsule(local, size);
        break;
    case SkinTemplate::Shape::Sphere:
        Ellipsoid(local, size);
        break;
    case SkinTemplate::Shape::Box:
        Box(local, size);
        break;
    case SkinTemplate::Shape::Cylinder:
        Tapered(local, size, 1.0f);
        break;
    case SkinTemplate::Shape::Cone:
        Tapered(local, size, 0.0f);
        break;
    case SkinTemplate::Shape::Torus:
        Torus(local, size);
        break;
    }
    std::vector<glm::vec3> normals;
    Orient(local, normals, shape == SkinTemplate::Shape::Torus, size);
    const size_t first = buffer.Positions.size();
    for (size_t i = 0; i < local.Positions.size(); ++i)
    {
        // Size is already in the local positions, so normals need only the rotation. It must be a
        // unit quaternion, as they are not normalised again.
        buffer.Positions.push_back(offset + rotation * local.Positions[i]);
        buffer.Normals.push_back(rotation * normals[i]);
        buffer.Uvs.push_back(local.Uvs[i]);
        buffer.Colours.push_back(colour);
    }
    for (uint32_t index : local.Indices)
    {
        buffer.Indices.push_back(static_cast<uint32_t>(first) + index);
    }
    return first;
}

// Both points are centres of the round caps, so the limb reaches one radius past each. From height
// 0 to 0.3 with radius 0.05, the capsule is 0.4 tall around 0.15, and its straight part covers 0
// to 0.3.
size_t SkinShapes::AppendLimb(Buffer& buffer, const glm::vec3& from, const glm::vec3& to, float radius,
                              const glm::vec4& colour)
{
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Points that all but coincide give no direction, so the near-ball that results is left
    // unturned.
    const glm::quat rotation = length > 1e-5f
                                   ? Engine::Math::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), along / length)
                                   : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return Append(buffer, SkinTemplate::Shape::Capsule, glm::vec3(2.0f * radius, length + 2.0f * radius, 2.0f * radius),
                  (from + to) * 0.5f, rotation, colour);
}
