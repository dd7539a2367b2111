#pragma once
// A sticker players and bots can post in the chat, found under "ChatStickers/" by its asset name
// (":Laugh:" posts "ChatStickers/Laugh"), drawn with its picture "UI/Stickers/<name>"; without one
// it is shown as its short label.

#include "engine/resources/Asset.h"

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine
{
class AssetLoadContext;
class Sprite;
} // namespace Engine

namespace Framework::Chatting
{

class ChatSticker : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "ChatSticker";
    static constexpr size_t MaxLabelBytes = 16;
    static constexpr const char* PictureDirectory = "UI/Stickers";

    ChatSticker() = default;
    ChatSticker(std::string label, const glm::vec3& colour) : m_Label(std::move(label)), m_Colour(colour) {}

    const std::string& Label() const { return m_Label; }
    // Red, green and blue in 0..1.
    const glm::vec3& Colour() const { return m_Colour; }
    // The picture, made once, about PictureSize world units wide; none when the content lacks it.
    const std::shared_ptr<Engine::Sprite>& Picture() const;
    static constexpr float PictureSize = 0.8f;

    // Builds the asset from a content file of type "ChatSticker"; its "name" must be the file's.
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::string m_Label;
    glm::vec3 m_Colour{1.0f};
    mutable std::shared_ptr<Engine::Sprite> m_Picture;
    mutable bool m_PictureLooked = false;
};

} // namespace Framework::Chatting
