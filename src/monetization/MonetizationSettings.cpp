/*
 * Reads the deployment settings from JSON and checks each value's form before any of them is
 * accepted. ReadFile() loads the text and hands it to ReadText(), which parses it, reports unknown
 * names, checks the fixed-form values against a table and then handles the platform name, the two
 * addresses and the optional extra identifiers. Problems are gathered over the whole object, so
 * one run can report several. The caller's settings are replaced only when no problem was added.
 */
#include "monetization/MonetizationSettings.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Monetization
{
namespace
{
using json = nlohmann::json;

// The checks take unsigned char because the standard character functions are undefined for
// negative values, which a plain char can hold for bytes above 127.
bool IsKeyCharacter(unsigned char c)
{
    return std::isalnum(c) || c == '_';
}
bool IsAlphanumeric(unsigned char c)
{
    return std::isalnum(c) != 0;
}
// Capitals are refused: "ab09" passes and "AB09" does not.
bool IsLowerHex(unsigned char c)
{
    return std::isdigit(c) || (c >= 'a' && c <= 'f');
}
bool IsDigit(unsigned char c)
{
    return std::isdigit(c) != 0;
}

// The form a setting's value must have: so many characters of one kind.
struct Form
{
    const char* Field;
    size_t Length;
    bool (*Allowed)(unsigned char);
    const char* Description;
    // Lets the value be an empty string; the setting itself must still be present in the file.
    bool MayBeEmpty;
    // The member that receives the value once it has passed.
    std::string MonetizationSettings::*Target;
};

// This table drives both the check for unknown names and the reading of values, so a new setting
// of fixed length and character kind needs one row here and its member.
const Form Forms[] = {
    {"MediationSdkKey", 86, &IsKeyCharacter, "letters, digits or underscores", false,
     &MonetizationSettings::MediationSdkKey},
    {"InterstitialUnitId", 16, &IsLowerHex, "lowercase hexadecimal digits", false,
     &MonetizationSettings::InterstitialUnitId},
    {"RewardedUnitId", 16, &IsLowerHex, "lowercase hexadecimal digits", true, &MonetizationSettings::RewardedUnitId},
    {"AttributionApiKey", 32, &IsAlphanumeric, "letters or digits", false, &MonetizationSettings::AttributionApiKey},
    {"RevenueBridgeAppId", 6, &IsDigit, "decimal digits", false, &MonetizationSettings::RevenueBridgeAppId},
    {"RevenueBridgeAppKey", 32, &IsLowerHex, "lowercase hexadecimal digits", false,
     &MonetizationSettings::RevenueBridgeAppKey},
};

// What is wrong with value for form, or nothing. Never quotes the value.
std::string FormProblem(const Form& form, const std::string& value)
{
    if (value.empty() && form.MayBeEmpty)
    {
        return {};
    }
    // Calling through Allowed turns each char into an unsigned char. An empty value passes this
    // test, as all_of is true for an empty range, and is refused by the length test instead.
    const bool allowed = std::all_of(value.begin(), value.end(), [&](char c) { return form.Allowed(c); });
    if (value.size() == form.Length && allowed)
    {
        return {};
    }
    std::string expected = "expected " + std::to_string(form.Length) + " " + form.Description +
                           (form.MayBeEmpty ? ", or nothing" : "");
    // Length is reported before content. An InterstitialUnitId of 15 digits gives "expected 16
    // lowercase hexadecimal digits (found 15 characters)".
    if (value.size() != form.Length)
    {
        return expected + " (found " + std::to_string(value.size()) + " characters)";
    }
    return expected + " (found another character)";
}

// Sets target only when field holds an address that can be opened; otherwise it adds one problem
// and leaves target as it was.
void ReadAddress(const json& body, const char* field, std::string& target, const std::string& name,
                 std::vector<std::string>& problems)
{
    const auto it = body.find(field);
    if (it == body.end())
    {
        problems.push_back(name + ": " + field + ": missing");
    }
    else if (!it->is_string())
    {
        problems.push_back(name + ": " + field + ": expected a string");
    }
    else if (!Engine::Device::IsOpenableUrl(it->get<std::string>()))
    {
        problems.push_back(name + ": " + field + ": expected an http or https address");
    }
    else
    {
        target = it->get<std::string>();
    }
}
} // namespace

bool MonetizationSettings::ReadFile(const std::filesystem::path& file, const std::string& name,
                                    MonetizationSettings& out, std::vector<std::string>& problems)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        problems.push_back(name + ": missing (the deployment's identifiers and keys)");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(text.str(), name, out, problems);
}

