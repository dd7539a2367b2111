/*
 * Turns the JSON body of a map into a MapLayout, checking the shape and range of its fields on the
 * way. Read takes the pieces, the points, the lava and the links in turn and hands each entry to a
 * helper that returns a filled struct. One load context goes through all the helpers and gathers
 * the errors. A bad entry yields a struct left partly at its defaults instead of ending the read,
 * so one pass can report many problems, and the layout is fit for use only if the context holds no
 * error.
 */
#include "game/Maps/MapFileReader.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

namespace
{
using json = nlohmann::json;

using Range = Engine::AssetLoadContext::Range;
// A map is at most twenty kilometres across; pieces are a centimetre to ten kilometres.
constexpr Range Coordinate{-10000.0, 10000.0};
// Degrees, ten full turns either way (3600 / 360); shared by a point's yaw and a piece's Euler
// rotation.
constexpr Range Angle{-3600.0, 3600.0};
// The lower bound is above zero, so a box or ramp cannot be flat or inside out.
constexpr Range Side{0.01, 10000.0};
constexpr Range ColourPart{0.0, 1.0};
} // namespace

MapLayout MapFileReader::Read(const json& body, Engine::AssetLoadContext& ctx)
{
    MapLayout layout;
    for (const json& piece : ctx.RequiredArray(body, "geometry"))
    {
        layout.Geometry.push_back(ReadPiece(piece, ctx));
    }
    layout.Surface = ctx.String(body, "surface", "");
    layout.PlayerSpawnPoints = ReadPoints(body, "playerSpawnPoints", ctx);
    layout.SpawnPoints = ReadPoints(body, "spawnPoints", ctx);
    layout.FinishPoints = ReadPoints(body, "finishPoints", ctx);

    const json& lava = ctx.RequiredObject(body, "lava");
    // Without a lava object both lava points keep their zero defaults, and the fields inside are
    // not looked up.
    if (lava.is_object())
    {
        ctx.RejectUnknownFields(lava, {"spawn", "end"});
        layout.LavaSpawnPoint = ReadPoint(ctx.RequiredObject(lava, "spawn"), ctx);
        layout.LavaEndPoint = ctx.RequiredVec3(lava, "end", Coordinate);
    }
    // Read with Array, not RequiredArray: a map may do without links, but not without geometry or
    // points.
    for (const json& link : ctx.Array(body, "navLinks"))
    {
        layout.NavLinks.push_back(ReadNavLink(link, ctx));
    }
    return layout;
}

std::vector<MapLayout::Point> MapFileReader::ReadPoints(const json& body, const char* field,
                                                        Engine::AssetLoadContext& ctx)
{
    std::vector<MapLayout::Point> points;
    const json& list = ctx.RequiredArray(body, field);
    for (const json& point : list)
    {
        points.push_back(ReadPoint(point, ctx));
    }
    // Has limits this message to a list that is there but empty; a missing field is the concern of
    // RequiredArray above.
    if (ctx.Has(body, field) && list.empty())
    {
        ctx.Error(body, field, "needs at least one point");
    }
    return points;
}

MapLayout::Point MapFileReader::ReadPoint(const json& value, Engine::AssetLoadContext& ctx)
{
    MapLayout::Point point;
    // The default point returned here is still appended by ReadPoints, so indices in the layout go
    // on matching those in the file.
    if (!value.is_object())
    {
        ctx.Error(value, "", "must be an object with a position");
        return point;
    }
    ctx.RejectUnknownFields(value, {"position", "yaw"});
    point.Position = ctx.RequiredVec3(value, "position", Coordinate);
    point.Yaw = ctx.Float(value, "yaw", 0.0f, Angle);
    return point;
}

