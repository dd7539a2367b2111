#pragma once
// What an ad platform tells the game about one advertisement: the impression information it hands
// over with every event (and the revenue bridge forwards), and why a load or a showing failed.

#include <string>

namespace Monetization
{

struct AdInfo
{
    std::string AdUnitIdentifier;
    // "INTERSTITIAL" or "REWARDED".
    std::string Format;
    std::string NetworkName;
    std::string Placement;
    std::string CreativeIdentifier;
    // In Currency, for this one impression.
    double Revenue = 0.0;
    std::string Currency = "USD";
    std::string RevenuePrecision = "exact";
};

struct AdError
{
    int Code = 0;
    std::string Message;
};

} // namespace Monetization
