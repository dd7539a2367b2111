#pragma once
// One skin of the catalogue ("Skins/<Name>"): its price, place in the shop, icon and the template of
// the model. Ownership and the player's choice live only in the store, read afresh on every ask.

#include "controller/Character/Skins/SkinTemplate.h"
#include "engine/resources/Asset.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class AssetLoadContext;
class Sprite;
} // namespace Engine

namespace Framework::Skins
{

class SkinData : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "SkinData";
    static constexpr const char* Folder = "Skins/";
    static constexpr const char* BoughtKeyPrefix = "IsBuyed_";

    SkinData(int32_t price, int32_t sortIndex, ::SkinTemplate skinTemplate)
        : m_SkinTemplate(std::move(skinTemplate)), m_Price(price), m_SortIndex(sortIndex)
    {
    }

    const ::SkinTemplate& SkinTemplate() const { return m_SkinTemplate; }
    // 0 or less: free.
    int32_t Price() const { return m_Price; }
    int32_t SortIndex() const { return m_SortIndex; }
    const std::shared_ptr<Engine::Sprite>& Icon() const { return m_Icon; }
    // In memory only: icons are drawn from the model when a window exists.
    void SetIcon(std::shared_ptr<Engine::Sprite> icon) { m_Icon = std::move(icon); }

    // Free skins count as bought without any stored key.
    bool IsBuyed() const;
    // Stores the flag; no coins move and the price is not consulted.
    void SetIsBuyed(bool bought);
    bool IsSelected() const;
    void Buy() { SetIsBuyed(true); }
    void Select();

    // Builds the asset from a content file of type "SkinData"; its name is the file's.
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    ::SkinTemplate m_SkinTemplate;
    int32_t m_Price = 0;
    int32_t m_SortIndex = 0;
    std::shared_ptr<Engine::Sprite> m_Icon;
};

} // namespace Framework::Skins
