#pragma once
// What character code needs of its network object: ownership, the physics-query object, and the
// spawn and despawn notices.

#include "kitbase/Events/ListenerList.h"

class INetworkPhysicsObject;

class INetworkCharacter
{
public:
    virtual ~INetworkCharacter() = default;

    virtual bool IsOwner() const = 0;
    virtual bool IsServer() const = 0;
    virtual INetworkPhysicsObject* PhysicsObject() const = 0;
    virtual Kitbase::ListenerList<>& OnSpawned() = 0;
    virtual Kitbase::ListenerList<>& OnWillDespawn() = 0;
    virtual Kitbase::ListenerList<>& OnDespawned() = 0;
    virtual void Initialize() = 0;
    virtual void Despawn() = 0;
};
