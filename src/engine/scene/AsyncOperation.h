#pragma once
// Progress of a scene load or unload that runs over several frames. A load whose activation is held
// back stops at progress 0.9 until AllowSceneActivation is set.

namespace Engine
{

class AsyncOperation
{
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    // True when the operation ended without doing its work (an unknown scene, a failed build).
    bool Failed() const { return m_Failed; }
    bool AllowSceneActivation() const { return m_AllowActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowActivation = allow; }

private:
    friend class SceneManager;

    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_AllowActivation = true;
};

} // namespace Engine
