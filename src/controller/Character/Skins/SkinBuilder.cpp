/*
 * Builds a complete skin from a template: a humanoid skeleton, coloured meshes for each bone, a
 * ragdoll and the CharacterSkin component. Build places the bones by BoneOffset, then BuildBody
 * appends simple shapes to one buffer per bone, with arm bones kept apart from the rest. The two
 * sets of buffers become two renderers that share one material, so the arms can be drawn on a
 * layer of their own. Colours and patterns are stored in the vertices, not in textures.
 */
#include "controller/Character/Skins/SkinBuilder.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinRagdollBuilder.h"
#include "controller/Character/Skins/SkinShapes.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Utils/LayerManager.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace
{
using Engine::HumanBone;
using Buffers = std::array<SkinShapes::Buffer, Engine::HumanBoneCount>;

// Decides which renderer a bone's shapes end up in: these bones go to the arms, which stay visible
// in first person, the others to the body.
bool IsArm(HumanBone bone)
{
    switch (bone)
    {
    case HumanBone::LeftUpperArm:
    case HumanBone::LeftLowerArm:
    case HumanBone::LeftHand:
    case HumanBone::RightUpperArm:
    case HumanBone::RightLowerArm:
    case HumanBone::RightHand:
        return true;
    default:
        return false;
    }
}

// The working state of one build. It refers to the template without owning it, so it must not
// outlive the call to Build.
struct Figure
{
    const SkinTemplate& Skin;
    Buffers Body;
    Buffers Arms;
    // Each bone's rest position in the skin root's space (the rig's rest rotations are identity).
    std::array<glm::vec3, Engine::HumanBoneCount> Rest{};

    SkinShapes::Buffer& For(HumanBone bone) { return IsArm(bone) ? Arms[BoneIndex(bone)] : Body[BoneIndex(bone)]; }
};

// Picks the colour of one vertex from its position in the skin root's space; a higher density
// gives smaller cells. The pattern's edges are therefore only as sharp as the mesh is fine.
glm::vec4 PatternAt(const SkinTemplate::Pattern& pattern, const glm::vec3& p, const glm::vec4& base)
{
    const float d = pattern.Density;
    switch (pattern.Kind)
    {
    case SkinTemplate::PatternKind::Stripes:
        // Odd bands take the pattern's colour. At density 10 a height of 0.25 falls in band 2 and
        // keeps the base, while 0.35 falls in band 3 and is coloured. Flooring before the cast
        // keeps the bands even in width across zero.
        return (static_cast<int>(std::floor(p.y * d)) & 1) ? pattern.Colour : base;
    case SkinTemplate::PatternKind::Checks:
        // Crossing one face of a cell changes the sum by one, so neighbours alternate: cell (1, 2,
        // 0) sums to 3 and is coloured, cell (1, 1, 0) sums to 2 and is not.
        return ((static_cast<int>(std::floor(p.x * d)) + static_cast<int>(std::floor(p.y * d)) +
                 static_cast<int>(std::floor(p.z * d))) &
                1)
                   ? pattern.Colour
                   : base;
    case SkinTemplate::PatternKind::Spots:
    {
        const glm::vec3 cell = glm::floor(p * d) + glm::vec3(0.5f);
        // Distances are measured in cells, and a radius below 0.5 keeps neighbouring spots apart.
        // A scaled point (2.5, 3.1, 0.5) is 0.4 from its centre (2.5, 3.5, 0.5), so it is
        // coloured.
        return glm::length(p * d - cell) < 0.42f ? pattern.Colour : base;
    }
    case SkinTemplate::PatternKind::None:
        break;
    }
    return base;
}

// A shape in one of the clothes' colour slots, with the skin's pattern when it is on that slot.
void Clothes(Figure& figure, HumanBone bone, size_t first, bool top)
{
    const SkinTemplate::Pattern& pattern = figure.Skin.BodyPattern;
    // A pattern whose slot is neither "top" nor "bottom" covers both.
    if (pattern.Kind == SkinTemplate::PatternKind::None || (pattern.On == "top" && !top) ||
        (pattern.On == "bottom" && top))
    {
        return;
    }
    SkinShapes::Buffer& buffer = figure.For(bone);
    // Starts at the shape just appended; earlier shapes on the same bone keep their colours.
    for (size_t i = first; i < buffer.Positions.size(); ++i)
    {
        // Vertices are relative to their bone. Adding the bone's rest position makes the pattern
        // run on across joints instead of starting anew at each bone.
        buffer.Colours[i] = PatternAt(pattern, figure.Rest[BoneIndex(bone)] + buffer.Positions[i], buffer.Colours[i]);
    }
}

// Spans from the bone's own origin to its child's offset, so the mesh ends at the next joint
// whatever the template's proportions. Slot 0 is the top, 1 the bottom, and a negative slot takes
// no pattern.
void Limb(Figure& figure, HumanBone bone, HumanBone child, float radius, const glm::vec4& colour, int slot)
{
    const glm::vec3 to = SkinBuilder::BoneOffset(figure.Skin, child);
    const size_t first = SkinShapes::AppendLimb(figure.For(bone), glm::vec3(0.0f), to, radius, colour);
    if (slot >= 0)
    {
        Clothes(figure, bone, first, slot == 0);
    }
}

void Shape(Figure& figure, HumanBone bone, SkinTemplate::Shape shape, const glm::vec3& size, const glm::vec3& offset,
           const glm::vec4& colour, int slot = -1, const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
{
    const size_t first = SkinShapes::Append(figure.For(bone), shape, size, offset, rotation, colour);
    if (slot >= 0)
    {
        Clothes(figure, bone, first, slot == 0);
    }
}

// The trunk (on the spine) and the hips of each torso style, in the styles' order. Widths and
// depths are fractions of the body's width, heights and the hips' lift of its height; the trunk
// spans the torso plus its extra height and sits at a fraction of the torso's height.
using S = SkinTemplate::Shape;

struct TorsoLook
{
    S Trunk;
    float TrunkWidth;
    float TrunkExtraHeight;
    float TrunkDepth;
    float TrunkLift;
    S Hips;
    float HipsWidth;
    float HipsHeight;
    float HipsDepth;
    float HipsLift;
};

constexpr std::array<TorsoLook, 4> TorsoLooks{{
    {S::Capsule, 0.36f, 0.1f, 0.26f, 0.45f, S::Sphere, 0.34f, 0.24f, 0.25f, -0.02f},
    {S::Box, 0.42f, 0.04f, 0.27f, 0.48f, S::Box, 0.36f, 0.2f, 0.25f, -0.02f},
    {S::Capsule, 0.32f, 0.08f, 0.24f, 0.5f, S::Cone, 0.66f, 0.62f, 0.56f, -0.12f},
    {S::Sphere, 0.5f, 0.16f, 0.42f, 0.38f, S::Sphere, 0.38f, 0.26f, 0.3f, -0.02f},
}};
// Ties the table to the enum: a style inserted before Round does not compile until it has a row,
// and rows must follow the enum's order.
static_assert(static_cast<size_t>(SkinTemplate::Torso::Round) + 1 == TorsoLooks.size());

// Turns the template's proportions into shapes. Width, limb thickness and head size are multiplied
// by the height first, so a taller skin grows evenly in all of them.
void BuildBody(Figure& figure)
{
    const SkinTemplate& s = figure.Skin;
    const float h = s.Height;
    const float w = s.BodyWidth * h;
    const float t = s.LimbThickness * h;
    const float head = s.HeadSize * h;
    constexpr int Top = 0, Bottom = 1;

    // Torso and hips.
    const float torsoHeight = SkinBuilder::BoneOffset(s, HumanBone::Chest).y + SkinBuilder::BoneOffset(s, HumanBone::Neck).y;
    const auto style = static_cast<size_t>(s.TorsoStyle);
    // A style value beyond the table yields a figure without trunk and hips instead of a read past
    // its end.
    if (style < TorsoLooks.size())
    {
        const TorsoLook& look = TorsoLooks[style];
        // With w and h both 2, the table's second row gives a trunk 0.84 wide and 0.54 deep, and
        // 0.08 taller than the torso.
        Shape(figure, HumanBone::Spine, look.Trunk,
              {look.TrunkWidth * w, torsoHeight + look.TrunkExtraHeight * h, look.TrunkDepth * w},
              {0.0f, torsoHeight * look.TrunkLift, 0.0f}, s.TopColour, Top);
        Shape(figure, HumanBone::Hips, look.Hips,
              {look.HipsWidth * w, look.HipsHeight * h, look.HipsDepth * w}, {0.0f, look.HipsLift * h, 0.0f},
              s.BottomColour, Bottom);
    }
    Shape(figure, HumanBone::Neck, S::Cylinder, {0.1f * t, 0.14f * h, 0.1f * t}, {0.0f, 0.04f * h, 0.0f},
          s.SkinColour);

    // A big round head with two bright eyes: readable at a distance.
    const float radius = 0.15f * head;
    const glm::vec3 centre(0.0f, 0.12f * head, 0.0f);
    Shape(figure, HumanBone::Head, S::Sphere, glm::vec3(2.0f * radius), centre, s.SkinColour);
    for (float side : {-1.0f, 1.0f})
    {
        // The eye's centre lies about 0.94 radii from the head's centre, so most of the eye is
        // sunk in and only its front shows.
        const glm::vec3 eye = centre + glm::vec3(side * 0.36f * radius, 0.08f * radius, 0.86f * radius);
        Shape(figure, HumanBone::Head, S::Sphere, glm::vec3(0.25f, 0.34f, 0.16f) * radius, eye, s.EyesColour);
        // The highlight is shifted the same way on both eyes, not mirrored, as if lit from one
        // side.
        Shape(figure, HumanBone::Head, S::Sphere, glm::vec3(0.09f) * radius,
              eye + glm::vec3(0.05f * radius, 0.08f * radius, 0.08f * radius), glm::vec4(1.0f));
    }

    // Arms and legs.
    const glm::vec4 hands = s.GlovesColour.value_or(s.SkinColour);
    for (bool left : {true, false})
    {
        const HumanBone upperArm = left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm;
        const HumanBone lowerArm = left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm;
        const HumanBone hand = left ? HumanBone::LeftHand : HumanBone::RightHand;
        Limb(figure, upperArm, lowerArm, 0.072f * t, s.TopColour, Top);
        // A bare forearm gets slot -1 along with the skin colour, or the shirt's pattern would be
        // painted on the skin. The lower legs below follow the same rule.
        Limb(figure, lowerArm, hand, 0.066f * t, s.LongSleeves ? s.TopColour : s.SkinColour, s.LongSleeves ? Top : -1);
        Shape(figure, hand, S::Sphere, glm::vec3(0.16f * t, 0.17f * t, 0.14f * t), {0.0f, -0.05f * h, 0.0f}, hands);

        const HumanBone upperLeg = left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg;
        const HumanBone lowerLeg = left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg;
        const HumanBone foot = left ? HumanBone::LeftFoot : HumanBone::RightFoot;
        Limb(figure, upperLeg, lowerLeg, 0.095f * t, s.BottomColour, Bottom);
        Limb(figure, lowerLeg, foot, 0.084f * t, s.LongLegs ? s.BottomColour : s.SkinColour,
             s.LongLegs ? Bottom : -1);
        // Scales with the shin, so longer legs keep the shoe in proportion. For a foot offset of
        // -0.42 the sole is at -0.06; the shoe's centre sits 0.05 t above that and its half height
        // is 0.06 t, so it reaches just below the sole. The left foot's height serves both sides.
        const float sole = SkinBuilder::BoneOffset(s, HumanBone::LeftFoot).y * (0.06f / 0.42f);
        Shape(figure, foot, S::Sphere, glm::vec3(0.17f * t, 0.12f * t, 0.29f * t),
              {0.0f, sole + 0.05f * t, 0.05f * h}, s.ShoesColour);
    }

    // Parts and accessories are treated alike. One placed on an arm bone joins the arms' buffers
    // and so shows in first person too.
    for (const std::vector<SkinTemplate::Part>* parts : {&s.Parts, &s.Accessories})
    {
        for (const SkinTemplate::Part& part : *parts)
        {
            const glm::quat rotation(glm::radians(part.Rotation));
            // Authored for the standard figure: parts grow with the skin's height, and head parts
            // with the head.
            const float scale = part.Bone == HumanBone::Head ? head : h;
            // With a height of 2 and a head size of 1.2, a part of size 0.1 becomes 0.24 on the
            // head and 0.2 on other bones. Slot -1 keeps the clothes' pattern off it.
            Shape(figure, part.Bone, part.Kind, part.Size * scale, part.Offset * scale, part.Colour, -1, rotation);
        }
    }
}

// Makes a child object with one renderer for a set of buffers. A part's number is its bone's
// index, so the bones must be passed in HumanBone order, with null entries left in place; bones
// without shapes add no part.
Engine::SkinnedMeshRenderer& AddRenderer(Engine::SceneObject& root, const char* name, int layer,
                                         const std::vector<Engine::Transform*>& bones, const Buffers& buffers,
                                         const std::shared_ptr<Engine::Material>& material)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name, root.GetTransform());
    object.SetLayer(layer);
    auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>(material);
    renderer.SetBones(bones);
    for (int i = 0; i < Engine::HumanBoneCount; ++i)
    {
        if (!buffers[i].Empty())
        {
            renderer.AddPart(i, buffers[i].ToMesh());
        }
    }
    return renderer;
}

} // namespace

