#pragma once
// The player's coin balance, kept in the save, and the listeners that follow it.

#include "kitbase/Events/ListenerList.h"

#include <cstdint>

namespace Framework
{

class Coins
{
public:
    static constexpr int32_t StartingBalance = 2500;

    static int32_t Value();
    // Stores value and tells the listeners; a negative value keeps the balance (listeners still hear it).
    static void SetValue(int32_t value);
    static Kitbase::ListenerList<int32_t>& OnValueChanged();
};

} // namespace Framework
