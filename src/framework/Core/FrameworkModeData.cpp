#include "framework/Core/FrameworkModeData.h"

#include "engine/resources/AssetLoadContext.h"

namespace Framework
{

void FrameworkModeData::Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    BaseModeData::Read(body, ctx);
    m_BotCount = ctx.Int(body, "botCount", 5);
    if (m_BotCount < 0)
    {
        ctx.Error(body, "botCount", "must not be negative");
    }
}

} // namespace Framework
