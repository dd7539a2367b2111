/*
 * Keeps the balance in the runtime's store alone, with no copy held here.
 */
#include "framework/Core/Coins.h"

#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace Framework
{

int32_t Coins::Value()
{
    return Engine::Runtime::Current().Store().GetInt("Coins", StartingBalance);
}

void Coins::SetValue(int32_t value)
{
    if (value < 0)
    {
        value = Value();
    }
    Engine::Runtime::Current().Store().SetInt("Coins", value);
    // Invoked after the write, so a listener that calls Value() already reads the new balance.
    OnValueChanged().Invoke(value);
}

Kitbase::ListenerList<int32_t>& Coins::OnValueChanged()
{
    static Kitbase::ListenerList<int32_t> listeners;
    return listeners;
}

} // namespace Framework
