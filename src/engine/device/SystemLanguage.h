#pragma once
// The languages the device can report, as the game chooses bot nicknames and chat phrases by them,
// with their names and a parser for names and POSIX locale codes.

#include <optional>
#include <string_view>

namespace Engine
{

enum class SystemLanguage
{
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The enumerator's name ("English", "ChineseSimplified").
std::string_view LanguageName(SystemLanguage language);

// Accepts a name in any case ("english") or a locale code ("pt", "pt_BR.UTF-8", "zh_TW", "zh-Hans");
// "C" and "POSIX" are English. Nothing for anything else.
std::optional<SystemLanguage> ParseLanguage(std::string_view text);

} // namespace Engine
