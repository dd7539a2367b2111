/*
 * Checks the turning of text into a language and back. Parsing accepts the engine's own language
 * names as well as locale codes from the environment, and gives an empty optional for text it
 * cannot place. The second test ties the two directions together: the name of every enum value
 * must parse back to that value.
 */
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>

using Engine::LanguageName;
using Engine::ParseLanguage;
using Engine::SystemLanguage;

TEST(SystemLanguage, ParsesNamesAndLocaleCodes)
{
    struct Case
    {
        const char* Text;
        std::optional<SystemLanguage> Expected;
    };
    using L = SystemLanguage;
    // Encoding and modifier suffixes are dropped, and names and codes ignore case, except that "C"
    // must be a capital. For Chinese the script outranks the region: zh_HK is traditional, but
    // zh-Hans-HK is simplified.
    const Case cases[] = {
        {"English", L::English},
        {"english", L::English},
        {"CHINESESIMPLIFIED", L::ChineseSimplified},
        {"SerboCroatian", L::SerboCroatian},
        {"pt", L::Portuguese},
        {"pt_BR.UTF-8", L::Portuguese},
        {"PT_br", L::Portuguese},
        {"de_DE@euro", L::German},
        {"zh", L::Chinese},
        {"zh_CN", L::ChineseSimplified},
        {"zh_SG.GB2312", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK.UTF-8", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hans-HK", L::ChineseSimplified},
        {"C", L::English},
        {"POSIX", L::English},
        {"C.UTF-8", L::English},
        {"nb_NO", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"iw_IL", L::Hebrew},
        {"hi_IN", L::Hindi},
        {"", std::nullopt},
        {"xx_YY", std::nullopt},
        {"Klingon", std::nullopt},
        {"e", std::nullopt},
        {"en US", std::nullopt},
        {"c", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseLanguage(c.Text), c.Expected);
    }
}

TEST(SystemLanguage, EveryNameParsesBackToItsLanguage)
{
    // Relies on the values being contiguous from 0 with Unknown last; a language added after
    // Unknown would not be tested. Unknown itself must parse too, which keeps it distinct from the
    // empty optional of a failed parse.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i)
    {
        const auto language = static_cast<SystemLanguage>(i);
        SCOPED_TRACE(std::string(LanguageName(language)));
        EXPECT_EQ(ParseLanguage(LanguageName(language)), language);
    }
    EXPECT_EQ(LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(LanguageName(SystemLanguage::Vietnamese), "Vietnamese");
}
