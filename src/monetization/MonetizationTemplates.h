#pragma once
// The monetization objects as templates in the resources under "Templates/", for the initializer
// to create: the orchestrator and the identifiers holder.

namespace Engine
{
class Resources;
}

namespace Monetization
{

class MonetizationTemplates
{
public:
    static constexpr const char* MonetizationManager = "Templates/MonetizationManager";
    static constexpr const char* Keys = "Templates/keys";

    static void Register(Engine::Resources& resources);
};

} // namespace Monetization
