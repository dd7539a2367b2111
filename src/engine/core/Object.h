#pragma once
// Base of everything that lives in a scene and can be referred to across frames: scene objects and
// components. Each has an instance number (its identity) and a life token that handles watch.

#include <cstdint>
#include <string>

namespace Engine
{

class Object;

// Shared between an object and the handles that refer to it; the object clears it when it dies.
struct LifeToken
{
    Object* Target = nullptr;
    uint32_t Holders = 1; // the object itself plus every handle

    void Retain() { ++Holders; }
    // Frees the token with its last holder.
    void Release();
};

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The per-object instance number: unique for the run, never reused.
    int InstanceId() const { return m_InstanceId; }
    LifeToken* Token() const { return m_Token; }

    // The object's own readable description for log lines ("name (Type)").
    virtual std::string Describe() const = 0;

private:
    int m_InstanceId;
    LifeToken* m_Token;
};

} // namespace Engine