bool MonetizationSettings::ReadText(const std::string& text, const std::string& name, MonetizationSettings& out,
                                    std::vector<std::string>& problems)
{
    // The list may already hold problems from the caller, so success is judged by whether it has
    // grown.
    const size_t before = problems.size();
    json body;
    try
    {
        body = json::parse(text);
    }
    catch (const json::parse_error& error)
    {
        // The parser's own message quotes what it last read, which may be a key: give the place only.
        const size_t at = std::min<size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        // Looks back for the line break before the error. In "{", a line break, two spaces and
        // "x", the error is at byte 5, so at is 4, the line is 2, lineStart is 2 and the column is
        // 3. On the first line rfind finds nothing, and npos + 1 wraps to 0.
        const size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
        problems.push_back(name + ": line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) +
                           ": not valid JSON");
        return false;
    }
    if (!body.is_object())
    {
        problems.push_back(name + ": expected a JSON object at the top level");
        return false;
    }
    // Values are collected here and not in out, so a refused file cannot leave the caller with a
    // mixture of old and new settings.
    MonetizationSettings read;
    for (const auto& [field, value] : body.items())
    {
        // Names outside the table are listed by hand. A setting read separately below must be
        // added here too, or a file that contains it is refused.
        const bool known = std::any_of(std::begin(Forms), std::end(Forms), [&](const Form& f) { return field == f.Field; }) ||
                           field == "AttributionPlatformName" || field == "privacy_policy" ||
                           field == "terms_of_service" || field == "ExtraIdentifiers";
        if (!known)
        {
            problems.push_back(name + ": " + Engine::Log::Excerpt(field) + ": unknown setting");
        }
    }
    for (const Form& form : Forms)
    {
        const auto it = body.find(form.Field);
        if (it == body.end())
        {
            problems.push_back(name + ": " + form.Field + ": missing");
            // Goes on to the next setting instead of returning, so the remaining ones are still
            // checked.
            continue;
        }
        if (!it->is_string())
        {
            problems.push_back(name + ": " + form.Field + ": expected a string");
            continue;
        }
        const std::string value = it->get<std::string>();
        if (const std::string problem = FormProblem(form, value); !problem.empty())
        {
            problems.push_back(name + ": " + form.Field + ": " + problem);
            continue;
        }
        read.*form.Target = value;
    }
    const auto platform = body.find("AttributionPlatformName");
    // The order of the tests matters: the iterator may be used only after the end check, and
    // get<std::string>() throws unless the value is a string.
    if (platform == body.end() || !platform->is_string() || platform->get<std::string>().empty() ||
        platform->get<std::string>().size() > 40)
    {
        problems.push_back(name + ": AttributionPlatformName: " +
                           (platform == body.end() ? "missing" : "expected 1 to 40 characters of text"));
    }
    else
    {
        read.AttributionPlatformName = platform->get<std::string>();
    }
    ReadAddress(body, "privacy_policy", read.PrivacyPolicy, name, problems);
    ReadAddress(body, "terms_of_service", read.TermsOfService, name, problems);
    // This setting is optional: leaving it out is no problem, but if present it must be an object
    // whose values are strings.
    if (const auto extra = body.find("ExtraIdentifiers"); extra != body.end())
    {
        if (!extra->is_object())
        {
            problems.push_back(name + ": ExtraIdentifiers: expected an object of strings");
        }
        else
        {
            for (const auto& [field, value] : extra->items())
            {
                if (!value.is_string())
                {
                    problems.push_back(name + ": ExtraIdentifiers." + Engine::Log::Excerpt(field) +
                                       ": expected a string");
                    continue;
                }
                read.ExtraIdentifiers[field] = value.get<std::string>();
            }
        }
    }
    if (problems.size() != before)
    {
        return false;
    }
    // Reached only when all checks passed; on each earlier return out is untouched.
    out = std::move(read);
    return true;
}

} // namespace Monetization
