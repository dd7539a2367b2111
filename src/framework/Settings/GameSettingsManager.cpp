/*
 * Loads the settings once, then keeps the save, the engine and the listeners in step with them.
 * Change and ResetToDefaults share one order: the store first, then Apply, then the listeners, who
 * so find the new settings already applied. Apply passes over an input or render system that is
 * not there.
 */
#include "framework/Settings/GameSettingsManager.h"

#include "controller/Camera/CameraController.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace Framework::Settings
{

void GameSettingsManager::OnCreate()
{
    Singleton::OnCreate();
    m_Current = GameSettings::Load(Engine::Runtime::Current().Store());
    Apply(true);
}

void GameSettingsManager::OnUpdate()
{
    ApplyFieldOfView();
}

void GameSettingsManager::Change(const GameSettings& settings)
{
    m_Current = settings;
    m_Current.Save(Engine::Runtime::Current().Store());
    Apply(false);
    m_OnChanged.Invoke();
}

void GameSettingsManager::ResetToDefaults()
{
    GameSettings::Clear(Engine::Runtime::Current().Store());
    m_Current = GameSettings();
    Apply(false);
    m_OnChanged.Invoke();
}

void GameSettingsManager::Apply(bool first)
{
    m_Volumes.Apply(static_cast<float>(m_Current.MusicVolume) / 100.0f,
                    static_cast<float>(m_Current.EffectsVolume) / 100.0f);
    if (Engine::Input* input = Engine::Input::Find())
    {
        input->SetBindings(m_Current.AppliedBindings());
    }
    ApplyFieldOfView();
    // A window opened full screen by --fullscreen stays so until the player turns it off here.
    Engine::RenderSystem* render = Engine::RenderSystem::Find();
    // At start-up only a saved choice of full screen touches the window. Later calls compare with
    // the last wanted value, so changing a volume does not switch the window.
    if (render && !render->IsHeadless() && (!first || m_Current.Fullscreen) &&
        m_Current.Fullscreen != m_AppliedFullscreen)
    {
        render->SetFullscreen(m_Current.Fullscreen);
    }
    m_AppliedFullscreen = m_Current.Fullscreen;
    Engine::Device& device = Engine::Runtime::Current().GetDevice();
    // At start-up the saved language gives way to an override already set; afterwards the player's
    // choice is passed on, even an empty one.
    if (!first || (m_Current.Language && !device.LanguageOverride()))
    {
        device.SetLanguageOverride(m_Current.Language);
    }
}

void GameSettingsManager::ApplyFieldOfView() const
{
    if (!Controller::Camera::CameraController::HasInstance())
    {
        return;
    }
    const Controller::Camera::CameraController* rig = Controller::Camera::CameraController::Instance();
    const float degrees = static_cast<float>(m_Current.FieldOfView);
    for (Engine::Camera* camera : {rig->Camera(), rig->FirstPersonCamera()})
    {
        // This runs on every update, so a camera is written only when its angle differs.
        if (camera && camera->FieldOfView() != degrees)
        {
            camera->SetFieldOfView(degrees);
        }
    }
}

} // namespace Framework::Settings
