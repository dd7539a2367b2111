#pragma once
// The GLSL 3.30 programs of the OpenGL backend: lit surfaces (with the lava look), shadow depth,
// the sky gradient, and flat textured quads for sprites, text, lines and the HUD.

namespace Engine
{

class GlShaderSources
{
public:
    static const char* SurfaceVertex();
    static const char* SurfaceFragment();
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    static const char* SkyVertex();
    static const char* SkyFragment();
    static const char* QuadVertex();
    static const char* QuadFragment();
};

} // namespace Engine
