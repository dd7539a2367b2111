/*
 * Checks how typed values are read from a JSON document and how each problem is worded. A table
 * drives most of it: every row does one read through a fresh context over the same shared
 * document, then its value and its errors are compared with the row. A failed read still gives a
 * usable value, so the rows test the value and the message together. The last test covers what the
 * messages rest on, finding a node's path by which node it is and not by what it contains.
 */
#include "engine/resources/AssetLoadContext.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using Engine::AssetLoadContext;
using json = nlohmann::json;

namespace
{
// Shared by all the cases and never changed. It is const, and reading a missing key with [] on a
// const json is undefined, so the cases use [] only for keys that exist and leave absent fields to
// the context. The value of "big" is beyond a 32-bit int as well as beyond the default range.
const json Document = json::parse(R"({
    "speed": 2.5, "count": 3, "frac": 1.5, "big": 3000000000, "name": "Ash", "on": true,
    "pos": [1, 2, 3], "list": 5, "huge": 1e30,
    "lava": {"duration": 30, "path": [[0, 0, 0], [1, 2]]}
})");

// A stream prints whole floats without decimals, so vectors show as 1,2,3, while the single floats
// go through std::to_string and show as 2.500000.
std::string Show(glm::vec3 v)
{
    std::ostringstream text;
    text << v.x << "," << v.y << "," << v.z;
    return text.str();
}

// One row of the table. Error holds the whole message, and a row can expect one error at most,
// since the loop builds a list of one from it.
struct ReadCase
{
    const char* Label;
    // Reads something and shows the value it got.
    std::function<std::string(AssetLoadContext& ctx, const json& doc)> Read;
    // After a failed read this is the fallback passed in, or zero, false or empty for the Required
    // reads that take none.
    std::string Value;
    std::string Error; // empty when the read is clean
};
} // namespace

