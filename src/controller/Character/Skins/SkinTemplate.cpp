/*
 * Turns a skin's JSON description into a SkinTemplate, checking names, ranges and unknown fields
 * on the way. Problems go to the load context, and the code then carries on with a default, so a
 * returned template is no sign of success by itself. Read takes proportions and body style first,
 * then collects the named colours into a scheme, which must be complete before the pattern and the
 * part lists, because ReadColour looks names up in it. Small name tables serve both the lookup and
 * the list of choices in error messages.
 */
#include "controller/Character/Skins/SkinTemplate.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace
{
using json = nlohmann::json;
using Range = Engine::AssetLoadContext::Range;

constexpr Range Factor{0.3, 3.0};
constexpr Range Offset{-2.0, 2.0};
constexpr Range Size{0.001, 3.0};
constexpr Range Degrees{-360.0, 360.0};
constexpr Range Unit{0.0, 1.0};

// The one place that ties shape names to values: FromName, Choices and ShapeName all walk it. A
// new shape needs a row here and a higher count; a count above the number of rows would leave a
// null name for FromName to compare with.
constexpr std::array<std::pair<const char*, SkinTemplate::Shape>, 6> Shapes{{
    {"capsule", SkinTemplate::Shape::Capsule},
    {"sphere", SkinTemplate::Shape::Sphere},
    {"box", SkinTemplate::Shape::Box},
    {"cylinder", SkinTemplate::Shape::Cylinder},
    {"cone", SkinTemplate::Shape::Cone},
    {"torus", SkinTemplate::Shape::Torus},
}};

// Matches the whole text, case included: "box" is found, "Box" is not.
template <class E, size_t N>
std::optional<E> FromName(const std::array<std::pair<const char*, E>, N>& names, const std::string& text)
{
    for (const auto& [name, value] : names)
    {
        if (text == name)
        {
            return value;
        }
    }
    return std::nullopt;
}

template <class E, size_t N> std::string Choices(const std::array<std::pair<const char*, E>, N>& names)
{
    std::string out;
    for (const auto& [name, value] : names)
    {
        out += (out.empty() ? "" : ", ") + std::string(name);
    }
    return out;
}

// Walks the bones by number, so the enum values must run without gaps from 0 to HumanBoneCount -
// 1.
std::string BoneChoices()
{
    std::string out;
    for (int i = 0; i < Engine::HumanBoneCount; ++i)
    {
        out += (i ? ", " : "") + std::string(Engine::HumanBoneName(static_cast<Engine::HumanBone>(i)));
    }
    return out;
}

// A null value takes the default instead of being read as a vector. Alpha is always 1, as the file
// gives only three components.
glm::vec4 ReadColourValue(const json& value, glm::vec3 def, Engine::AssetLoadContext& ctx)
{
    return glm::vec4(value.is_null() ? def : ctx.Vec3Value(value, Unit), 1.0f);
}

// A colour is [r, g, b] or the name of one of the scheme's colours.
glm::vec4 ReadColour(const json& obj, std::string_view field, const std::map<std::string, glm::vec4>& scheme,
                     Engine::AssetLoadContext& ctx)
{
    // This test has to come first, since at() throws for an absent field. White is the fallback
    // for a missing colour and for an unknown name.
    if (!ctx.Has(obj, field))
    {
        ctx.Error(obj, field, "missing (a colour: [r, g, b] or a name from \"colours\")");
        return glm::vec4(1.0f);
    }
    const json& value = obj.at(std::string(field));
    if (value.is_string())
    {
        const auto found = scheme.find(value.get<std::string>());
        if (found == scheme.end())
        {
            ctx.Error(obj, field, "no colour named \"" + Engine::Log::Excerpt(value.get<std::string>()) +
                                      "\" in \"colours\"");
            return glm::vec4(1.0f);
        }
        return found->second;
    }
    return glm::vec4(ctx.RequiredVec3(obj, field, Unit), 1.0f);
}

void ReadParts(const json& list, const std::map<std::string, glm::vec4>& scheme, Engine::AssetLoadContext& ctx,
               std::vector<SkinTemplate::Part>& out)
{
    for (const json& item : list)
    {
        ctx.RejectUnknownFields(item, {"shape", "bone", "offset", "rotation", "size", "colour", "what"});
        SkinTemplate::Part part;
        const std::string shape = ctx.RequiredString(item, "shape");
        if (const auto kind = FromName(Shapes, shape))
        {
            part.Kind = *kind;
        }
        else if (ctx.Has(item, "shape") && item.at("shape").is_string())
        {
            // Reached only when the field is a string that matches no shape. A missing field or
            // one of another type is left to RequiredString, so it does not get this message as
            // well.
            ctx.Error(item, "shape", "unknown shape \"" + Engine::Log::Excerpt(shape) + "\" (expected one of " +
                                         Choices(Shapes) + ")");
        }
        const std::string bone = ctx.RequiredString(item, "bone");
        if (const auto found = Engine::HumanBoneFromName(bone))
        {
            part.Bone = *found;
        }
        else if (ctx.Has(item, "bone") && item.at("bone").is_string())
        {
            ctx.Error(item, "bone", "unknown bone \"" + Engine::Log::Excerpt(bone) + "\" (expected one of " +
                                        BoneChoices() + ")");
        }
        part.Offset = ctx.Vec3(item, "offset", glm::vec3(0.0f), Offset);
        part.Rotation = ctx.Vec3(item, "rotation", glm::vec3(0.0f), Degrees);
        part.Size = ctx.RequiredVec3(item, "size", Size);
        part.Colour = ReadColour(item, "colour", scheme, ctx);
        // Added even after an error, with the part's initial shape or bone where the name was not
        // recognised, so the remaining entries are still checked in the same pass.
        out.push_back(part);
    }
}

} // namespace

