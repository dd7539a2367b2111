#pragma once
// A sticker players and bots can post in the chat, found under "ChatStickers/" by its asset name
// (":Laugh:" posts "ChatStickers/Laugh"). Until its picture exists it is drawn as a short label on a
// coloured tile.

#include "engine/resources/Asset.h"

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Chatting
{

class ChatSticker : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "ChatSticker";
    static constexpr size_t MaxLabelBytes = 16;

    ChatSticker() = default;
    ChatSticker(std::string label, const glm::vec3& colour) : m_Label(std::move(label)), m_Colour(colour) {}

    const std::string& Label() const { return m_Label; }
    // Red, green and blue in 0..1.
    const glm::vec3& Colour() const { return m_Colour; }

    // Builds the asset from a content file of type "ChatSticker"; its "name" must be the file's.
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::string m_Label;
    glm::vec3 m_Colour{1.0f};
};

} // namespace Framework::Chatting
