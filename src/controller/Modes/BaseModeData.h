#pragma once
// The data of one kind of match: its index, the template that carries its mode component, an icon.
// Loaded from the content folder "Modes/".

#include "engine/resources/Asset.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine
{
class AssetLoadContext;
class Template;
} // namespace Engine

class BaseModeData : public Engine::Asset
{
public:
    uint8_t Index() const { return m_Index; }
    // The template named by the data, looked up in the resources; nullptr when it is not registered.
    const Engine::Template* ModeTemplate() const;
    const std::string& ModeTemplatePath() const { return m_ModeTemplate; }
    const std::string& Sprite() const { return m_Sprite; }

    void SetIndex(uint8_t index) { m_Index = index; }
    void SetModeTemplatePath(std::string path) { m_ModeTemplate = std::move(path); }

    // The first mode data under "Modes/" whose index is index, or nullptr.
    static BaseModeData* LoadMode(uint8_t index);

protected:
    // Reads the fields every mode data has; problems go to ctx.
    void Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    uint8_t m_Index = 0;
    std::string m_ModeTemplate;
    std::string m_Sprite;
};
