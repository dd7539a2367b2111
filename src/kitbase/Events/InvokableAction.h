#pragma once
// One subscription on the event bus: the subscribed callback and its argument types.

#include "kitbase/Events/Action.h"
#include "kitbase/Events/InvokableActionBase.h"

#include <utility>

namespace Kitbase
{

template <class... Args> class InvokableAction final : public InvokableActionBase
{
public:
    explicit InvokableAction(Kitbase::Action<Args...> action)
        : InvokableActionBase(EventSignature<Args...>::Id()), m_Action(std::move(action))
    {
    }

    const Kitbase::Action<Args...>& Action() const { return m_Action; }

    // Calls the callback if it is set (and its target still exists).
    void Execute(Args... args) const { m_Action(static_cast<Args&&>(args)...); }
    bool IsActionEqual(const Kitbase::Action<Args...>& action) const { return m_Action == action; }

private:
    Kitbase::Action<Args...> m_Action;
};

} // namespace Kitbase
