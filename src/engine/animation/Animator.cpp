/*
 * Turns a controller's layers into bone rotations, events and root motion for one object.
 * SetController copies the parameter defaults into m_Values and builds one player per layer;
 * callers then change values by hash, and Evaluate runs the players over them while the animator
 * is registered with the animation system. A frame goes in a fixed order: bind bones, mix the
 * layers into one pose, write it, call event handlers, then root motion receivers. A new avatar
 * only marks the bones for a search at their next use.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/IRootMotionReceiver.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace Engine
{
// m_Values holds one entry per parameter in the controller's own order, so an index from
// FindParameter fits both lists. The controller is kept by pointer and must outlive its use here.
// Passing null leaves no parameters, layers or events.
void Animator::SetController(const AnimatorController* controller)
{
    m_Controller = controller;
    m_Values.clear();
    m_Events.clear();
    if (controller)
    {
        for (const AnimatorParameter& parameter : controller->Parameters())
        {
            AnimatorValue value;
            // Kinds other than float start from a whole number in both fields: a default of 2.6
            // gives Float 3 and Int 3. Bool tests the unrounded default, so 0.4 counts as set.
            value.Float = parameter.Type == AnimatorParameterType::Float ? parameter.Default
                                                                          : std::round(parameter.Default);
            value.Int = static_cast<int>(std::lround(parameter.Default));
            value.Bool = parameter.Default != 0.0f;
            m_Values.push_back(value);
        }
        // Room for a frame's events and their listeners up front, so evaluating never grows a list.
        m_EventTargets.reserve(16);
        m_Receivers.reserve(16);
        // A frame passes at most: each state's events, for two states in a cross-fade, over 8 loops.
        m_Events.reserve(static_cast<size_t>(controller->MaxStateEvents()) * 2 * 8 * controller->Layers().size() + 4);
    }
    ResetLayers();
}

// Also zeroes the last root motion, so when an event handler swaps the controller or rebinds in
// mid-frame, DispatchRootMotion finds nothing left to report.
void Animator::ResetLayers()
{
    m_Layers.clear();
    m_DeltaPosition = glm::vec3(0.0f);
    m_RootVelocity = glm::vec3(0.0f);
    if (!m_Controller)
    {
        return;
    }
    m_Layers.resize(m_Controller->Layers().size());
    for (size_t i = 0; i < m_Layers.size(); ++i)
    {
        m_Layers[i].Reset(m_Controller->Layers()[i]);
    }
}

AnimatorValue* Animator::Value(int hash, AnimatorParameterType type)
{
    return const_cast<AnimatorValue*>(static_cast<const Animator*>(this)->Value(hash, type));
}

const AnimatorValue* Animator::Value(int hash, AnimatorParameterType type) const
{
    if (!m_Controller)
    {
        return nullptr;
    }
    const int index = m_Controller->FindParameter(hash);
    if (index < 0 || m_Controller->Parameters()[index].Type != type)
    {
        return nullptr;
    }
    return &m_Values[index];
}

void Animator::SetFloat(int hash, float value)
{
    if (AnimatorValue* slot = Value(hash, AnimatorParameterType::Float))
    {
        slot->Float = value;
    }
}

float Animator::GetFloat(int hash) const
{
    const AnimatorValue* slot = Value(hash, AnimatorParameterType::Float);
    return slot ? slot->Float : 0.0f;
}

void Animator::SetInteger(int hash, int value)
{
    if (AnimatorValue* slot = Value(hash, AnimatorParameterType::Int))
    {
        slot->Int = value;
        // Both fields stay in step, as SetController left them, so code reading Float sees the
        // same number.
        slot->Float = static_cast<float>(value);
    }
}

int Animator::GetInteger(int hash) const
{
    const AnimatorValue* slot = Value(hash, AnimatorParameterType::Int);
    return slot ? slot->Int : 0;
}

void Animator::SetBool(int hash, bool value)
{
    if (AnimatorValue* slot = Value(hash, AnimatorParameterType::Bool))
    {
        slot->Bool = value;
    }
}

bool Animator::GetBool(int hash) const
{
    const AnimatorValue* slot = Value(hash, AnimatorParameterType::Bool);
    return slot && slot->Bool;
}

void Animator::SetTrigger(int hash)
{
    if (AnimatorValue* slot = Value(hash, AnimatorParameterType::Trigger))
    {
        slot->Bool = true;
    }
}

void Animator::ResetTrigger(int hash)
{
    if (AnimatorValue* slot = Value(hash, AnimatorParameterType::Trigger))
    {
        slot->Bool = false;
    }
}

bool Animator::GetTrigger(int hash) const
{
    const AnimatorValue* slot = Value(hash, AnimatorParameterType::Trigger);
    return slot && slot->Bool;
}

bool Animator::HasParameter(std::string_view name) const
{
    return m_Controller && m_Controller->FindParameter(name) >= 0;
}

void Animator::SetAvatar(const Avatar* avatar)
{
    m_Avatar = avatar;
    m_BindDirty = true;
}

void Animator::Rebind()
{
    m_BindDirty = true;
    BindIfNeeded();
    ResetLayers();
}

// Looks up bones only after SetAvatar or Rebind has set the flag. Without an avatar, or for an
// unmapped or missing bone, the entry ends up with no object and an identity rest rotation, and
// WritePose passes over it.
void Animator::BindIfNeeded()
{
    if (!m_BindDirty)
    {
        return;
    }
    m_BindDirty = false;
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        Bone& bone = m_Bones[i];
        Transform* found = nullptr;
        if (m_Avatar)
        {
            const std::string& name = m_Avatar->BoneName(static_cast<HumanBone>(i));
            if (!name.empty())
            {
                found = name.find('/') != std::string::npos ? GetTransform().Find(name) : GetTransform().FindDeep(name);
            }
        }
        SceneObject* object = found ? &found->Owner() : nullptr;
        // A bone that stays the same keeps its rest rotation: its current one may be an animated pose.
        if (bone.Object.Get() != object)
        {
            bone.Object = object;
            bone.Rest = found ? found->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
    }
}

bool Animator::IsHuman()
{
    return m_Avatar && m_Avatar->IsHuman() && GetBoneTransform(HumanBone::Hips) != nullptr;
}

Transform* Animator::GetBoneTransform(HumanBone bone)
{
    BindIfNeeded();
    SceneObject* object = m_Bones[BoneIndex(bone)].Object.Get();
    return object ? &object->GetTransform() : nullptr;
}

std::string_view Animator::CurrentStateName(int layer) const
{
    if (!m_Controller || layer < 0 || layer >= static_cast<int>(m_Layers.size()))
    {
        return {};
    }
    const int state = m_Layers[layer].CurrentState();
    const std::vector<AnimatorState>& states = m_Controller->Layers()[layer].States;
    return state >= 0 && state < static_cast<int>(states.size()) ? std::string_view(states[state].Name)
                                                                  : std::string_view{};
}

float Animator::NormalizedTime(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(m_Layers.size()) ? m_Layers[layer].NormalizedTime() : 0.0f;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(m_Layers.size()) && m_Layers[layer].InTransition();
}

void Animator::Evaluate(float dt)
{
    if (!m_Controller || m_Layers.empty())
    {
        return;
    }
    BindIfNeeded();
    m_Events.clear();
    AnimationPose pose;
    glm::vec3 root(0.0f);
    const std::vector<AnimatorLayer>& layers = m_Controller->Layers();
    for (size_t i = 0; i < m_Layers.size(); ++i)
    {
        AnimationPose layerPose;
        glm::vec3 layerRoot(0.0f);
        m_Layers[i].Update(layers[i], m_Values, dt, m_Events, layerPose, layerRoot);
        // Layer 0 gives the base pose in full and is the only source of root motion; its weight is
        // not applied here. Later layers cover just the bones they animate, in order, so at weight
        // 1 the last one has the final say on a bone.
        if (i == 0)
        {
            pose = layerPose;
            root = layerRoot;
        }
        else
        {
            pose.Override(layerPose, layers[i].Weight);
        }
    }
    WritePose(pose);
    // Root travel comes in the object's own frame and is turned into world space: with the object
    // turned 90 degrees about Y, one metre along +Z becomes one metre along +X.
    m_DeltaPosition = m_ApplyRootMotion ? GetTransform().Rotation() * root : glm::vec3(0.0f);
    m_RootVelocity = dt > 0.0f ? m_DeltaPosition / dt : glm::vec3(0.0f);
    DispatchEvents();
    DispatchRootMotion();
}

void Animator::WritePose(const AnimationPose& pose)
{
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        if (SceneObject* object = m_Bones[i].Object.Get())
        {
            // Pose rotations are relative to rest, so they multiply it on the right. A bone with
            // an identity rotation in the pose goes back to rest, which stops an earlier state's
            // rotation from lingering.
            object->GetTransform().SetLocalRotation(m_Bones[i].Rest * pose.Rotations[i]);
        }
    }
}

void Animator::DispatchEvents()
{
    if (m_Events.empty())
    {
        return;
    }
    // A handler may swap the controller (which clears the list), so the size is read anew each time.
    for (size_t e = 0; e < m_Events.size(); ++e)
    {
        const AnimatorEvent* event = m_Events[e];
        // The target list is refilled for each event, so a component added or removed by one
        // handler counts for the next event.
        m_EventTargets.clear();
        Owner().GetComponents(m_EventTargets);
        for (Component* target : m_EventTargets)
        {
            target->ExecuteEvent(event->Name);
        }
    }
    m_Events.clear();
}

void Animator::DispatchRootMotion()
{
    if (m_DeltaPosition == glm::vec3(0.0f))
    {
        return;
    }
    m_Receivers.clear();
    Owner().GetComponents(m_Receivers);
    // A copy, because a receiver that resets the layers zeroes m_DeltaPosition; the receivers
    // after it still get this frame's travel.
    const glm::vec3 delta = m_DeltaPosition;
    for (IRootMotionReceiver* receiver : m_Receivers)
    {
        receiver->OnRootMotion(delta);
    }
}

void Animator::OnEnable()
{
    m_System = &AnimationSystem::Get();
    m_System->Register(*this);
}

void Animator::OnStart()
{
    // By its first frame the object has its components: room for each of them as an event's or the
    // root motion's listener, so a character's first events in a match grow no list.
    const size_t components = Owner().Components().size();
    m_EventTargets.reserve(components);
    m_Receivers.reserve(components);
}

// Unregisters from the system stored by OnEnable instead of calling Get, which could add a system
// or return another runtime's. Clearing the pointer makes a second call do nothing.
void Animator::OnDisable()
{
    if (m_System)
    {
        m_System->Unregister(*this);
        m_System = nullptr;
    }
}

} // namespace Engine
