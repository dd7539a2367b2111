#pragma once
// The component that holds the rules of a running match, created from its mode data's template.

#include "engine/scene/Component.h"

class BaseModeData;

class BaseMode : public Engine::Component
{
public:
    // The data the mode was started with.
    const BaseModeData* Data() const { return m_Data; }
    virtual void Initialize(const BaseModeData* data) { m_Data = data; }

private:
    const BaseModeData* m_Data = nullptr;
};
