#pragma once
// The screens that cover everything for a while: the load screen (the map's title and a filling
// bar) and the no-connection popup (on its own canvas above all others).

namespace Engine
{
class Transform;
}

namespace Framework::Maps
{
class LoadScreen;
}

namespace Framework::UI
{

class NoConnectionPopup;

class UIOverlayLayout
{
public:
    static Maps::LoadScreen& BuildLoadScreen(Engine::Transform& root);
    // A root of its own that survives scene changes, with the popup under it.
    static NoConnectionPopup& BuildNoConnectionPopup();
};

} // namespace Framework::UI
