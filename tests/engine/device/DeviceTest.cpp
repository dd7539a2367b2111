/*
 * Exercises what the engine reports about the machine it runs on: language, network, memory and
 * operating system, and the opening of web addresses. Tests build their own Device and steer it
 * through environment variables, overrides or a replaced URL opener, so the outcome rarely depends
 * on the host. The rule running through them is that an override wins over the probed value, and
 * forced offline wins over a reachability override. Refused input shows in the return value and,
 * for addresses, in one logged error.
 */
#include "engine/device/Device.h"
#include "engine/core/Log.h"
#include "engine/support/ScopedEnvVar.h"

#include <gtest/gtest.h>

using Engine::Device;
using Engine::NetworkReachability;
using Engine::SystemLanguage;

TEST(Device, LanguageFollowsTheEnvironmentInItsUsualPrecedence)
{
    struct Case
    {
        const char* All;
        const char* Messages;
        const char* Lang;
        const char* Language;
        SystemLanguage Expected;
    };
    using L = SystemLanguage;
    // LC_ALL beats LC_MESSAGES, which beats LANG, and an empty value counts as unset. LANGUAGE is
    // a list tried in order and comes before them: in "xx:ja_JP:en" the unknown xx is skipped and
    // Japanese wins. The exception is a "C" locale, where LANGUAGE is ignored and the answer is
    // English. With no locale at all, LANGUAGE still counts.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, L::Unknown},
        {nullptr, nullptr, "fr_FR.UTF-8", nullptr, L::French},
        {nullptr, "de_DE", "fr_FR", nullptr, L::German},
        {"es_ES", "de_DE", "fr_FR", nullptr, L::Spanish},
        {"", "", "ko_KR.UTF-8", "", L::Korean},
        {nullptr, nullptr, "fr_FR", "xx:ja_JP:en", L::Japanese},
        {"C.UTF-8", nullptr, nullptr, "ja", L::English},
        {nullptr, nullptr, nullptr, "ja", L::Japanese},
        {nullptr, nullptr, "gibberish", nullptr, L::Unknown},
    };
    for (const Case& c : cases)
    {
        // Null entries are printed as "-", since a null C string must not be streamed as text.
        SCOPED_TRACE(testing::Message()
                     << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
                     << (c.Lang ? c.Lang : "-") << " " << (c.Language ? c.Language : "-"));
        // All four variables are controlled in every row, so the locale of the machine running the
        // tests cannot decide a result. Each is restored when the row ends.
        Tests::ScopedEnvVar all("LC_ALL", c.All);
        Tests::ScopedEnvVar messages("LC_MESSAGES", c.Messages);
        Tests::ScopedEnvVar lang("LANG", c.Lang);
        Tests::ScopedEnvVar language("LANGUAGE", c.Language);
        EXPECT_EQ(Device().Language(), c.Expected);
    }
}

TEST(Device, LanguageOverrideBeatsTheEnvironment)
{
    Tests::ScopedEnvVar all("LC_ALL", "fr_FR.UTF-8");
    Device device;
    device.SetLanguageOverride(SystemLanguage::Thai);
    EXPECT_EQ(device.Language(), SystemLanguage::Thai);
    // An empty optional removes the override, so the environment shows through again: French from
    // LC_ALL.
    device.SetLanguageOverride(std::nullopt);
    EXPECT_EQ(device.Language(), SystemLanguage::French);
}

TEST(Device, ForcedOfflineBeatsEveryReachabilityOverride)
{
    Device device;
    device.SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    device.SetReachabilityOverride(NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ViaCarrierDataNetwork);

    device.SetForcedOffline(true);
    // The empty optional covers the state with no override. The carrier network comes last on
    // purpose, because the check after the loop expects that value.
    for (auto simulated :
         {std::optional<NetworkReachability>(), std::optional(NetworkReachability::ViaLocalAreaNetwork),
          std::optional(NetworkReachability::ViaCarrierDataNetwork)})
    {
        device.SetReachabilityOverride(simulated);
        EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    }
    device.SetForcedOffline(false);
    // Overrides set while forced offline are kept, only hidden: lifting it reveals the last one
    // from the loop.
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ViaCarrierDataNetwork);
}

TEST(Device, OpensOnlyHttpAddresses)
{
    struct Case
    {
        // A std::string rather than a C string, because one case contains a NUL character in its
        // middle.
        std::string Url;
        bool Opens;
    };
    const Case cases[] = {
        {"https://moltensummit.example/privacy?lang=en#top", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://example.com/caf%C3%A9", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"httpx://example.com", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Url);
        std::vector<std::string> opened;
        Device device;
        // Replaces the real opener, so no browser starts. The view is copied into a string, as it
        // need not stay valid after the call.
        device.SetUrlOpener(
            [&opened](std::string_view url)
            {
                opened.emplace_back(url);
                return true;
            });
        Engine::LogCapture log;
        EXPECT_EQ(device.OpenUrl(c.Url), c.Opens);
        // An accepted address reaches the opener once and unchanged, with its capitals and escapes
        // kept. A refused one never reaches it.
        EXPECT_EQ(opened, c.Opens ? std::vector<std::string>{c.Url} : std::vector<std::string>{});
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.Opens ? 0 : 1);
    }
}

// The address is valid here, so the false can only come from the opener, whose result OpenUrl
// passes on.
TEST(Device, OpenUrlReportsTheOpenersFailure)
{
    Device device;
    device.SetUrlOpener([](std::string_view) { return false; });
    EXPECT_FALSE(device.OpenUrl("https://example.com"));
}

TEST(Device, DescribesTheOperatingSystemFromUnameAndOsRelease)
{
    struct Case
    {
        const char* Release;
        const char* OsRelease;
        const char* Expected;
    };
    // The kernel release is cut at its first hyphen: "6.1.0-18-amd64" becomes "6.1.0". PRETTY_NAME
    // is preferred, with NAME as the fallback; single or double quotes are removed and escaped
    // quotes restored. With no os-release text the part after the slash is left out altogether.
    const Case cases[] = {
        {"6.1.0-18-amd64", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Linux 6.1.0 / Debian GNU/Linux 12 (bookworm)"},
        {"5.15.0", "NAME='Arch Linux'\n", "Linux 5.15.0 / Arch Linux"},
        {"6.5.0", "PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Linux 6.5.0 / Say \"hi\""},
        {"6.5.0", "PRETTY_NAME=Plain\nID=plain\n", "Linux 6.5.0 / Plain"},
        {"6.5.0", "", "Linux 6.5.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(Device::DescribeOperatingSystem("Linux", c.Release, c.OsRelease), c.Expected);
    }
}

TEST(Device, OverridesReplaceTheProbes)
{
    Device device;
    // The probed values differ from machine to machine, so only their plausibility is checked
    // before an override makes them exact.
    EXPECT_GT(device.SystemMemoryMB(), 0);
    device.SetSystemMemoryOverride(512);
    EXPECT_EQ(device.SystemMemoryMB(), 512);
    EXPECT_FALSE(device.OperatingSystem().empty());
    device.SetOperatingSystemOverride("Android OS 10 / API-29 (QP1A)");
    EXPECT_EQ(device.OperatingSystem(), "Android OS 10 / API-29 (QP1A)");
    EXPECT_FALSE(device.IsEditor());
}
