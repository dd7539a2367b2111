#pragma once
// The advertising platforms' identifiers and keys: deployment settings read at start-up from
// content/Monetization/Keys.settings (JSON). A value of the wrong form refuses the file, naming the
// setting and never quoting the value; nothing here is ever logged or shown.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Monetization
{

class MonetizationSettings
{
public:
    // Where the settings live, below the content folder.
    static constexpr const char* RelativePath = "Monetization/Keys.settings";

    std::string MediationSdkKey;
    std::string InterstitialUnitId;
    std::string RewardedUnitId;
    std::string AttributionApiKey;
    // The attribution platform's name as the revenue bridge expects it.
    std::string AttributionPlatformName;
    std::string RevenueBridgeAppId;
    std::string RevenueBridgeAppKey;
    std::string PrivacyPolicy;
    std::string TermsOfService;
    // Identifiers of further networks and platforms that the deployment carries and no code reads.
    std::map<std::string, std::string> ExtraIdentifiers;

    // Reads file (named name in problems); false with one problem per bad setting.
    static bool ReadFile(const std::filesystem::path& file, const std::string& name, MonetizationSettings& out,
                         std::vector<std::string>& problems);
    static bool ReadText(const std::string& text, const std::string& name, MonetizationSettings& out,
                         std::vector<std::string>& problems);
};

} // namespace Monetization
