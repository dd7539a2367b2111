/*
 * Runs a camera rig as host for interchangeable view types: the active view computes rotation and
 * position, and the rig applies them to its transform and answers look queries from the same view.
 * Creation finds or adds the camera, takes the view types from the constructor or the content,
 * then initializes them and indexes them by class. After that AttachCharacter hands the character
 * to all views, SetViewType picks the active one, and Move drives it. Attaching a different
 * character drops the active view, so SetViewType has to follow before Move has an effect again.
 */
#include "controller/Camera/CameraController.h"

#include "controller/Camera/CameraRigData.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Singletons/KitbaseDomain.h"

namespace Controller::Camera
{

CameraController::CameraController(ViewTypeList viewTypes, Engine::Camera* firstPersonCamera)
    : m_FirstPersonCamera(firstPersonCamera), m_ViewTypes(std::move(viewTypes))
{
}

CameraController::~CameraController() = default;

Engine::Camera* CameraController::ViewCamera()
{
    if (HasInstance())
    {
        if (Engine::Camera* camera = Instance()->Camera())
        {
            return camera;
        }
    }
    return Engine::Camera::Main();
}

void CameraController::DomainReset()
{
    // A new run of the game starts in third person.
    s_IsFirstPersonSaved = false;
    s_Live = nullptr;
}

void CameraController::OnCreate()
{
    Singleton::OnCreate();
    // The static local registers the reset hook once per process, however many rigs are created.
    static const bool registered = (Kitbase::KitbaseDomain::AddResetHook(&CameraController::DomainReset), true);
    (void)registered;
    s_Live = this;
    FindOrAddCamera();
    // As a root object the rig is not dragged along by a parent between calls of Move.
    GetTransform().SetParent(nullptr, true);
    // View types passed to the constructor win over the content. The camera has to be found before
    // this, because loading also sets its field of view and far plane.
    if (m_ViewTypes.empty())
    {
        LoadViewTypesFromContent();
    }
    m_ViewTypeMap.clear();
    for (size_t i = 0; i < m_ViewTypes.size(); ++i)
    {
        m_ViewTypes[i]->Initialize(*this);
        // typeid on the dereferenced pointer gives the concrete class, so each class has its own
        // key. If two entries share a class, the later one is the one SetViewType finds.
        m_ViewTypeMap[std::type_index(typeid(*m_ViewTypes[i]))] = i;
    }
}

void CameraController::OnDestroy()
{
    Singleton::OnDestroy();
    for (const std::unique_ptr<ViewTypeBase>& viewType : m_ViewTypes)
    {
        viewType->Deinitialize();
    }
}

void CameraController::FindOrAddCamera()
{
    // A rig that made itself on first use has no camera yet; it still needs to see.
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera)
    {
        camera = &Owner().AddComponent<Engine::Camera>();
        camera->SetMain(true);
    }
    m_Camera = camera;
}

void CameraController::LoadViewTypesFromContent()
{
    const CameraRigData* data = CameraRigData::Find();
    if (!data)
    {
        Engine::Log::Warning("The camera rig has no view types: no " + std::string(CameraRigData::Path) + " in the content");
        return;
    }
    m_ViewTypes = data->CreateViewTypes();
    if (Engine::Camera* camera = Camera())
    {
        camera->SetFieldOfView(data->FieldOfView);
        camera->SetFarClipPlane(data->FarClipPlane);
    }
}

