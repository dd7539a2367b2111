#pragma once
// The menu's share and rate buttons: two round buttons at the bottom-right corner, each with its
// counter under it, and the toast that a share leaves for a moment.

namespace Engine
{
class Transform;
}

namespace Monetization
{
class ShareService;
}

namespace Framework::UI
{

class UIShareLayout
{
public:
    static Monetization::ShareService& Build(Engine::Transform& menuWindow);
};

} // namespace Framework::UI
