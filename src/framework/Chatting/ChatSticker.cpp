#include "framework/Chatting/ChatSticker.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Framework::Chatting
{

std::unique_ptr<Engine::Asset> ChatSticker::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "name", "label", "colour"});
    const std::string name = ctx.RequiredString(body, "name");
    const std::string label = ctx.RequiredString(body, "label");
    const glm::vec3 colour = ctx.RequiredVec3(body, "colour", {0.0, 1.0});
    if (!ctx.Ok())
    {
        return nullptr;
    }
    // The sticker code is the asset's name; a "name" that differs would post a code nothing finds.
    const std::string fileName = std::filesystem::path(ctx.File()).stem().string();
    if (name != fileName)
    {
        ctx.Error(body, "name",
                  "\"" + Engine::Log::Excerpt(name) + "\" differs from the file's name \"" + fileName + "\"");
    }
    if (label.empty() || label.size() > MaxLabelBytes)
    {
        ctx.Error(body, "label", "expected 1 to " + std::to_string(MaxLabelBytes) + " bytes of text");
    }
    return ctx.Ok() ? std::make_unique<ChatSticker>(label, colour) : nullptr;
}

} // namespace Framework::Chatting
