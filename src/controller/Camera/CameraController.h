#pragma once
// The camera rig that follows the local player's character. It carries the main camera, delegates
// placing and turning to the current view type, and is the player's look source, so third-person
// movement steers relative to where the rig looks.

#include "controller/Camera/ViewType.h"
#include "controller/Character/ILookSource.h"
#include "engine/core/Ref.h"
#include "kitbase/Singletons/Singleton.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class CharacterLocomotion;

namespace Engine
{
class Camera;
}

namespace Controller::Camera
{

class CameraController final : public Kitbase::Singleton<CameraController>, public ILookSource
{
public:
    using ViewTypeBase = Controller::Camera::ViewType;
    using ViewTypeList = std::vector<std::unique_ptr<ViewTypeBase>>;

    // Without view types the rig takes them from the content ("Camera/CameraRig") when created.
    CameraController() = default;
    explicit CameraController(ViewTypeList viewTypes, Engine::Camera* firstPersonCamera = nullptr);
    ~CameraController() override;

    // The chosen perspective for this run of the game (never saved); third person at start.
    static bool IsFirstPersonSaved() { return s_IsFirstPersonSaved; }
    static void SetIsFirstPersonSaved(bool firstPerson) { s_IsFirstPersonSaved = firstPerson; }
    // Whether a rig exists, without creating one as Instance() would.
    static bool HasInstance() { return static_cast<bool>(s_Live); }
    // The camera the player sees through: the rig's when a rig exists, else the scene's main camera.
    static Engine::Camera* ViewCamera();

    Engine::Camera* Camera() const { return m_Camera.Get(); }
    Engine::Camera* FirstPersonCamera() const { return m_FirstPersonCamera.Get(); }
    const ViewTypeList& ViewTypes() const { return m_ViewTypes; }
    // The current view type, or nullptr.
    ViewTypeBase* ViewType() const { return m_ViewType; }
    CharacterLocomotion* Character() const { return m_CharacterLocomotion.Get(); }

    // Follows this character (nullptr detaches) and announces the rig as its look source.
    void AttachCharacter(CharacterLocomotion* character);
    // Makes the configured view type of exactly this class current; an unknown class is logged.
    void SetViewType(const std::type_info* type);
    template <class T> void SetViewType() { SetViewType(&typeid(T)); }
    // Turns and places the rig through the current view type; nothing without one.
    void Move(float deltaYaw, float deltaPitch, const glm::vec2& lookDelta);
    void ResetPositionAndRotation();

    Engine::SceneObject* SceneObject() const override;
    glm::vec3 GetLookPosition() const override;
    glm::vec3 GetLookDirection() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void DomainReset();
    void FindOrAddCamera();
    void LoadViewTypesFromContent();
    void ResetViewType();
    float CharacterYaw() const;
    void RaisePerspective(bool firstPerson);

    static inline bool s_IsFirstPersonSaved = false;
    static inline Engine::Ref<CameraController> s_Live;

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Camera> m_FirstPersonCamera;
    ViewTypeList m_ViewTypes;
    Engine::Ref<CharacterLocomotion> m_CharacterLocomotion;
    std::unordered_map<std::type_index, size_t> m_ViewTypeMap;
    ViewTypeBase* m_ViewType = nullptr;
};

} // namespace Controller::Camera