TEST(AssetLoadContext, ReadsTypedFieldsAndNamesTheFieldOfEveryProblem)
{
    using C = AssetLoadContext;
    // The fallbacks differ from what the document holds, so a value shows which path was taken:
    // "count" is 3, and a 7 can only be the fallback. Ranges include their ends, as 2.5 passes in
    // 0 to 2.5. A vector with one component out of range falls back as a whole, while the message
    // names just that component.
    const ReadCase cases[] = {
        {"float", [](C& c, const json& d) { return std::to_string(c.Float(d, "speed", 1.0f)); }, "2.500000",
         ""},
        {"integer as float", [](C& c, const json& d) { return std::to_string(c.Float(d, "count", 0.0f)); },
         "3.000000", ""},
        {"absent float", [](C& c, const json& d) { return std::to_string(c.Float(d, "nope", 1.0f)); },
         "1.000000", ""},
        {"float of a string", [](C& c, const json& d) { return std::to_string(c.Float(d, "name", 1.0f)); },
         "1.000000", "f.json: name: expected a number, found a string"},
        {"required float", [](C& c, const json& d) { return std::to_string(c.RequiredFloat(d, "nope")); },
         "0.000000", "f.json: nope: missing"},
        {"int", [](C& c, const json& d) { return std::to_string(c.Int(d, "count", 0)); }, "3", ""},
        {"int of a fraction", [](C& c, const json& d) { return std::to_string(c.Int(d, "frac", 7)); }, "7",
         "f.json: frac: expected an integer, found a fractional number"},
        {"int out of range", [](C& c, const json& d) { return std::to_string(c.Int(d, "big", 7)); }, "7",
         "f.json: big: 3000000000 is outside the allowed range -1000000 to 1000000"},
        {"bool", [](C& c, const json& d) { return std::to_string(c.Bool(d, "on", false)); }, "1", ""},
        {"bool of a number", [](C& c, const json& d) { return std::to_string(c.RequiredBool(d, "count")); },
         "0", "f.json: count: expected a boolean, found an integer"},
        {"string", [](C& c, const json& d) { return c.String(d, "name", "x"); }, "Ash", ""},
        {"absent string", [](C& c, const json& d) { return c.String(d, "nope", "x"); }, "x", ""},
        {"vec3", [](C& c, const json& d) { return Show(c.RequiredVec3(d, "pos")); }, "1,2,3", ""},
        {"vec3 of a short array", [](C& c, const json& d) { return Show(c.Vec3Value(d["lava"]["path"][1])); },
         "0,0,0", "f.json: lava.path[1]: expected an array of 3 numbers, found an array"},
        {"nested missing field",
         [](C& c, const json& d) { return c.RequiredString(c.Object(d, "lava"), "music"); }, "",
         "f.json: lava.music: missing"},
        {"array of a number", [](C& c, const json& d) { return std::to_string(c.Array(d, "list").size()); },
         "0", "f.json: list: expected an array, found an integer"},
        {"array elements",
         [](C& c, const json& d)
         {
             std::string shown;
             // The element must be taken by reference: a copy would not be a node of the document,
             // and its error would lose the path lava.path[1].
             for (const json& point : c.Array(c.RequiredObject(d, "lava"), "path"))
             {
                 // The short second point reads as zeros and the loop goes on, so both entries
                 // show 0,0,0 but only the second leaves an error.
                 shown += Show(c.Vec3Value(point)) + ";";
             }
             return shown;
         },
         "0,0,0;0,0,0;", "f.json: lava.path[1]: expected an array of 3 numbers, found an array"},
        {"field of a non-object", [](C& c, const json& d) { return std::to_string(c.Int(d["pos"], "x", 4)); },
         "4", "f.json: pos: expected an object, found an array"},
        {"float in its range",
         [](C& c, const json& d) { return std::to_string(c.Float(d, "speed", 1.0f, {0.0, 2.5})); }, "2.500000", ""},
        {"float above its range",
         [](C& c, const json& d) { return std::to_string(c.Float(d, "speed", 1.0f, {0.1, 2})); }, "1.000000",
         "f.json: speed: 2.5 is outside the allowed range 0.1 to 2"},
        {"int below its range", [](C& c, const json& d) { return std::to_string(c.RequiredInt(d, "count", {5, 9})); },
         "0", "f.json: count: 3 is outside the allowed range 5 to 9"},
        {"vec3 component out of range",
         [](C& c, const json& d) { return Show(c.Vec3(d, "pos", glm::vec3(0.0f), {0, 2})); }, "0,0,0",
         "f.json: pos[2]: 3 is outside the allowed range 0 to 2"},
        {"any number is bounded",
         [](C& c, const json& d) { return std::to_string(c.Float(d, "huge", 1.0f)); }, "1.000000",
         "f.json: huge: 1e+30 is outside the allowed range -1000000 to 1000000"},
        {"unknown fields",
         [](C& c, const json& d)
         {
             // "path" is on the list of allowed names and "duration" is not, so just the latter is
             // reported.
             c.RejectUnknownFields(d["lava"], {"path"});
             return std::string();
         },
         "", "f.json: lava.duration: unknown field"},
        {"factory error on the root",
         [](C& c, const json& d)
         {
             // The root has an empty path, so the message says (top level) in its place.
             c.Error(d, "", "no spawn points");
             return std::string();
         },
         "", "f.json: (top level): no spawn points"},
        {"file error",
         [](C& c, const json&)
         {
             // Without a node there is no field to name, and the message follows the file name
             // directly.
             c.Error("the map has no lava");
             return std::string();
         },
         "", "f.json: the map has no lava"},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.Label);
        // A new context for each row, because errors pile up in it and would spill into the next
        // row. It is built on the same Document that the read is given, or the nodes could not be
        // found in it.
        AssetLoadContext ctx("f.json", Document);
        EXPECT_EQ(c.Read(ctx, Document), c.Value);
        // Ok() must agree with the error list: true exactly when the row expects no error.
        EXPECT_EQ(ctx.Ok(), c.Error.empty());
        EXPECT_EQ(ctx.Errors(),
                  c.Error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Error});
    }
}

TEST(AssetLoadContext, FindsThePathOfAnyNodeInTheDocument)
{
    AssetLoadContext ctx("f.json", Document);
    EXPECT_EQ(ctx.PathOf(Document), "");
    EXPECT_EQ(ctx.PathOf(Document["lava"]["duration"]), "lava.duration");
    EXPECT_EQ(ctx.PathOf(Document["lava"]["path"][1][0]), "lava.path[1][0]");
    // The copy has equal contents but is another object, so its path is empty. That is the same
    // answer the root gives, so an empty path alone does not tell the two apart.
    const json foreign = Document["lava"];
    EXPECT_EQ(ctx.PathOf(foreign), "") << "a copy is not part of the document";
}
