/*
 * Gives other code one place to reach the camera rig and the character manager. Both are set from
 * outside and held by reference, so callers check for null before using them.
 */
#pragma once
// The scene-wide holder of the camera rig and the character manager.

#include "controller/Camera/CameraController.h"
#include "engine/core/Ref.h"
#include "framework/Core/CharacterManager.h"
#include "kitbase/Singletons/Singleton.h"

namespace Framework
{

class GameComponents final : public Kitbase::Singleton<GameComponents>
{
public:
    Controller::Camera::CameraController* CameraController() const { return m_CameraController.Get(); }
    void SetCameraController(Controller::Camera::CameraController* rig) { m_CameraController = rig; }
    // The type is qualified because this getter has the same name and hides it inside the class.
    Framework::CharacterManager* CharacterManager() const { return m_CharacterManager.Get(); }
    void SetCharacterManager(Framework::CharacterManager* manager) { m_CharacterManager = manager; }

private:
    Engine::Ref<Controller::Camera::CameraController> m_CameraController;
    Engine::Ref<Framework::CharacterManager> m_CharacterManager;
};

} // namespace Framework
