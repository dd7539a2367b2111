#pragma once
// What a skin is made of, as read from its content file: body proportions, the colour scheme, the
// torso style, an optional pattern, and the extra shapes (hair, hats, ears, capes...) on named bones.

#include "engine/animation/HumanBone.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

struct SkinTemplate
{
    enum class Shape
    {
        Capsule,
        Sphere,
        Box,
        Cylinder,
        Cone,
        Torus,
    };
    enum class Torso
    {
        Capsule,
        Box,
        Dress,
        Round,
    };
    enum class PatternKind
    {
        None,
        Stripes,
        Spots,
        Checks,
    };

    struct Part
    {
        Shape Kind = Shape::Sphere;
        Engine::HumanBone Bone = Engine::HumanBone::Head;
        glm::vec3 Offset{0.0f};
        // Degrees about x, then y, then z.
        glm::vec3 Rotation{0.0f};
        glm::vec3 Size{0.1f};
        glm::vec4 Colour{1.0f};
    };

    struct Pattern
    {
        PatternKind Kind = PatternKind::None;
        // Which body colour slot carries it: "top", "bottom" or "all" of the clothes.
        std::string On = "top";
        glm::vec4 Colour{1.0f};
        // Bands or cells per metre.
        float Density = 10.0f;
    };

    // Scale factors of the shared skeleton's proportions.
    float Height = 1.0f;
    float HeadSize = 1.0f;
    float LimbThickness = 1.0f;
    float BodyWidth = 1.0f;
    float LegLength = 1.0f;
    float ArmLength = 1.0f;

    Torso TorsoStyle = Torso::Capsule;
    bool LongSleeves = true;
    bool LongLegs = true;
    glm::vec4 SkinColour{1.0f};
    glm::vec4 TopColour{1.0f};
    glm::vec4 BottomColour{1.0f};
    glm::vec4 ShoesColour{1.0f};
    glm::vec4 EyesColour{0.08f, 0.08f, 0.12f, 1.0f};
    std::optional<glm::vec4> GlovesColour;
    Pattern BodyPattern;
    std::vector<Part> Parts;
    std::vector<Part> Accessories;

    // Reads the "template" object of a skin file; problems go to ctx, naming their field.
    static SkinTemplate Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
    static const char* ShapeName(Shape shape);
};
