/*
 * Turns two constant tables of joint angles into animation clips and keeps them in one map by
 * name. The sine table is sampled at even steps and the key table is scaled from fractions to
 * seconds; both end as Euler keys on an AnimationClip. The first lookup or name listing builds the
 * whole map, and later calls read that same map, so the pointers and names handed out stay valid
 * until static destruction.
 */
#include "engine/animation/BuiltinClips.h"

#include "engine/math/Math.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace Engine
{
namespace
{
constexpr float TwoPi = 2.0f * Math::Pi;
// Steps per cycle, so each swing gets 17 keys, both ends included. A swing of harmonic 2 has only
// 8 steps per wave, and much higher harmonics would lose their shape.
constexpr int CycleKeys = 16;

using B = HumanBone;

// One bone's rotation over a cycle: base + amplitude * sin(2 pi (harmonic * u + phase)), in degrees.
struct Swing
{
    HumanBone Bone;
    glm::vec3 Base;
    // Peak offset from Base on each axis: a walking knee with base 20 and amplitude 20 stays
    // between 0 and 40 degrees, so it never bends the wrong way.
    glm::vec3 Amplitude;
    // Waves per cycle. Keep it whole: a fraction would end the cycle on another angle than it
    // began with and make the loop jump.
    float Harmonic;
    // Counted in waves, not radians; 0.5 flips the sign of the sine, which sets left and right
    // limbs in opposition.
    float Phase;
};

struct CycleClip
{
    std::string_view Name;
    float Length;
    std::initializer_list<Swing> Swings;
};

// A bone pose at a normalized time of a key-framed move.
struct PoseKey
{
    // Fraction of the move's length, 0 to 1, so a change of Length stretches the move without
    // touching its keys.
    float Time;
    HumanBone Bone;
    glm::vec3 Degrees;
};

struct MoveClip
{
    std::string_view Name;
    float Length;
    bool Loop;
    std::initializer_list<PoseKey> Keys;
};

// Positive x bends a hanging limb backwards, negative x lifts it forwards.
const CycleClip Cycles[] = {
    {"Idle", 3.0f,
     {{B::Spine, {2, 0, 0}, {1.5f, 0, 0}, 1, 0},
      {B::Chest, {0, 0, 0}, {1.0f, 0, 0}, 1, 0.1f},
      {B::Head, {0, 0, 0}, {1, 3, 0}, 1, 0.25f},
      {B::LeftUpperArm, {0, 0, -6}, {2, 0, 1}, 1, 0},
      {B::RightUpperArm, {0, 0, 6}, {2, 0, -1}, 1, 0}}},
    {"Walk", 1.0f,
     {{B::LeftUpperLeg, {0, 0, 0}, {-25, 0, 0}, 1, 0},
      {B::RightUpperLeg, {0, 0, 0}, {-25, 0, 0}, 1, 0.5f},
      {B::LeftLowerLeg, {20, 0, 0}, {20, 0, 0}, 1, 0.2f},
      {B::RightLowerLeg, {20, 0, 0}, {20, 0, 0}, 1, 0.7f},
      {B::LeftUpperArm, {0, 0, -5}, {20, 0, 0}, 1, 0},
      {B::RightUpperArm, {0, 0, 5}, {20, 0, 0}, 1, 0.5f},
      {B::Hips, {0, 0, 0}, {0, 6, 0}, 1, 0},
      {B::Spine, {4, 0, 0}, {1.5f, 0, 0}, 2, 0}}},
    {"Run", 0.66f,
     {{B::LeftUpperLeg, {-10, 0, 0}, {-45, 0, 0}, 1, 0},
      {B::RightUpperLeg, {-10, 0, 0}, {-45, 0, 0}, 1, 0.5f},
      {B::LeftLowerLeg, {50, 0, 0}, {40, 0, 0}, 1, 0.2f},
      {B::RightLowerLeg, {50, 0, 0}, {40, 0, 0}, 1, 0.7f},
      {B::LeftUpperArm, {0, 0, -10}, {40, 0, 0}, 1, 0},
      {B::RightUpperArm, {0, 0, 10}, {40, 0, 0}, 1, 0.5f},
      {B::LeftLowerArm, {-60, 0, 0}, {10, 0, 0}, 1, 0},
      {B::RightLowerArm, {-60, 0, 0}, {10, 0, 0}, 1, 0.5f},
      {B::Spine, {12, 0, 0}, {3, 0, 0}, 2, 0}}},
    {"Fall", 0.8f,
     {{B::LeftUpperArm, {0, 0, -120}, {0, 0, 15}, 1, 0},
      {B::RightUpperArm, {0, 0, 120}, {0, 0, 15}, 1, 0.5f},
      {B::LeftUpperLeg, {-20, 0, 0}, {-15, 0, 0}, 1, 0},
      {B::RightUpperLeg, {-20, 0, 0}, {-15, 0, 0}, 1, 0.5f},
      {B::LeftLowerLeg, {35, 0, 0}, {10, 0, 0}, 1, 0},
      {B::RightLowerLeg, {35, 0, 0}, {10, 0, 0}, 1, 0.5f}}},
    {"Crouch", 1.2f,
     {{B::Spine, {25, 0, 0}, {0, 0, 0}, 1, 0},
      {B::LeftUpperLeg, {-70, 0, 0}, {-10, 0, 0}, 1, 0},
      {B::RightUpperLeg, {-70, 0, 0}, {-10, 0, 0}, 1, 0.5f},
      {B::LeftLowerLeg, {100, 0, 0}, {10, 0, 0}, 1, 0},
      {B::RightLowerLeg, {100, 0, 0}, {10, 0, 0}, 1, 0.5f},
      {B::LeftUpperArm, {-20, 0, -5}, {10, 0, 0}, 1, 0.5f},
      {B::RightUpperArm, {-20, 0, 5}, {10, 0, 0}, 1, 0}}},
};

// Angles here are full rotations, not offsets from a base. Each listed bone has a key at 0 and at
// 1, with its keys in ascending time, so its curve spans the whole move; a bone that is not listed
// gets no key.
const MoveClip Moves[] = {
    {"Jump", 0.6f, false,
     {{0.0f, B::LeftUpperLeg, {-10, 0, 0}}, {0.4f, B::LeftUpperLeg, {-60, 0, 0}}, {1.0f, B::LeftUpperLeg, {-30, 0, 0}},
      {0.0f, B::RightUpperLeg, {-10, 0, 0}}, {0.4f, B::RightUpperLeg, {-50, 0, 0}}, {1.0f, B::RightUpperLeg, {-25, 0, 0}},
      {0.0f, B::LeftLowerLeg, {20, 0, 0}}, {0.4f, B::LeftLowerLeg, {90, 0, 0}}, {1.0f, B::LeftLowerLeg, {40, 0, 0}},
      {0.0f, B::RightLowerLeg, {20, 0, 0}}, {0.4f, B::RightLowerLeg, {80, 0, 0}}, {1.0f, B::RightLowerLeg, {35, 0, 0}},
      {0.0f, B::LeftUpperArm, {0, 0, -10}}, {0.4f, B::LeftUpperArm, {-30, 0, -80}}, {1.0f, B::LeftUpperArm, {0, 0, -60}},
      {0.0f, B::RightUpperArm, {0, 0, 10}}, {0.4f, B::RightUpperArm, {-30, 0, 80}}, {1.0f, B::RightUpperArm, {0, 0, 60}}}},
    // Hanging arms-up, pulling the chest over the edge, then stepping onto the ledge.
    {"Climb", 1.6f, false,
     {{0.0f, B::LeftUpperArm, {-170, 0, 0}}, {0.6f, B::LeftUpperArm, {-120, 0, 0}}, {1.0f, B::LeftUpperArm, {-10, 0, 0}},
      {0.0f, B::RightUpperArm, {-170, 0, 0}}, {0.6f, B::RightUpperArm, {-120, 0, 0}}, {1.0f, B::RightUpperArm, {-10, 0, 0}},
      {0.0f, B::LeftLowerArm, {0, 0, 0}}, {0.6f, B::LeftLowerArm, {-90, 0, 0}}, {1.0f, B::LeftLowerArm, {-10, 0, 0}},
      {0.0f, B::RightLowerArm, {0, 0, 0}}, {0.6f, B::RightLowerArm, {-90, 0, 0}}, {1.0f, B::RightLowerArm, {-10, 0, 0}},
      {0.0f, B::Spine, {0, 0, 0}}, {0.6f, B::Spine, {35, 0, 0}}, {1.0f, B::Spine, {5, 0, 0}},
      {0.0f, B::LeftUpperLeg, {0, 0, 0}}, {0.75f, B::LeftUpperLeg, {-90, 0, 0}}, {1.0f, B::LeftUpperLeg, {0, 0, 0}},
      {0.0f, B::LeftLowerLeg, {10, 0, 0}}, {0.75f, B::LeftLowerLeg, {110, 0, 0}}, {1.0f, B::LeftLowerLeg, {5, 0, 0}},
      {0.0f, B::RightUpperLeg, {0, 0, 0}}, {0.85f, B::RightUpperLeg, {-60, 0, 0}}, {1.0f, B::RightUpperLeg, {0, 0, 0}},
      {0.0f, B::RightLowerLeg, {10, 0, 0}}, {0.85f, B::RightLowerLeg, {80, 0, 0}}, {1.0f, B::RightLowerLeg, {5, 0, 0}}}},
    {"Push", 0.6f, false,
     {{0.0f, B::LeftUpperArm, {0, 0, -10}}, {0.45f, B::LeftUpperArm, {-85, 0, 0}}, {1.0f, B::LeftUpperArm, {0, 0, -10}},
      {0.0f, B::RightUpperArm, {0, 0, 10}}, {0.45f, B::RightUpperArm, {-85, 0, 0}}, {1.0f, B::RightUpperArm, {0, 0, 10}},
      {0.0f, B::LeftLowerArm, {-60, 0, 0}}, {0.45f, B::LeftLowerArm, {0, 0, 0}}, {1.0f, B::LeftLowerArm, {-10, 0, 0}},
      {0.0f, B::RightLowerArm, {-60, 0, 0}}, {0.45f, B::RightLowerArm, {0, 0, 0}}, {1.0f, B::RightLowerArm, {-10, 0, 0}},
      {0.0f, B::Spine, {0, 0, 0}}, {0.45f, B::Spine, {15, 0, 0}}, {1.0f, B::Spine, {0, 0, 0}}}},
    {"Swing", 0.8f, false,
     {{0.0f, B::RightUpperArm, {-120, 0, 60}}, {0.5f, B::RightUpperArm, {-80, -90, 20}}, {1.0f, B::RightUpperArm, {0, 0, 10}},
      {0.0f, B::RightLowerArm, {-40, 0, 0}}, {0.5f, B::RightLowerArm, {-5, 0, 0}}, {1.0f, B::RightLowerArm, {-10, 0, 0}},
      {0.0f, B::Chest, {0, 40, 0}}, {0.5f, B::Chest, {0, -30, 0}}, {1.0f, B::Chest, {0, 0, 0}}}},
    {"Cast", 0.8f, false,
     {{0.0f, B::RightUpperArm, {0, 0, 10}}, {0.35f, B::RightUpperArm, {-160, 0, 0}}, {0.55f, B::RightUpperArm, {-80, 0, 0}},
      {1.0f, B::RightUpperArm, {0, 0, 10}},
      {0.0f, B::RightLowerArm, {0, 0, 0}}, {0.35f, B::RightLowerArm, {-60, 0, 0}}, {0.55f, B::RightLowerArm, {0, 0, 0}},
      {1.0f, B::RightLowerArm, {-10, 0, 0}},
      {0.0f, B::Spine, {0, 0, 0}}, {0.35f, B::Spine, {-10, 0, 0}}, {0.55f, B::Spine, {15, 0, 0}}, {1.0f, B::Spine, {0, 0, 0}}}},
    {"Fish", 1.2f, false,
     {{0.0f, B::LeftUpperArm, {-40, 0, 0}}, {0.3f, B::LeftUpperArm, {-150, 0, 0}}, {0.5f, B::LeftUpperArm, {-60, 0, 0}},
      {1.0f, B::LeftUpperArm, {-40, 0, 0}},
      {0.0f, B::RightUpperArm, {-40, 0, 0}}, {0.3f, B::RightUpperArm, {-150, 0, 0}}, {0.5f, B::RightUpperArm, {-60, 0, 0}},
      {1.0f, B::RightUpperArm, {-40, 0, 0}},
      {0.0f, B::Spine, {0, 0, 0}}, {0.3f, B::Spine, {-15, 0, 0}}, {0.5f, B::Spine, {20, 0, 0}}, {1.0f, B::Spine, {5, 0, 0}}}},
    // From lying to standing: hips and knees unfold, the back straightens.
    {"GetUp", 1.5f, false,
     {{0.0f, B::Spine, {60, 0, 0}}, {0.6f, B::Spine, {40, 0, 0}}, {1.0f, B::Spine, {0, 0, 0}},
      {0.0f, B::LeftUpperLeg, {-100, 0, 0}}, {0.6f, B::LeftUpperLeg, {-80, 0, 0}}, {1.0f, B::LeftUpperLeg, {0, 0, 0}},
      {0.0f, B::RightUpperLeg, {-100, 0, 0}}, {0.6f, B::RightUpperLeg, {-60, 0, 0}}, {1.0f, B::RightUpperLeg, {0, 0, 0}},
      {0.0f, B::LeftLowerLeg, {130, 0, 0}}, {0.6f, B::LeftLowerLeg, {100, 0, 0}}, {1.0f, B::LeftLowerLeg, {0, 0, 0}},
      {0.0f, B::RightLowerLeg, {130, 0, 0}}, {0.6f, B::RightLowerLeg, {90, 0, 0}}, {1.0f, B::RightLowerLeg, {0, 0, 0}},
      {0.0f, B::LeftUpperArm, {-60, 0, -20}}, {1.0f, B::LeftUpperArm, {0, 0, -5}},
      {0.0f, B::RightUpperArm, {-60, 0, 20}}, {1.0f, B::RightUpperArm, {0, 0, 5}}}},
};

// Samples each swing on its own. Walk's left thigh at k = 4 has u = 0.25 and a sine of 1, so its x
// angle is 0 - 25 = -25 degrees at 0.25 s, leg forward; the right thigh, with phase 0.5, has a
// sine of -1 and stands at +25, leg back.
std::unique_ptr<AnimationClip> MakeCycle(const CycleClip& def)
{
    auto clip = std::make_unique<AnimationClip>(std::string(def.Name), def.Length, true);
    for (const Swing& swing : def.Swings)
    {
        // The <= adds the closing key at u = 1, where the sine is back at its first value; without
        // it the last key would sit at 15/16 of the length.
        for (int k = 0; k <= CycleKeys; ++k)
        {
            const float u = static_cast<float>(k) / CycleKeys;
            const float wave = std::sin(TwoPi * (swing.Harmonic * u + swing.Phase));
            clip->AddEulerKey(swing.Bone, u * def.Length, swing.Base + swing.Amplitude * wave);
        }
    }
    return clip;
}

std::unique_ptr<AnimationClip> MakeMove(const MoveClip& def)
{
    auto clip = std::make_unique<AnimationClip>(std::string(def.Name), def.Length, def.Loop);
    for (const PoseKey& key : def.Keys)
    {
        clip->AddEulerKey(key.Bone, key.Time * def.Length, key.Degrees);
    }
    return clip;
}

using Library = std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>;

Library Build()
{
    Library clips;
    // Names must differ across both tables: emplace keeps the entry already there, so the later
    // clip of a repeated name would be dropped silently.
    for (const CycleClip& def : Cycles)
    {
        clips.emplace(std::string(def.Name), MakeCycle(def));
    }
    for (const MoveClip& def : Moves)
    {
        clips.emplace(std::string(def.Name), MakeMove(def));
    }
    // Characters walk by physics, so only the climb carries root motion: it rises 1.5 m, then steps
    // 0.4 m onto the ledge.
    AnimationClip& climb = *clips["Climb"];
    // These times are seconds, not fractions, so they must follow any change to Climb's 1.6 s
    // length. The rise ends at 1.2 s, 0.75 of the clip, just when the left thigh peaks at -90
    // degrees. Climb must stay in Moves, as operator[] above would insert a null pointer for a
    // missing name.
    climb.AddRootKey(0.0f, {0.0f, 0.0f, 0.0f});
    climb.AddRootKey(1.2f, {0.0f, 1.5f, 0.0f});
    climb.AddRootKey(1.6f, {0.0f, 1.5f, 0.4f});
    return clips;
}

const Library& Clips()
{
    // Built on the first call; C++ runs a local static's initialisation once even when threads
    // race to it.
    static const Library clips = Build();
    return clips;
}
} // namespace

const AnimationClip* BuiltinClips::Find(std::string_view name)
{
    const Library& clips = Clips();
    // std::less<> lets the map compare a string_view with its string keys, so a lookup builds no
    // temporary string.
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second.get();
}

const std::vector<std::string_view>& BuiltinClips::Names()
{
    // The views point into the library's own keys, which it never changes. Map order makes the
    // list alphabetical: Cast, Climb, Crouch and so on.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> result;
        for (const auto& entry : Clips())
        {
            result.push_back(entry.first);
        }
        return result;
    }();
    return names;
}

} // namespace Engine
