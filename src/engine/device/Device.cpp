/*
 * Answers questions about the machine and passes web addresses and clipboard text on to the
 * desktop. The language, memory, operating system and network queries return an override held in
 * the object if there is one, and otherwise ask the system afresh on each call. When the system
 * gives no answer they fall back to a plain value such as 0, Unknown or NotReachable instead of
 * failing. An address has to pass IsOpenableUrl before either the object's own opener or SDL's
 * sees it.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine
{
namespace
{
// An empty variable counts as unset, so the search moves on to the next one.
const char* NonEmptyVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// Drops the codeset and modifier before comparing, so C.UTF-8 also counts as the plain C locale.
bool IsPlainCLocale(std::string_view locale)
{
    const std::string_view code = locale.substr(0, locale.find_first_of(".@"));
    return code == "C" || code == "POSIX";
}

SystemLanguage LanguageFromEnvironment()
{
    const char* locale = NonEmptyVariable("LC_ALL");
    // The first variable that is set wins, in the order LC_ALL, LC_MESSAGES, LANG; later ones do
    // not replace it.
    for (const char* name : {"LC_MESSAGES", "LANG"})
    {
        locale = locale != nullptr ? locale : NonEmptyVariable(name);
    }
    // As with gettext, LANGUAGE lists preferred languages but is ignored under the plain C locale.
    const char* preferred = NonEmptyVariable("LANGUAGE");
    if (preferred != nullptr && (locale == nullptr || !IsPlainCLocale(locale)))
    {
        std::string_view list = preferred;
        while (!list.empty())
        {
            // The last entry has no colon, so the npos result is clamped to the list's length. For
            // "de:en" the colon is at 2 and three characters are removed; after "en" the second
            // clamp stops remove_prefix from running past the end. Entries that ParseLanguage does
            // not recognise are passed over.
            const size_t colon = std::min(list.find(':'), list.size());
            if (const auto language = ParseLanguage(list.substr(0, colon)))
            {
                return *language;
            }
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    }
    return locale != nullptr ? ParseLanguage(locale).value_or(SystemLanguage::Unknown)
                             : SystemLanguage::Unknown;
}

// The value of an os-release assignment, without its shell quoting.
std::string Unquote(std::string_view value)
{
    // The size check keeps a single quote character from matching itself as both ends. Values
    // without a matching pair are returned unchanged.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
    {
        return std::string(value);
    }
    // Only double quotes give the backslash a meaning, as in the shell; within single quotes it is
    // an ordinary character.
    const bool escapes = value.front() == '"';
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (escapes && value[i] == '\\' && i + 1 < value.size())
        {
            ++i;
        }
        text += value[i];
    }
    return text;
}

std::string ReadOsRelease()
{
    // The second path is read only when the first cannot be opened.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"})
    {
        std::ifstream in(file);
        if (in)
        {
            std::ostringstream text;
            text << in.rdbuf();
            return std::move(text).str();
        }
    }
    return {};
}

bool HasNetworkInterface()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next)
    {
        const unsigned flags = entry->ifa_flags;
        // An interface may be listed without an address, so the pointer is tested before the
        // family is read through it. Loopback is skipped because it is normally up even with no
        // network.
        if (entry->ifa_addr == nullptr || (flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0 ||
            (flags & IFF_LOOPBACK) != 0)
        {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET)
        {
            found = true;
        }
        else if (family == AF_INET6)
        {
            // A link-local address alone reaches no further than the cable.
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            // A link-local address leaves found false, so the loop goes on to the remaining
            // entries.
            found = !IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr);
        }
    }
    freeifaddrs(list);
    return found;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test has to come first: std::equal reads as many characters from text as prefix
    // holds. The lambda takes unsigned char because tolower is undefined for negative values other
    // than EOF.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// SDL's opener hands the address to the desktop's handler (xdg-open) as one argument, with no shell.
bool OpenWithSdl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0)
    {
        Log::Error(std::string("Device: cannot open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}
} // namespace

SystemLanguage Device::Language() const
{
    return m_LanguageOverride ? *m_LanguageOverride : LanguageFromEnvironment();
}

int Device::SystemMemoryMB() const
{
    if (m_MemoryOverride)
    {
        return *m_MemoryOverride;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it cannot tell, which is reported as 0 MB.
    if (pages <= 0 || pageSize <= 0)
    {
        return 0;
    }
    // Widened before multiplying so that the byte count fits even where long has 32 bits: 4194304
    // pages of 4096 bytes give 16384 MB.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(megabytes, INT_MAX));
}

std::string Device::OperatingSystem() const
{
    if (m_OperatingSystemOverride)
    {
        return *m_OperatingSystemOverride;
    }
    utsname names{};
    if (uname(&names) != 0)
    {
        // Without uname the kernel version is left out, but the distribution can still be named.
        return DescribeOperatingSystem("Linux", "", ReadOsRelease());
    }
    return DescribeOperatingSystem(names.sysname, names.release, ReadOsRelease());
}

std::string Device::DescribeOperatingSystem(std::string_view kernelName, std::string_view kernelRelease,
                                            std::string_view osRelease)
{
    // "6.1.0-18-amd64" is reported as "6.1.0": the build suffix says nothing the game can use.
    const size_t numeric = kernelRelease.find_first_not_of("0123456789.");
    // A release that starts with some other character is kept whole, since cutting at 0 would
    // leave nothing. One made only of digits and dots gives npos, and substr then keeps all of it.
    const std::string_view version = numeric == 0 ? kernelRelease : kernelRelease.substr(0, numeric);
    std::string text(kernelName);
    if (!version.empty())
    {
        text += ' ';
        text += version;
    }
    std::string prettyName;
    std::string name;
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);)
    {
        // The prefixes are matched at the start of the line, so NAME= does not pick up
        // PRETTY_NAME=. The offsets 12 and 5 are the prefix lengths, and a repeated key takes its
        // last value.
        if (line.starts_with("PRETTY_NAME="))
        {
            prettyName = Unquote(std::string_view(line).substr(12));
        }
        else if (line.starts_with("NAME="))
        {
            name = Unquote(std::string_view(line).substr(5));
        }
    }
    const std::string& distribution = prettyName.empty() ? name : prettyName;
    return distribution.empty() ? text : text + " / " + distribution;
}

NetworkReachability Device::InternetReachability() const
{
    // Forced offline is tested first, so it wins even over a reachability override.
    if (m_ForcedOffline)
    {
        return NetworkReachability::NotReachable;
    }
    if (m_ReachabilityOverride)
    {
        return *m_ReachabilityOverride;
    }
    // This only shows that an interface is up with a usable address; no remote host is contacted.
    // Any such interface is reported as a local area network, whatever its kind.
    return HasNetworkInterface() ? NetworkReachability::ViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

std::string Device::Version() const
{
    return MS_VERSION;
}

std::string Device::Identifier() const
{
    return "com.moltensummit.game";
}

bool Device::IsOpenableUrl(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
    {
        rest = url.substr(8);
    }
    else if (StartsWithNoCase(url, "http://"))
    {
        rest = url.substr(7);
    }
    else
    {
        return false;
    }
    const size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    // Spaces and control characters are refused anywhere in the address, while bytes from 0x80 up
    // pass because they are compared as unsigned.
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c != 0x7F; });
    return hostEnd > 0 && printable;
}

bool Device::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        // Control characters are masked so that a refused address cannot break the log line.
        std::string shown(url);
        std::replace_if(
            shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
        Log::Error("Device: refusing to open \"" + shown + "\": only http and https addresses are opened");
        return false;
    }
    // SDL needs a null-terminated string, which a view does not promise, so its opener gets a
    // copy.
    return m_UrlOpener ? m_UrlOpener(url) : OpenWithSdl(std::string(url));
}

void Device::SetClipboardText(std::string_view text)
{
    // Stored first, so the text is kept even when SDL has no video or rejects the call.
    m_Clipboard = std::string(text);
    // Without a window SDL has no clipboard to reach; the text stays readable here all the same.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(m_Clipboard.c_str()) != 0)
    {
        Log::Warning(std::string("Device: cannot put the text on the clipboard: ") + SDL_GetError());
    }
}

} // namespace Engine
