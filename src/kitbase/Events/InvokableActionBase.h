#pragma once
// Base of every entry in the event bus's lists: it records the exact argument types of its callback,
// so a raise can tell the entries it may call from those of another signature.

namespace Kitbase
{

// One tag per argument list; its address identifies the signature without allocating or RTTI.
template <class... Args> struct EventSignature
{
    static constexpr char Tag = 0;
    static constexpr const void* Id() { return &Tag; }
};

class InvokableActionBase
{
public:
    virtual ~InvokableActionBase() = default;
    InvokableActionBase(const InvokableActionBase&) = delete;
    InvokableActionBase& operator=(const InvokableActionBase&) = delete;

    template <class... Args> bool HasSignature() const { return m_Signature == EventSignature<Args...>::Id(); }
    // True once unsubscribed while its list was being raised; the entry goes when the raise ends.
    bool IsRemoved() const { return m_Removed; }

protected:
    explicit InvokableActionBase(const void* signature) : m_Signature(signature) {}

private:
    friend class EventHandler;

    const void* m_Signature;
    bool m_Removed = false;
};

} // namespace Kitbase
