/*
 * Reads a sticker from JSON, checking it before anything is built, and makes its picture on first
 * request. Load returns null after any error; Picture keeps its result, found or not, for later
 * calls.
 */
#include "framework/Chatting/ChatSticker.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgImage.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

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
    // Stops here when a field is missing or malformed, since the checks below need real values.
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
    // The two checks above report without returning, so one load can name both faults; Ok is
    // therefore asked again.
    return ctx.Ok() ? std::make_unique<ChatSticker>(label, colour) : nullptr;
}

const std::shared_ptr<Engine::Sprite>& ChatSticker::Picture() const
{
    if (!m_PictureLooked)
    {
        // Set before the load, so a missing picture is looked up once and not at every call.
        m_PictureLooked = true;
        const std::string path = std::string(PictureDirectory) + "/" + Name();
        if (Engine::SvgImage* image = Engine::Runtime::Current().GetResources().Load<Engine::SvgImage>(path))
        {
            // Twice the view box: sharp both in a bubble up close and on the chat's buttons.
            constexpr float Scale = 2.0f;
            const float pixels = image->Size().x * Scale;
            // The last argument is pixels per world unit: a 64-wide view box gives 128 pixels, and
            // 128 / 0.8 = 160 per unit makes it 0.8 wide.
            m_Picture = std::make_shared<Engine::Sprite>(image->MakeSprite(Scale, glm::vec4(0.0f), pixels / PictureSize));
        }
    }
    return m_Picture;
}

} // namespace Framework::Chatting