// Scales the rig's rest offset from the parent bone by the template's proportions. Build places
// the bones with it and Limb sizes the meshes with it, so the two agree.
glm::vec3 SkinBuilder::BoneOffset(const SkinTemplate& skin, HumanBone bone)
{
    const glm::vec3 rest = Engine::HumanoidRig::RestOffset(bone);
    const float h = skin.Height;
    switch (bone)
    {
    case HumanBone::Hips:
        // The hips' height and the leg bones' lengths share the factor LegLength, so longer legs
        // lift the body instead of pushing the feet through the ground.
        return rest * h * skin.LegLength;
    case HumanBone::LeftUpperArm:
    case HumanBone::RightUpperArm:
        // Body width moves the shoulders sideways only; their height depends on the skin's height
        // alone.
        return {rest.x * h * skin.BodyWidth, rest.y * h, rest.z * h};
    case HumanBone::LeftLowerArm:
    case HumanBone::RightLowerArm:
    case HumanBone::LeftHand:
    case HumanBone::RightHand:
        return rest * h * skin.ArmLength;
    case HumanBone::LeftUpperLeg:
    case HumanBone::RightUpperLeg:
        return {rest.x * h * skin.BodyWidth, rest.y * h * skin.LegLength, rest.z * h};
    case HumanBone::LeftLowerLeg:
    case HumanBone::RightLowerLeg:
    case HumanBone::LeftFoot:
    case HumanBone::RightFoot:
        return rest * h * skin.LegLength;
    default:
        return rest * h;
    }
}

