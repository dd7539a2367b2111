/*
 * Turns text into a SystemLanguage and a SystemLanguage back into its name. ParseLanguage compares
 * the text with the Names table first and only then tries it as a locale code, where ParseLocale
 * splits off the language, looks it up in Codes and leaves Chinese to ChineseVariant. Both tables
 * are constant and nothing is kept between calls. The enumeration and Names must change together,
 * because an index into one is used as a value of the other.
 */
#include "engine/device/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Engine
{
namespace
{
using L = SystemLanguage;

// In enumeration order, so a language's name is at its own index.
// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(L::Unknown) + 1> Names{
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese",
    "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish",
    "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian",
    "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
    "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi", "Unknown",
};
// clang-format on

// ISO 639 codes, with the older ones glibc still knows (iw, in) and the Norwegian and
// Serbo-Croatian variants folded into one language each.
constexpr std::pair<std::string_view, L> Codes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hu", L::Hungarian},
    {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},
    {"no", L::Norwegian},     {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},       {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},    {"hi", L::Hindi},
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Each byte passes through unsigned char because tolower is undefined for negative values
    // other than EOF, which bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Empty text passes, which lets a code without subtags through; an empty language is stopped by
// the length check in ParseLocale instead.
bool AllOf(std::string_view text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

// Chinese is told apart by script ("Hans", "Hant") or, failing that, by territory.
L ChineseVariant(const std::string& subtags)
{
    size_t start = 0;
    while (start < subtags.size())
    {
        // At the last tag the search gives npos; clamping it to the size lets start end up past
        // the text and stop the loop, where npos + 1 would wrap to 0 and start over.
        const size_t end = std::min(subtags.find_first_of("_-", start), subtags.size());
        const std::string tag = subtags.substr(start, end - start);
        // The first tag that decides wins, so "hans-tw" is Simplified: the script stands before
        // the territory. Tags must arrive in lower case, as ParseLocale passes them.
        if (tag == "hans" || tag == "cn" || tag == "sg")
        {
            return L::ChineseSimplified;
        }
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo")
        {
            return L::ChineseTraditional;
        }
        start = end + 1;
    }
    return L::Chinese;
}

std::optional<L> ParseLocale(std::string_view text)
{
    // "ll[_TT][.encoding][@modifier]", or a language tag such as "zh-Hant-TW".
    const std::string_view code = text.substr(0, text.find_first_of(".@"));
    // Tested before lowering, so only these exact spellings count. "C.UTF-8" has already been cut
    // to "C" and is English too, while "c" fails the length check below.
    if (code == "C" || code == "POSIX")
    {
        return L::English;
    }
    const std::string lower = Lower(code);
    // "pt_BR.UTF-8" arrives here as "pt_br": split is 2, language "pt", subtags "br". With no
    // separator split is the whole length and subtags stay empty.
    const size_t split = std::min(lower.find_first_of("_-"), lower.size());
    const std::string language = lower.substr(0, split);
    const std::string subtags = split < lower.size() ? lower.substr(split + 1) : std::string();
    // Three letters are allowed, but Codes holds only two-letter entries, so "deu" passes here and
    // still ends as nothing.
    if (language.size() < 2 || language.size() > 3 ||
        !AllOf(language, [](int c) { return std::isalpha(c); }) ||
        !AllOf(subtags, [](int c) { return std::isalnum(c) != 0 || c == '_' || c == '-' ? 1 : 0; }))
    {
        return std::nullopt;
    }
    for (const auto& [known, value] : Codes)
    {
        if (known == language)
        {
            return value == L::Chinese ? ChineseVariant(subtags) : value;
        }
    }
    return std::nullopt;
}
} // namespace

std::string_view LanguageName(SystemLanguage language)
{
    const auto index = static_cast<size_t>(language);
    // A value outside the enumeration gets the last name, "Unknown"; a negative one turns into a
    // huge index and ends there as well.
    return index < Names.size() ? Names[index] : Names.back();
}

std::optional<SystemLanguage> ParseLanguage(std::string_view text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    const std::string lower = Lower(text);
    for (size_t i = 0; i < Names.size(); ++i)
    {
        // The matching index is itself the enumerator. "unknown" therefore yields
        // SystemLanguage::Unknown, which is a result, unlike the empty optional for text that is
        // not understood.
        if (Lower(Names[i]) == lower)
        {
            return static_cast<SystemLanguage>(i);
        }
    }
    // The text goes on in its own case, since ParseLocale needs it to recognise "C" and "POSIX".
    return ParseLocale(text);
}

} // namespace Engine
