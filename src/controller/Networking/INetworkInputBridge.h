#pragma once
// Button state as a network layer would route it.

#include <string_view>

class INetworkInputBridge
{
public:
    virtual ~INetworkInputBridge() = default;
    virtual bool GetButton(std::string_view buttonName) const = 0;
    virtual bool GetButtonDown(std::string_view buttonName) const = 0;
    virtual bool GetButtonUp(std::string_view buttonName) const = 0;
};
