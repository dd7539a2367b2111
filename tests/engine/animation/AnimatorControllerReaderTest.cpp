// Animator controllers from content files: the whole format read into a working controller, and
// mistakes reported with file and field.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMotion.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// A valid controller that the tests load as it stands or with one edit. "clips" defines only Wave
// and Slide, yet states and motions also name Climb, Idle and Walk, so a clip name may resolve
// outside the file's own list. The edits find their target by exact text, so changing the spacing
// or wording here can break the table of mistakes below.
constexpr const char* Character = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "Horizontal", "kind": "float"},
    {"name": "Forward", "kind": "float"},
    {"name": "AbilityIndex", "kind": "int", "default": -1},
    {"name": "AbilityChange", "kind": "trigger"},
    {"name": "IsDead", "kind": "bool"}
  ],
  "clips": {
    "Wave": {"length": 0.5, "loop": true,
             "tracks": {"RightUpperArm": [{"time": 0, "euler": [0, 0, 90]},
                                          {"time": 0.25, "rotation": [0.7071, 0, 0, 0.7071]}]}},
    "Slide": {"length": 1.0, "rootVelocity": [0, 0, 2]}
  },
  "defaultState": "Move",
  "states": [
    {"name": "Climb", "clip": "Climb",
     "events": [{"name": "OnCharacterAnimatorClimbingComplete", "time": 1.0}]},
    {"name": "Move", "blend": {"type": "2D", "parameters": ["Horizontal", "Forward"],
      "motions": [{"clip": "Idle", "position": [0, 0]}, {"clip": "Walk", "position": [0, 1]},
                  {"clip": "Wave", "position": [1, 0]}]}},
    {"name": "Slide", "clip": "Slide", "speed": 2}
  ],
  "anyState": [
    {"to": "Climb", "duration": 0,
     "conditions": [{"parameter": "AbilityIndex", "mode": "equals", "value": 3},
                    {"parameter": "AbilityChange", "mode": "trigger"}]}
  ],
  "transitions": [
    {"from": "Climb", "to": "Move", "exitTime": 1.0, "duration": 0.2}
  ]
})";

class AnimReaderTest : public ::testing::Test
{
protected:
    // Writes the text to the temp directory, then loads it through the runtime's resources as
    // content would be. A second call with the same name overwrites the file.
    bool Load(const std::string& text, const std::string& name = "Character.json")
    {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before LoadFile opens it.
        std::ofstream(m_Dir / name) << text;
        AnimatorController::RegisterContentType(m_Runtime.GetResources());
        // Cleared for each load, so a test that loads many broken files cannot match a message
        // left by an earlier one.
        m_Errors.clear();
        return m_Runtime.GetResources().LoadFile(m_Dir / name, m_Dir.Path(), m_Errors);
    }

    // Changes only the first match and works on a copy, so the source text stays whole for the
    // next case. The text to find must be present: otherwise find gives npos and replace throws
    // std::out_of_range.
    static std::string Replace(std::string text, const std::string& from, const std::string& to)
    {
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    Runtime m_Runtime;
    Tests::ScopedTempDir m_Dir;
    std::vector<std::string> m_Errors;
};

TEST_F(AnimReaderTest, AControllerFileLoadsAndDrivesAnAnimator)
{
    ASSERT_TRUE(Load(Character)) << (m_Errors.empty() ? "" : m_Errors.front());
    // The asset is asked for by its path under the content root without the extension, so
    // Character.json becomes "Character".
    const auto* controller = m_Runtime.GetResources().Load<AnimatorController>("Character");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Parameters().size(), 5u);
    ASSERT_EQ(controller->Layers().size(), 1u);
    // DefaultState is an index into States. Move is second in the file, so this fails if the
    // reader ignores "defaultState" and leaves the index at 0.
    EXPECT_EQ(controller->Layers()[0].States[controller->Layers()[0].DefaultState].Name, "Move");

