/*
 * Forwards pose lookups to the owning scene object, and enable and routine requests to the current
 * runtime, passing itself as the subject.
 */
#include "engine/scene/Component.h"

#include "engine/core/TypeName.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

Transform& Component::GetTransform() const
{
    return m_Owner->GetTransform();
}

void Component::SetEnabled(bool enabled)
{
    Runtime::Current().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const
{
    // A component that is not attached yet has no owner and counts as inactive.
    return m_Enabled && m_Owner && m_Owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    Runtime::Current().StopRoutine(*this, handle);
}

void Component::StopAllRoutines()
{
    Runtime::Current().StopAllRoutines(*this);
}

std::string Component::Describe() const
{
    // typeid of the dereferenced object gives its dynamic type, so a subclass reports its own
    // name.
    return (m_Owner ? m_Owner->Name() : std::string("?")) + " (" + ReadableTypeName(typeid(*this)) + ")";
}

} // namespace Engine
