#pragma once
// The ad-revenue reporting service as the orchestrator uses it: initialised once with the
// application's id and key, then handed one record per impression.

#include "monetization/Revenue/RevenueRecord.h"

#include <string>

namespace Monetization
{

class IRevenueBridge
{
public:
    virtual ~IRevenueBridge() = default;

    virtual void Initialize(const std::string& appId, const std::string& appKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Track(const RevenueRecord& record) = 0;
};

} // namespace Monetization
