// The deployment's identifiers and keys: the shipped placeholders read, and every value of the
// wrong form is refused naming its setting without ever quoting the value.

#include "monetization/MonetizationSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{

using Monetization::MonetizationSettings;

// Reads the real file from the source tree, so the tests follow whatever is shipped. If it cannot
// be opened the text is empty, which the JSON parse in the other tests rejects with an exception.
std::string ShippedText()
{
    std::ifstream in(std::filesystem::path(MS_SOURCE_DIR) / "content" / MonetizationSettings::RelativePath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KeysSettings, TheShippedPlaceholdersHaveTheDocumentedForms)
{
    MonetizationSettings settings;
    std::vector<std::string> problems;
    // The message is built only when the check fails, and it relies on a refused text having left
    // at least one problem.
    ASSERT_TRUE(MonetizationSettings::ReadText(ShippedText(), "Keys", settings, problems)) << problems.front();
    EXPECT_EQ(settings.MediationSdkKey.size(), 86u);
    EXPECT_EQ(settings.InterstitialUnitId.size(), 16u);
    // The one identifier here that may be empty; its message in the table below ends with "or
    // nothing".
    EXPECT_TRUE(settings.RewardedUnitId.empty());
    EXPECT_EQ(settings.AttributionApiKey.size(), 32u);
    EXPECT_EQ(settings.RevenueBridgeAppId.size(), 6u);
    EXPECT_EQ(settings.RevenueBridgeAppKey.size(), 32u);
}

struct BadSetting
{
    const char* Field;
    // Held as JSON and not as text, so that a case can also supply a value of the wrong type, such
    // as the number 123456.
    nlohmann::json Value;
    // A part to look for in the reported problem, not the whole of it: some messages go on with
    // what was found.
    const char* Problem;
};

TEST(KeysSettings, AValueOfTheWrongFormIsRefusedNamingTheSettingNotTheValue)
{
    // One character short of 86. The next case has the full length but a dash at its end, so the
    // length and the character set are refused separately. Runs of Q serve as a marker: no message
    // has a reason to contain four in a row unless it quotes the value.
    const std::string longKey(85, 'Q');
    const BadSetting cases[] = {
        {"MediationSdkKey", longKey, "MediationSdkKey: expected 86 letters, digits or underscores (found 85 characters)"},
        {"MediationSdkKey", std::string(85, 'Q') + "-", "MediationSdkKey: expected 86 letters, digits or underscores (found another character)"},
        {"InterstitialUnitId", "ABCDEF0123456789", "InterstitialUnitId: expected 16 lowercase hexadecimal digits"},
        {"RewardedUnitId", "QQQQQ", "RewardedUnitId: expected 16 lowercase hexadecimal digits, or nothing"},
        {"AttributionApiKey", "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ!", "AttributionApiKey: expected 32 letters or digits"},
        {"RevenueBridgeAppId", "12345Q", "RevenueBridgeAppId: expected 6 decimal digits"},
        {"RevenueBridgeAppKey", "QQQQ", "RevenueBridgeAppKey: expected 32 lowercase hexadecimal digits (found 4 characters)"},
        {"RevenueBridgeAppKey", 123456, "RevenueBridgeAppKey: expected a string"},
        {"privacy_policy", "QQQQ://nowhere", "privacy_policy: expected an http or https address"},
        {"AttributionPlatformName", "", "AttributionPlatformName: expected 1 to 40 characters of text"},
    };
    for (const BadSetting& bad : cases)
    {
        // Every case starts from a fresh copy of the shipped settings, so exactly one setting is
        // wrong and exactly one problem may come back.
        nlohmann::json body = nlohmann::json::parse(ShippedText());
        body[bad.Field] = bad.Value;
        MonetizationSettings settings;
        std::vector<std::string> problems;
        EXPECT_FALSE(MonetizationSettings::ReadText(body.dump(), "Monetization/Keys.settings", settings, problems));
        // Stops the test here if the count differs, since the checks below read the first entry.
        ASSERT_EQ(problems.size(), 1u) << bad.Field;
        // A reverse search limited to position 0 finds the text only at the very start, so this
        // tests for a prefix: the name passed to ReadText.
        EXPECT_EQ(problems[0].rfind("Monetization/Keys.settings: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(bad.Problem), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find("QQQQ"), std::string::npos) << "the value is quoted: " << problems[0];
    }
}

TEST(KeysSettings, MissingAndUnknownSettingsAndBrokenJsonAreNamedWithoutQuotingTheFile)
{
    nlohmann::json body = nlohmann::json::parse(ShippedText());
    body.erase("AttributionApiKey");
    // The misspelt name is added next to the correct one, which stays, so it is reported as
    // unknown and MediationSdkKey is not reported as missing.
    body["MediationSdkKeyy"] = "x";
    MonetizationSettings settings;
    std::vector<std::string> problems;
    EXPECT_FALSE(MonetizationSettings::ReadText(body.dump(), "Keys", settings, problems));
    ASSERT_EQ(problems.size(), 2u);
    // Both problems come from a single read, the unknown setting ahead of the missing one.
    EXPECT_EQ(problems[0], "Keys: MediationSdkKeyy: unknown setting");
    EXPECT_EQ(problems[1], "Keys: AttributionApiKey: missing");

    // A JSON parser's message quotes what it last read, here a key: only the place is given.
    problems.clear();
    // The text breaks off inside a string on its second line, so parsing fails before any setting
    // can be checked. That leaves a single problem, and none about missing settings.
    EXPECT_FALSE(MonetizationSettings::ReadText("{\n  \"MediationSdkKey\": \"QQQQsecret", "Keys", settings, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Keys: line 2, column ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[0].find("QQQQ"), std::string::npos) << problems[0];
}

} // namespace