void CameraController::AttachCharacter(CharacterLocomotion* character)
{
    if (character != m_CharacterLocomotion.Get())
    {
        ResetViewType();
    }
    m_CharacterLocomotion = character;
    if (!character)
    {
        ResetViewType();
        // The views let go of the character's events too, or its event table keeps a dead owner.
        for (const std::unique_ptr<ViewTypeBase>& viewType : m_ViewTypes)
        {
            viewType->AttachCharacter(nullptr);
        }
        if (Engine::Camera* firstPerson = FirstPersonCamera())
        {
            // Back under the rig, so the first-person camera does not stay parented to the
            // character being let go.
            firstPerson->GetTransform().SetParent(&GetTransform(), false);
        }
        return;
    }
    for (const std::unique_ptr<ViewTypeBase>& viewType : m_ViewTypes)
    {
        viewType->AttachCharacter(character);
    }
    // Takes effect only when the same character is attached again, since a change of character has
    // just cleared the active view.
    Move(character->Yaw(), 0.0f, glm::vec2(0.0f));
    Kitbase::EventHandler::Execute(character->Owner(), CharacterEvents::OnCharacterAttachLookSource,
                                   static_cast<ILookSource*>(this));
}

void CameraController::ResetViewType()
{
    if (m_ViewType)
    {
        m_ViewType->Deactivate();
        m_ViewType = nullptr;
    }
}

float CameraController::CharacterYaw() const
{
    CharacterLocomotion* character = Character();
    return character ? character->Yaw() : 0.0f;
}

void CameraController::SetViewType(const std::type_info* type)
{
    // Asking for the class already active does nothing: no second activation and no perspective
    // event.
    if (!type || (m_ViewType && typeid(*m_ViewType) == *type))
    {
        return;
    }
    auto found = m_ViewTypeMap.find(std::type_index(*type));
    if (found == m_ViewTypeMap.end())
    {
        Engine::Log::Error("Error: Unable to find the view type with name " + Engine::ReadableTypeName(*type) + ".");
        return;
    }
    ViewTypeBase* previous = m_ViewType;
    float yaw = 0.0f;
    float pitch = 0.0f;
    if (previous)
    {
        // A switch between views keeps the player's aim: yaw comes from the character, pitch from
        // the outgoing view, read before that view is deactivated.
        yaw = CharacterYaw();
        pitch = previous->Pitch();
        previous->Deactivate();
    }
    m_ViewType = m_ViewTypes[found->second].get();
    if (previous)
    {
        m_ViewType->Activate(yaw, pitch);
    }
    else
    {
        // The first view has no aim to inherit, so it starts at yaw 0 with its default pitch and
        // is then turned by the character's yaw. For a character facing 90, Move gets a yaw delta
        // of 90.
        m_ViewType->Activate(0.0f, m_ViewType->DefaultPitch());
        Move(CharacterYaw(), 0.0f, glm::vec2(0.0f));
    }
    // The cast also accepts classes derived from FirstPerson, unlike the exact class match used
    // for the lookup.
    const bool firstPerson = dynamic_cast<FirstPerson*>(m_ViewType) != nullptr;
    if (Engine::Camera* camera = FirstPersonCamera())
    {
        camera->Owner().SetActive(firstPerson);
    }
    RaisePerspective(firstPerson);
}

void CameraController::RaisePerspective(bool firstPerson)
{
    if (CharacterLocomotion* character = Character())
    {
        Kitbase::EventHandler::Execute(character->Owner(), CharacterEvents::OnPerspectiveChanged, firstPerson);
    }
}

void CameraController::Move(float deltaYaw, float deltaPitch, const glm::vec2& lookDelta)
{
    if (!m_ViewType)
    {
        return;
    }
    Engine::Transform& rig = GetTransform();
    // Rotation goes first, so a view that derives its position from the rig's rotation works with
    // the new one.
    rig.SetRotation(m_ViewType->Rotate(deltaYaw, deltaPitch, lookDelta));
    rig.SetPosition(m_ViewType->Move());
}

void CameraController::ResetPositionAndRotation()
{
    GetTransform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Engine::SceneObject* CameraController::SceneObject() const
{
    return &Owner();
}

glm::vec3 CameraController::GetLookPosition() const
{
    // Without an active view the rig's own transform answers, so a look source always has a
    // position to give.
    return m_ViewType ? m_ViewType->LookPosition() : GetTransform().Position();
}

glm::vec3 CameraController::GetLookDirection() const
{
    return m_ViewType ? m_ViewType->LookDirection() : GetTransform().Forward();
}

} // namespace Controller::Camera