MapLayout::Piece MapFileReader::ReadPiece(const json& value, Engine::AssetLoadContext& ctx)
{
    MapLayout::Piece piece;
    if (!value.is_object())
    {
        ctx.Error(value, "", "must be an object");
        return piece;
    }
    ctx.RejectUnknownFields(value, {"shape", "name", "position", "rotation", "size", "vertices", "triangles",
                                    "layer", "colour"});
    std::string shape = ctx.RequiredString(value, "shape");
    piece.Name = ctx.String(value, "name", "");
    piece.Position = ctx.RequiredVec3(value, "position", Coordinate);
    piece.Rotation = ctx.Vec3(value, "rotation", glm::vec3(0.0f), Angle);
    // The layer later serves as a shift count into a layer mask (see MapGeometry), so it has to
    // stay within 0 to LayerCount - 1.
    piece.Layer = ctx.Int(value, "layer", 0, {0.0, Engine::Physics::LayerCount - 1.0});
    const json& colour = ctx.Array(value, "colour");
    if (ctx.Has(value, "colour") && (colour.size() < 3 || colour.size() > 4))
    {
        ctx.Error(value, "colour", "needs 3 or 4 numbers (red, green, blue, alpha) from 0 to 1");
    }
    // Three numbers leave alpha at its default of 1. The bound of 4 keeps a longer list, already
    // reported above, from writing past the end of Colour.
    for (size_t i = 0; i < colour.size() && i < 4; ++i)
    {
        piece.Colour[static_cast<int>(i)] = ctx.FloatValue(colour[i], ColourPart);
    }
    if (shape == "box" || shape == "ramp")
    {
        piece.Kind = shape == "box" ? MapLayout::Shape::Box : MapLayout::Shape::Ramp;
        piece.Size = ctx.RequiredVec3(value, "size", Side);
    }
    else if (shape == "mesh")
    {
        piece.Kind = MapLayout::Shape::Mesh;
        ReadMesh(value, piece, ctx);
    }
    else if (!shape.empty())
    {
        // An unknown shape leaves Kind at its default, Box, with the default Size; the error is
        // what tells such a piece from a real box.
        ctx.Error(value, "shape",
                  "must be \"box\", \"ramp\" or \"mesh\", not \"" + Engine::Log::Excerpt(shape) + "\"");
    }
    return piece;
}

void MapFileReader::ReadMesh(const json& value, MapLayout::Piece& piece, Engine::AssetLoadContext& ctx)
{
    // Vertices have to be read before the triangles, whose indices are checked against the number
    // of vertices. With 4 vertices, indices 0 to 3 pass and 4 is reported.
    for (const json& vertex : ctx.RequiredArray(value, "vertices"))
    {
        piece.Vertices.push_back(ctx.Vec3Value(vertex, Coordinate));
    }
    const json& triangles = ctx.RequiredArray(value, "triangles");
    for (const json& triangle : triangles)
    {
        if (!triangle.is_array() || triangle.size() != 3)
        {
            ctx.Error(triangle, "", "a triangle is three vertex indices");
            // The whole triangle is dropped, so Indices keeps a length that is a multiple of
            // three.
            continue;
        }
        for (const json& index : triangle)
        {
            int vertex = ctx.IntValue(index);
            if (vertex < 0 || vertex >= static_cast<int>(piece.Vertices.size()))
            {
                ctx.Error(triangle, "", "vertex index " + std::to_string(vertex) + " is out of range");
                // The triangle keeps three entries even with a bad index; skipping just this one
                // would shift the corners of all triangles after it.
                vertex = 0;
            }
            piece.Indices.push_back(static_cast<uint32_t>(vertex));
        }
    }
    if (ctx.Has(value, "triangles") && triangles.empty())
    {
        ctx.Error(value, "triangles", "needs at least one triangle");
    }
}

MapLayout::NavLink MapFileReader::ReadNavLink(const json& value, Engine::AssetLoadContext& ctx)
{
    MapLayout::NavLink link;
    if (!value.is_object())
    {
        ctx.Error(value, "", "must be an object");
        return link;
    }
    ctx.RejectUnknownFields(value, {"kind", "start", "end", "area", "bidirectional"});
    std::string kind = ctx.RequiredString(value, "kind");
    link.Start = ctx.RequiredVec3(value, "start", Coordinate);
    link.End = ctx.RequiredVec3(value, "end", Coordinate);
    link.Area = ctx.String(value, "area", "");
    link.Bidirectional = ctx.Bool(value, "bidirectional", false);
    if (kind == "jumpAcross")
    {
        link.Kind = MapLayout::LinkKind::JumpAcross;
    }
    else if (kind == "dropDown")
    {
        link.Kind = MapLayout::LinkKind::DropDown;
    }
    else if (kind == "manual")
    {
        link.Kind = MapLayout::LinkKind::Manual;
        // Only a manual link must name its area; for the other two kinds Area may stay empty.
        if (link.Area.empty())
        {
            ctx.Error(value, "area", "a manual link needs the name of its area");
        }
    }
    else if (!kind.empty())
    {
        ctx.Error(value, "kind",
                  "must be \"jumpAcross\", \"dropDown\" or \"manual\", not \"" + Engine::Log::Excerpt(kind) + "\"");
    }
    return link;
}
