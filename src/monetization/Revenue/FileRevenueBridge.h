#pragma once
// The revenue bridge that stands in for an ad-revenue reporting SDK: it appends each impression's
// record as one JSON line to a file in the user's data folder (or, without a file, only counts it).

#include "monetization/Revenue/IRevenueBridge.h"

#include <filesystem>

namespace Monetization
{

class FileRevenueBridge final : public IRevenueBridge
{
public:
    explicit FileRevenueBridge(std::filesystem::path file = {}) : m_File(std::move(file)) {}

    // The key only proves the bridge was set up: it is never written anywhere.
    void Initialize(const std::string& appId, const std::string& appKey) override;
    bool IsInitialized() const override { return m_Initialized; }
    void Track(const RevenueRecord& record) override;

    const std::filesystem::path& File() const { return m_File; }
    int TrackedCount() const { return m_Tracked; }

private:
    std::filesystem::path m_File;
    bool m_Initialized = false;
    bool m_WriteFailed = false;
    int m_Tracked = 0;
};

} // namespace Monetization
