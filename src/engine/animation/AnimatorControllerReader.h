#pragma once
// Reads an animator controller from its content file: parameters, clips, and one layer written at
// the top level or several under "layers". Every problem names the file and the field.

#include "engine/animation/AnimatorController.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine
{

class AssetLoadContext;

class AnimatorControllerReader
{
public:
    static std::unique_ptr<AnimatorController> Read(const nlohmann::json& body, AssetLoadContext& ctx);

private:
    AnimatorControllerReader(AnimatorController& controller, AssetLoadContext& ctx)
        : m_Controller(controller), m_Ctx(ctx)
    {
    }

    void ReadParameters(const nlohmann::json& list);
    void ReadClips(const nlohmann::json& clips);
    void ReadClip(const std::string& name, const nlohmann::json& def);
    void ReadLayer(const nlohmann::json& def, int layer);
    void ReadState(const nlohmann::json& def, int layer);
    void ReadBlend(const nlohmann::json& def, AnimatorState& state);
    void ReadTransition(const nlohmann::json& def, int layer, bool anyState);
    void ReadCondition(const nlohmann::json& def, AnimatorTransition& transition);
    const AnimationClip* Clip(const nlohmann::json& obj, std::string_view field);
    int FloatParameter(const nlohmann::json& obj, const nlohmann::json& nameValue);

    AnimatorController& m_Controller;
    AssetLoadContext& m_Ctx;
};

} // namespace Engine
