#pragma once
// The "no connection" notice: shown when an advertisement is asked for while the device is offline,
// it stops game time until the device is online again. There is no button to dismiss it.

#include "engine/scene/Component.h"

namespace Framework::UI
{

class NoConnectionPopup : public Engine::Component
{
public:
    bool IsOpened() const { return m_IsOpened; }
    void SetIsOpened(bool opened) { m_IsOpened = opened; }

    // Shown: game time stands still (time scale 0). Hidden: it runs again (time scale 1).
    void Show();
    void Hide();
    void OnLostConnection();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Runs only while shown; frames go on while game time stands still.
    void OnUpdate() override;

private:
    static bool IsConnectedToNetwork();

    bool m_IsOpened = false;
};

} // namespace Framework::UI
