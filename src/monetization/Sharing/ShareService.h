#pragma once
// The menu's heart and share buttons with their counters: the heart opens the game's store page to
// rate it, share hands out an invitation that ends in that address. The desktop has no share sheet,
// so the invitation goes to the clipboard and a short toast says so.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class SceneObject;
class UIButton;
class UIText;
} // namespace Engine

namespace Monetization
{

class ShareService : public Engine::Component
{
public:
    static constexpr const char* ChooserTitle = "Share your high score";
    static constexpr const char* StorePath = "/store/apps/details";
    static constexpr float ToastSeconds = 2.5f;

    struct Parts
    {
        Engine::UIButton* HeartButton = nullptr;
        Engine::UIButton* ShareButton = nullptr;
        Engine::UIText* HeartCount = nullptr;
        Engine::UIText* ShareCount = nullptr;
        // Shown for a moment after a share, with ToastText in ToastLabel.
        Engine::SceneObject* Toast = nullptr;
        Engine::UIText* ToastLabel = nullptr;
    };

    ShareService() = default;
    explicit ShareService(const Parts& parts);

    const std::string& ShareSubject() const { return m_ShareSubject; }
    void SetShareSubject(std::string subject) { m_ShareSubject = std::move(subject); }
    const std::string& ShareMsg() const { return m_ShareMsg; }
    void SetShareMsg(std::string message) { m_ShareMsg = std::move(message); }
    // The store's web address, scheme and host ("https://play.google.com").
    const std::string& StoreHost() const { return m_StoreHost; }
    void SetStoreHost(std::string host) { m_StoreHost = std::move(host); }

    // host + "/store/apps/details?id=" + the application's identifier.
    std::string StoreAddress() const;
    // ShareMsg followed directly by the store address.
    std::string ShareTextContent() const;

    bool IsFocus() const { return m_IsFocus; }
    bool IsProcessing() const { return m_IsProcessing; }
    // The counters drawn at start (hearts 1000 to 1999, shares 500 to 999); they count nothing.
    int HeartCount() const { return m_HeartCount; }
    int ShareCount() const { return m_ShareCount; }

    void RateMarket();
    // Starts a share unless one is under way.
    void ShareText();

protected:
    void OnStart() override;
    void OnDestroy() override;
    // A hidden menu stops the share's wait: the next press starts afresh.
    void OnDisable() override;
    void OnFocusChanged(bool hasFocus) override { m_IsFocus = hasFocus; }

private:
    Engine::Routine ShareTextRoutine();
    Engine::Routine ShowToast();

    std::string m_ShareSubject = "Invite";
    std::string m_ShareMsg = "Race me up the volcano before the lava gets us! Molten Summit: ";
    std::string m_StoreHost = "https://play.google.com";
    Engine::Ref<Engine::UIButton> m_HeartButton;
    Engine::Ref<Engine::UIButton> m_ShareButton;
    Engine::Ref<Engine::UIText> m_HeartCountLabel;
    Engine::Ref<Engine::UIText> m_ShareCountLabel;
    Engine::Ref<Engine::SceneObject> m_Toast;
    Engine::Ref<Engine::UIText> m_ToastLabel;
    int m_HeartCount = 0;
    int m_ShareCount = 0;
    bool m_IsFocus = true;
    bool m_IsProcessing = false;
    // Each share restarts the toast's time; an older wait leaves it up.
    int m_ToastGeneration = 0;
};

} // namespace Monetization
