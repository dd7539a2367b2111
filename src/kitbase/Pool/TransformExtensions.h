#pragma once
// Emptying a scene object of its children (UI lists that are rebuilt: chat, stickers, gifts).

namespace Engine
{
class Transform;
}

namespace Kitbase
{

class TransformExtensions
{
public:
    // Every direct child's scene object is destroyed at the end of the frame.
    static void DestroyChildren(Engine::Transform& parent);
    // Every direct child's scene object is destroyed now.
    static void DestroyChildrenImmediate(Engine::Transform& parent);
};

} // namespace Kitbase
