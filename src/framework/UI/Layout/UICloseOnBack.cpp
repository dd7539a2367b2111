/*
 * Listens for back only while enabled: the listener just raises a flag, and OnUpdate lowers it
 * before closing, so one press closes once.
 */
#include "framework/UI/Layout/UICloseOnBack.h"

#include "engine/ui/UIEventSystem.h"

namespace Framework::UI
{

void UICloseOnBack::OnEnable()
{
    // Forgets a back left over from an earlier showing.
    m_CloseWanted = false;
    m_Listener = Engine::UIEventSystem::Get().OnBack().AddListener([this] { OnBack(); });
}

void UICloseOnBack::OnDisable()
{
    Engine::UIEventSystem::Get().OnBack().RemoveListener(m_Listener);
    m_Listener = 0;
}

void UICloseOnBack::OnUpdate()
{
    if (m_CloseWanted && m_Close)
    {
        m_CloseWanted = false;
        m_Close();
    }
}

} // namespace Framework::UI
