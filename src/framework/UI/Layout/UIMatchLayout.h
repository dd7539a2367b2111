#pragma once
// The match's screens: the in-match bar (the leave button), the big count-down in the middle, and
// the on-screen touch controls (the stick at the left, the look area, jump, crouch, sprint and push
// at the right).

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::UI
{

class UIMatchLayout
{
public:
    // The in-match screens' root (shown while a match is under way).
    static Engine::SceneObject& BuildGameUI(Engine::Transform& root);
    static Engine::SceneObject& BuildCountdown(Engine::Transform& root);
    // The touch controls' root; with alwaysShown false its controls stay hidden.
    static Engine::SceneObject& BuildTouchControls(Engine::Transform& root, bool alwaysShown);
};

} // namespace Framework::UI
