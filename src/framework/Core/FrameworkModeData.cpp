#include "framework/Core/FrameworkModeData.h"

#include "engine/resources/AssetLoadContext.h"

namespace Framework
{

void FrameworkModeData::Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    BaseModeData::Read(body, ctx);
    // Every bot is a character with a body, a mind and a navigation agent: a party, not a crowd.
    m_BotCount = ctx.Int(body, "botCount", 5, {0.0, static_cast<double>(MaxBotCount)});
    m_CountdownSeconds = ctx.Float(body, "countdownSeconds", 0.0f, {0.0, 10.0});
}

} // namespace Framework
