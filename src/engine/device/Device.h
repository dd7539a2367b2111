#pragma once
// What the game asks of the machine it runs on: language, memory, OS description, internet
// reachability, build identity, the command line, opening web addresses in the browser and the
// clipboard.
// Each probe can be overridden from the command line or by tests.

#include "engine/device/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class NetworkReachability
{
    NotReachable,
    ViaCarrierDataNetwork,
    ViaLocalAreaNetwork,
};

class Device
{
public:
    using UrlOpener = std::function<bool(std::string_view url)>;

    // The override when set (--lang), else the environment's message language: LANGUAGE's first
    // known entry unless the locale is "C", else LC_ALL, LC_MESSAGES, LANG. Unknown when unreadable.
    SystemLanguage Language() const;
    void SetLanguageOverride(std::optional<SystemLanguage> language) { m_LanguageOverride = language; }
    const std::optional<SystemLanguage>& LanguageOverride() const { return m_LanguageOverride; }

    int SystemMemoryMB() const;
    void SetSystemMemoryOverride(std::optional<int> megabytes) { m_MemoryOverride = megabytes; }

    // "Linux 6.1.0 / Debian GNU/Linux 12 (bookworm)": kernel name and version, then the distribution.
    std::string OperatingSystem() const;
    void SetOperatingSystemOverride(std::optional<std::string> text)
    {
        m_OperatingSystemOverride = std::move(text);
    }
    // Builds the description from uname's name and release and the text of an os-release file.
    static std::string DescribeOperatingSystem(std::string_view kernelName, std::string_view kernelRelease,
                                               std::string_view osRelease);

    // NotReachable when forced offline; else the override when set; else whether a network
    // interface other than loopback is up with an address.
    NetworkReachability InternetReachability() const;
    void SetForcedOffline(bool offline) { m_ForcedOffline = offline; }
    bool ForcedOffline() const { return m_ForcedOffline; }
    void SetReachabilityOverride(std::optional<NetworkReachability> reachability)
    {
        m_ReachabilityOverride = reachability;
    }

    std::string Version() const;
    std::string Identifier() const;
    bool IsEditor() const { return false; }

    void SetCommandLine(std::vector<std::string> args) { m_CommandLine = std::move(args); }
    const std::vector<std::string>& CommandLine() const { return m_CommandLine; }

    // Opens an http or https address in the user's browser, through the opener hook when one is set,
    // else through SDL's URL opener (never a shell). Other addresses are refused with an error.
    bool OpenUrl(std::string_view url);
    void SetUrlOpener(UrlOpener opener) { m_UrlOpener = std::move(opener); }
    // Whether url is an http(s) address with a host and no white space or control characters.
    static bool IsOpenableUrl(std::string_view url);

    // Puts text on the desktop's clipboard (when a window is open) and keeps it as ClipboardText.
    void SetClipboardText(std::string_view text);
    const std::string& ClipboardText() const { return m_Clipboard; }

private:
    std::optional<SystemLanguage> m_LanguageOverride;
    std::optional<int> m_MemoryOverride;
    std::optional<std::string> m_OperatingSystemOverride;
    std::optional<NetworkReachability> m_ReachabilityOverride;
    bool m_ForcedOffline = false;
    std::vector<std::string> m_CommandLine;
    UrlOpener m_UrlOpener;
    std::string m_Clipboard;
};

} // namespace Engine
