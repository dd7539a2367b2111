#pragma once
// How the house-ad stand-in behaves: the cards it serves for our own skins and maps, how long a
// load takes, how many loads fail on purpose, and when a shown card may be closed.

#include <string>
#include <vector>

namespace Monetization
{

struct HouseAdConfig
{
    // FailLoads that makes every load fail.
    static constexpr int EveryLoadFails = -1;

    struct Card
    {
        // The picture's resource path ("UI/Ads/SkinCard").
        std::string Art;
        std::string Title;
        std::string Text;
    };

    std::vector<Card> Cards{{"UI/Ads/SkinCard", "New skins in the shop", "Stand out on the summit."},
                            {"UI/Ads/MapCard", "A new map to climb", "Beat the lava to the top."}};
    // Real seconds from a load request to its result.
    float LoadSeconds = 1.0f;
    // Loads that fail before the rest succeed.
    int FailLoads = 0;
    // Real seconds a shown card stays up before it may be closed.
    float CloseAfterSeconds = 2.0f;
    // What one impression earns, in US dollars: nothing, for our own advertisements.
    double RevenuePerImpression = 0.0;
};

} // namespace Monetization
