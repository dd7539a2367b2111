#pragma once
// The attribution service that stands in for an install-attribution SDK: it remembers, in a small
// file in the user's data folder, when the game was first started and an install id of its own,
// with the customer user id the game sets. Without a file it keeps them for the run only.

#include "monetization/Attribution/IAttributionPlatform.h"

#include <filesystem>
#include <string>

namespace Monetization
{

class LocalAttribution final : public IAttributionPlatform
{
public:
    explicit LocalAttribution(std::filesystem::path file = {}) : m_File(std::move(file)) {}

    void Start(const std::string& apiKey) override { (void)apiKey; m_Started = true; }
    void SetAppStoreType(AppStoreType store) override { m_Store = store; }
    void SetCustomerUserId(const std::string& userId) override { m_CustomerUserId = userId; }
    std::string CustomerUserId() const override { return m_CustomerUserId; }
    // Reads the record, making it on the first run, and writes the customer user id into it.
    void Connect() override;
    bool IsConnected() const override { return m_Connected; }

    // "2026-12-25T12:00:00Z": when this install first connected.
    const std::string& InstallTime() const { return m_InstallTime; }
    const std::string& InstallId() const { return m_InstallId; }

private:
    bool ReadRecord();
    void WriteRecord() const;

    std::filesystem::path m_File;
    std::string m_CustomerUserId;
    std::string m_InstallTime;
    std::string m_InstallId;
    AppStoreType m_Store = AppStoreType::GooglePlay;
    bool m_Started = false;
    bool m_Connected = false;
};

} // namespace Monetization
