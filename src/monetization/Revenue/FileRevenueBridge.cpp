/*
 * Turns each impression's revenue record into one JSON line at the end of a file. Records are
 * accepted only after Initialize; one that comes earlier is logged and dropped. The tally goes up
 * before the file is touched, so it also covers records that could not be written.
 */
#include "monetization/Revenue/FileRevenueBridge.h"

#include "engine/core/Log.h"
#include "monetization/Platforms/UtcClock.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Monetization
{

void FileRevenueBridge::Initialize(const std::string& appId, const std::string& appKey)
{
    (void)appId;
    (void)appKey;
    m_Initialized = true;
}

void FileRevenueBridge::Track(const RevenueRecord& record)
{
    if (!m_Initialized)
    {
        Engine::Log::Error("[RevenueBridge] A revenue record came before the bridge was initialised; dropped");
        return;
    }
    ++m_Tracked;
    // An empty path means counting only: the record is in the tally, but no line is built.
    if (m_File.empty())
    {
        return;
    }
    const AdInfo& impression = record.Impression;
    // The ad unit stays out: it is a deployment setting, and the record does not need it.
    const nlohmann::json line = {{"time", UtcClock::Now()},
                                 {"attribution_platform", record.AttributionPlatform},
                                 {"user_id", record.AttributionUserId},
                                 {"ad_format", impression.Format},
                                 {"network", impression.NetworkName},
                                 {"placement", impression.Placement},
                                 {"creative", impression.CreativeIdentifier},
                                 {"revenue", impression.Revenue},
                                 {"currency", impression.Currency},
                                 {"precision", impression.RevenuePrecision}};
    // Opened in append mode for each record, so earlier lines stay and the file is closed again on
    // return.
    std::ofstream out(m_File, std::ios::app);
    out << line.dump() << "\n";
    // Without the flush, buffered text might fail only when the stream closes, after the check
    // below.
    out.flush();
    if (!out && !m_WriteFailed)
    {
        // Once: a full disk must not fill the log too.
        m_WriteFailed = true;
        Engine::Log::Error("[RevenueBridge] Couldn't append revenue records to " +
                           Engine::Log::Excerpt(m_File.string(), 120));
    }
}

} // namespace Monetization