    SceneObject& object = SceneObject::Create("character");
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    // Read before any frame has run: the file's default of -1 has to be in place as soon as the
    // controller is set.
    EXPECT_EQ(animator.GetInteger("AbilityIndex"), -1);
    m_Runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(animator.CurrentStateName(), "Move");
    // Both conditions of the any-state transition are met before the frame. Its duration is 0, so
    // one frame is enough for Climb to be the current state.
    animator.SetInteger("AbilityIndex", 3);
    animator.SetTrigger("AbilityChange");
    m_Runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(animator.CurrentStateName(), "Climb");
    // Two seconds, which must cover the rest of Climb up to exit time 1.0 and then the 0.2 s
    // cross-fade back to Move.
    for (int i = 0; i < 120; ++i)
    {
        m_Runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(animator.CurrentStateName(), "Move");
}

TEST_F(AnimReaderTest, MistakesNameTheFileAndTheField)
{
    // One mistake: From is swapped for To in the valid text, and Expected is a piece of the
    // message that must come back.
    struct Case
    {
        const char* What;
        std::string From;
        std::string To;
        std::string Expected;
    };
    // Each From must occur in Character, and its first occurrence must be the one meant. That is
    // why some carry extra context, such as the "speed" after "Slide". State indexes in messages
    // count from 0: Climb, Move, Slide, so the bad clip is in states[2].
    const std::vector<Case> cases{
        {"unknown clip", R"("clip": "Slide", "speed")", R"("clip": "Slid", "speed")", "states[2].clip: no clip named \"Slid\""},
        {"mode for another kind", R"("mode": "equals")", R"("mode": "true")", "mode: \"true\" does not apply"},
        {"missing parameter", R"("parameter": "AbilityChange")", R"("parameter": "Change")", "no parameter named \"Change\""},
        {"bad bone", R"("RightUpperArm": [)", R"("RightElbow": [)", "not a human bone name"},
        {"blend on an int", R"(["Horizontal", "Forward"])", R"(["Horizontal", "AbilityIndex"])", "blends need a float"},
        {"unknown state", R"("from": "Climb")", R"("from": "Climbing")", "no state named \"Climbing\""},
        {"misspelt field", R"("exitTime")", R"("exitTme")", "exitTme"},
        {"event outside the clip", R"("time": 1.0})", R"("time": 1.5})", "1.5 is outside the allowed range 0 to 1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(Load(Replace(Character, c.From, c.To), "Broken.json")) << c.What;
        // File name and detail must stand in the same message. Other errors may come with it,
        // since one mistake can lead to more.
        const bool named = std::any_of(m_Errors.begin(), m_Errors.end(), [&](const std::string& e) {
            return e.find("Broken.json") != std::string::npos && e.find(c.Expected) != std::string::npos;
        });
        EXPECT_TRUE(named) << c.What << ": " << (m_Errors.empty() ? "no error" : m_Errors.front());
    }
}

TEST(AnimBlendTest, LinearWeightsShareBetweenNeighbours)
{
    const std::vector<float> thresholds{0.0f, 0.5f, 1.0f};
    struct Case
    {
        float T;
        std::vector<float> Expected;
    };
    // Below the first threshold or above the last, the end motion takes all the weight. In
    // between, the two neighbours share it: 0.25 is halfway from 0 to 0.5, so half each, and 0.9
    // is four fifths of the way from 0.5 to 1, so 0.2 and 0.8.
    const std::vector<Case> cases{
        {-1.0f, {1, 0, 0}}, {0.0f, {1, 0, 0}}, {0.25f, {0.5f, 0.5f, 0}}, {0.5f, {0, 1, 0}},
        {0.9f, {0, 0.2f, 0.8f}}, {2.0f, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // The caller sizes the output, one weight for each threshold.
        std::vector<float> out(3);
        AnimatorStateMotion::LinearWeights(thresholds, c.T, out);
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(out[i], c.Expected[i], 1e-5f) << "t = " << c.T << ", motion " << i;
        }
    }
}

TEST(AnimBlendTest, CartesianWeightsSumToOneAndFavourTheNearestPoint)
{
    // A centre and four directions, the layout of a movement blend. Winner in the cases is an
    // index into this list.
    const std::vector<glm::vec2> points{{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    struct Case
    {
        glm::vec2 At;
        int Winner;
        float WinnerWeight; // at least
    };
    // A sample right on a point must give that point practically all the weight. {0, 3} lies far
    // outside the points and must still settle on {0, 1} instead of fading out or overshooting.
    const std::vector<Case> cases{
        {{0, 0}, 0, 0.999f}, {{0, 1}, 1, 0.999f}, {{1, 0}, 3, 0.999f}, {{0, 0.6f}, 1, 0.5f}, {{-0.8f, 0.1f}, 4, 0.6f},
        {{0, 3}, 1, 0.999f},
    };
    for (const Case& c : cases)
    {
        std::vector<float> out(points.size());
        AnimatorStateMotion::CartesianWeights(points, c.At, out);
        float total = 0.0f;
        for (float w : out)
        {
            EXPECT_GE(w, 0.0f);
            total += w;
        }
        EXPECT_NEAR(total, 1.0f, 1e-5f);
        // The distance from begin to the largest weight is its index. On a tie max_element gives
        // the first, but the minimum weights in the cases leave no room for one.
        EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), c.Winner) << c.At.x << "," << c.At.y;
        EXPECT_GE(out[c.Winner], c.WinnerWeight) << c.At.x << "," << c.At.y;
    }
}

} // namespace
