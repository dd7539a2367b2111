#pragma once
// An animator controller asset: the parameters an animator offers, its layers of states and
// transitions, and the key-framed clips it owns (built-in clips are found by name too). Built in code
// or loaded from a content file of type "AnimatorController".

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerTypes.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Resources;

class AnimatorController : public Asset
{
public:
    // The most clips one blend state may mix.
    static constexpr int MaxBlendMotions = 16;

    // Makes content files of type "AnimatorController" loadable into res.
    static void RegisterContentType(Resources& res);

    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Index of the parameter with that name hash, or -1.
    int FindParameter(int hash) const;
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return m_Parameters; }

    int AddLayer(std::string name, float weight = 1.0f);
    AnimatorLayer& Layer(int index) { return m_Layers[index]; }
    const std::vector<AnimatorLayer>& Layers() const { return m_Layers; }

    // Adds a clip (or blend) state to a layer (created when there is none yet); the first is default.
    int AddState(AnimatorState state, int layer = 0);
    int AddClipState(std::string name, const AnimationClip* clip, float speed = 1.0f, int layer = 0);
    int FindState(std::string_view name, int layer = 0) const;
    void AddEvent(std::string_view state, std::string name, float normalizedTime, int layer = 0);
    // A transition between two named states; from "" (or AddAnyStateTransition) means any state.
    AnimatorTransition& AddTransition(std::string_view from, std::string_view to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string_view to, int layer = 0);
    // A condition on a named parameter, for a transition's list.
    AnimatorCondition Condition(std::string_view parameter, AnimatorConditionMode mode, float threshold = 0.0f) const;

    // Takes ownership of a clip; its address stays valid for the controller's life.
    const AnimationClip* AddClip(std::unique_ptr<AnimationClip> clip);
    // A clip of this controller by name, else a built-in clip, else nullptr.
    const AnimationClip* FindClip(std::string_view name) const;

    // The most events one state holds (sizes an animator's event buffer).
    int MaxStateEvents() const;

private:
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorLayer> m_Layers;
    std::vector<std::unique_ptr<AnimationClip>> m_Clips;
};

} // namespace Engine