// The reverse of the name lookup; "?" stands for a value without a row in Shapes. The result
// points to a string literal, so it stays valid and must not be freed.
const char* SkinTemplate::ShapeName(Shape shape)
{
    for (const auto& [name, value] : Shapes)
    {
        if (value == shape)
        {
            return name;
        }
    }
    return "?";
}

SkinTemplate SkinTemplate::Read(const json& body, Engine::AssetLoadContext& ctx)
{
    SkinTemplate skin;
    ctx.RejectUnknownFields(body, {"proportions", "body", "colours", "pattern", "parts", "accessories"});

    // The object itself is required but its fields are not: an empty one leaves all six factors at
    // 1.
    const json& proportions = ctx.RequiredObject(body, "proportions");
    ctx.RejectUnknownFields(proportions,
                            {"height", "headSize", "limbThickness", "bodyWidth", "legLength", "armLength"});
    skin.Height = ctx.Float(proportions, "height", 1.0f, {0.6, 1.4});
    skin.HeadSize = ctx.Float(proportions, "headSize", 1.0f, Factor);
    skin.LimbThickness = ctx.Float(proportions, "limbThickness", 1.0f, Factor);
    skin.BodyWidth = ctx.Float(proportions, "bodyWidth", 1.0f, Factor);
    skin.LegLength = ctx.Float(proportions, "legLength", 1.0f, {0.5, 1.5});
    skin.ArmLength = ctx.Float(proportions, "armLength", 1.0f, {0.5, 1.5});

    const json& style = ctx.Object(body, "body");
    ctx.RejectUnknownFields(style, {"torso", "sleeves", "legs"});
    static constexpr std::array<std::pair<const char*, Torso>, 4> Torsos{{
        {"capsule", Torso::Capsule}, {"box", Torso::Box}, {"dress", Torso::Dress}, {"round", Torso::Round}}};
    const std::string torso = ctx.String(style, "torso", "capsule");
    if (const auto found = FromName(Torsos, torso))
    {
        skin.TorsoStyle = *found;
    }
    else
    {
        ctx.Error(style, "torso", "unknown torso \"" + Engine::Log::Excerpt(torso) + "\" (expected one of " +
                                      Choices(Torsos) + ")");
    }
    const std::string sleeves = ctx.String(style, "sleeves", "long");
    if (sleeves != "long" && sleeves != "short")
    {
        ctx.Error(style, "sleeves", "expected \"long\" or \"short\"");
    }
    // Anything but "short" counts as long, including a text just reported as wrong. The legs below
    // follow the same rule.
    skin.LongSleeves = sleeves != "short";
    const std::string legs = ctx.String(style, "legs", "long");
    if (legs != "long" && legs != "short")
    {
        ctx.Error(style, "legs", "expected \"long\" or \"short\"");
    }
    skin.LongLegs = legs != "short";

    // The four body colours are required; any other named colour is there for parts to use.
    const json& colours = ctx.RequiredObject(body, "colours");
    // Holds only the names written in the file. With "fur": [0.4, 0.3, 0.2] here, a part whose
    // colour is "fur" gets (0.4, 0.3, 0.2, 1). Colours are handed out by value, so the map need
    // not outlive this call.
    std::map<std::string, glm::vec4> scheme;
    // items() also walks arrays, naming the elements "0", "1" and so on, which would otherwise end
    // up as colour names.
    if (colours.is_object())
    {
        for (const auto& [name, value] : colours.items())
        {
            scheme[name] = ReadColourValue(value, glm::vec3(1.0f), ctx);
        }
    }
    skin.SkinColour = glm::vec4(ctx.RequiredVec3(colours, "skin", Unit), 1.0f);
    skin.TopColour = glm::vec4(ctx.RequiredVec3(colours, "top", Unit), 1.0f);
    skin.BottomColour = glm::vec4(ctx.RequiredVec3(colours, "bottom", Unit), 1.0f);
    skin.ShoesColour = glm::vec4(ctx.RequiredVec3(colours, "shoes", Unit), 1.0f);
    // Without "eyes" the template's initial colour stays, but it does not enter the scheme, so
    // parts cannot refer to it by that name.
    skin.EyesColour = glm::vec4(ctx.Vec3(colours, "eyes", glm::vec3(skin.EyesColour), Unit), 1.0f);
    if (ctx.Has(colours, "gloves"))
    {
        skin.GlovesColour = glm::vec4(ctx.RequiredVec3(colours, "gloves", Unit), 1.0f);
    }

    // A skin without a pattern leaves out the whole object, as there is no kind that means none.
    // Once present, it must name a kind and a colour.
    if (ctx.Has(body, "pattern"))
    {
        const json& pattern = ctx.Object(body, "pattern");
        ctx.RejectUnknownFields(pattern, {"kind", "on", "colour", "density"});
        static constexpr std::array<std::pair<const char*, PatternKind>, 3> Kinds{
            {{"stripes", PatternKind::Stripes}, {"spots", PatternKind::Spots}, {"checks", PatternKind::Checks}}};
        const std::string kind = ctx.RequiredString(pattern, "kind");
        if (const auto found = FromName(Kinds, kind))
        {
            skin.BodyPattern.Kind = *found;
        }
        else if (ctx.Has(pattern, "kind") && pattern.at("kind").is_string())
        {
            ctx.Error(pattern, "kind", "unknown pattern \"" + Engine::Log::Excerpt(kind) + "\" (expected one of " +
                                           Choices(Kinds) + ")");
        }
        skin.BodyPattern.On = ctx.String(pattern, "on", "top");
        if (skin.BodyPattern.On != "top" && skin.BodyPattern.On != "bottom" && skin.BodyPattern.On != "all")
        {
            ctx.Error(pattern, "on", "expected \"top\", \"bottom\" or \"all\"");
        }
        skin.BodyPattern.Colour = ReadColour(pattern, "colour", scheme, ctx);
        skin.BodyPattern.Density = ctx.Float(pattern, "density", 10.0f, {1.0, 60.0});
    }

    // Both lists follow the same rules and share the scheme; only accessories may be left out.
    ReadParts(ctx.RequiredArray(body, "parts"), scheme, ctx, skin.Parts);
    ReadParts(ctx.Array(body, "accessories"), scheme, ctx, skin.Accessories);
    return skin;
}
