/*
 * Keeps an install's identity across runs by reading it from a JSON record, or making it when
 * there is none to read. Start must come before Connect, and the customer user id must be set
 * before Connect to reach the file, since that is where the record is written.
 */
#include "monetization/Attribution/LocalAttribution.h"

#include "engine/core/Log.h"
#include "monetization/Platforms/UtcClock.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace Monetization
{
namespace
{
// An install id of its own, drawn apart from the game's seeded random source so that a seeded run
// plays the same whether or not this is its first start.
std::string NewInstallId()
{
    std::random_device device;
    std::ostringstream id;
    id << std::hex;
    for (int i = 0; i < 4; ++i)
    {
        // Each group holds 16 random bits without leading zeros, so 0x00af gives "af" and the id's
        // length varies.
        id << (device() & 0xffffu) << (i < 3 ? "-" : "");
    }
    return id.str();
}
} // namespace

void LocalAttribution::Connect()
{
    if (!m_Started)
    {
        Engine::Log::Error("[LocalAttribution] Connect called before the instance was started");
        return;
    }
    if (!ReadRecord())
    {
        m_InstallTime = UtcClock::Now();
        m_InstallId = NewInstallId();
    }
    // Written on every connect, not just the first, because the customer user id and the store may
    // have changed.
    WriteRecord();
    m_Connected = true;
}

bool LocalAttribution::ReadRecord()
{
    if (m_File.empty())
    {
        // With no file, an id made by an earlier Connect counts as the record, so connecting again
        // keeps it.
        return !m_InstallId.empty();
    }
    std::ifstream in(m_File);
    if (!in)
    {
        return false;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
    // test below.
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
    if (!record.is_object() || !record.contains("install_time") || !record["install_time"].is_string() ||
        !record.contains("install_id") || !record["install_id"].is_string())
    {
        Engine::Log::Warning("[LocalAttribution] " + Engine::Log::Excerpt(m_File.string(), 120) +
                             " is not an attribution record; starting a new one");
        return false;
    }
    // Taken over only after both fields were checked, so a bad record never leaves half of itself
    // behind.
    m_InstallTime = record["install_time"].get<std::string>();
    m_InstallId = record["install_id"].get<std::string>();
    return true;
}

void LocalAttribution::WriteRecord() const
{
    if (m_File.empty())
    {
        return;
    }
    const nlohmann::json record = {{"install_time", m_InstallTime},
                                   {"install_id", m_InstallId},
                                   {"customer_user_id", m_CustomerUserId},
                                   {"store", m_Store == AppStoreType::GooglePlay ? "google_play" : "unknown"}};
    std::ofstream out(m_File, std::ios::trunc);
    out << record.dump(2) << "\n";
    // A file that couldn't be opened shows up here too; the ids then last for this run and Connect
    // still succeeds.
    if (!out)
    {
        Engine::Log::Warning("[LocalAttribution] Couldn't write " + Engine::Log::Excerpt(m_File.string(), 120));
    }
}

} // namespace Monetization