// Built on the first call and kept for the program's life, so the reference stays valid. Values
// not set here are the template's own defaults.
const SkinTemplate& SkinBuilder::DefaultTemplate()
{
    static const SkinTemplate plain = [] {
        SkinTemplate skin;
        skin.HeadSize = 1.2f;
        skin.SkinColour = {0.93f, 0.76f, 0.62f, 1.0f};
        skin.TopColour = {0.85f, 0.85f, 0.88f, 1.0f};
        skin.BottomColour = {0.45f, 0.5f, 0.6f, 1.0f};
        skin.ShoesColour = {0.3f, 0.3f, 0.32f, 1.0f};
        return skin;
    }();
    return plain;
}

// The order of steps matters: bones are placed before shapes are built from their rest positions,
// and the component goes on once the renderers exist. Without a parent the skin becomes an object
// of its own.
CharacterSkin& SkinBuilder::Build(const SkinTemplate& skin, const std::string& name, Engine::Transform* parent)
{
    Engine::SceneObject& root =
        parent ? Engine::SceneObject::Create(name, *parent) : Engine::SceneObject::Create(name);
    Engine::HumanoidRig::Build(root.GetTransform());

    Figure figure{skin, {}, {}, {}};
    std::vector<Engine::Transform*> bones(Engine::HumanBoneCount, nullptr);
    for (int i = 0; i < Engine::HumanBoneCount; ++i)
    {
        const auto bone = static_cast<HumanBone>(i);
        Engine::Transform* found = root.GetTransform().FindDeep(Engine::HumanBoneName(bone));
        bones[i] = found;
        if (found)
        {
            found->SetLocalPosition(BoneOffset(skin, bone));
        }
        const glm::vec3 offset = BoneOffset(skin, bone);
        // Adds up offsets from the root, so a parent must come before its children in HumanBone;
        // index 0 has no parent to add. A parent at height 0.9 and an offset of 0.1 put the child
        // at 1.0.
        figure.Rest[i] = i == 0 ? offset : figure.Rest[BoneIndex(Engine::HumanoidRig::ParentOf(bone))] + offset;
    }
    // Done before the renderers are added, as it would otherwise overwrite the layers they are
    // given below.
    root.SetLayerRecursively(Kitbase::LayerManager::CharacterLayer);
    BuildBody(figure);

    // One material for the whole skin: the vertex colours carry the scheme, the main texture
    // (white) multiplies them, so a texture or material swap covers the whole body.
    auto material = Engine::Material::Create(glm::vec4(1.0f));
    material->SetMainTexture(Engine::Texture::Solid(glm::vec4(1.0f)));
    // The body comes first because CharacterSkin takes the first renderer it finds as the main
    // one.
    AddRenderer(root, BodyObjectName, Kitbase::LayerManager::DefaultLayer, bones, figure.Body, material);
    // The arms are what a first-person player sees of themselves: their own renderer on the overlay layer.
    AddRenderer(root, ArmsObjectName, Kitbase::LayerManager::OverlayLayer, bones, figure.Arms, material);

    // The thickness passed on is the same product BuildBody uses for the limbs, so the ragdoll
    // gets the measure the meshes were made with.
    SkinRagdollBuilder::Build(root.GetTransform(), skin.LimbThickness * skin.Height);
    // Added last: CharacterSkin looks up the renderers, their layers and their material when it is
    // created.
    return root.AddComponent<CharacterSkin>();
}
