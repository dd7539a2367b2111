#pragma once
// An RGBA picture in memory (8 bits per channel, first row at the top) for materials, sprites, the
// font atlas and the HUD. Pictures are made in code; the backend uploads them when they change.

#include "engine/render/GpuSlot.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace Engine
{

enum class TextureFilter
{
    Linear,
    Nearest,
};

enum class TextureWrap
{
    Repeat,
    Clamp,
};

class Texture
{
public:
    Texture(int width, int height);
    Texture(int width, int height, std::vector<uint8_t> rgba);

    static std::shared_ptr<Texture> Solid(const glm::vec4& colour);
    // A checkerboard of cells x cells squares, for placeholder surfaces.
    static std::shared_ptr<Texture> Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b);
    // A picture a camera draws into (Camera::SetTargetTexture): it lives on the GPU only, so it has
    // no pixels in memory and headless it stays empty. Clamped, so its edges do not bleed.
    static std::shared_ptr<Texture> RenderTarget(int width, int height);
    bool IsRenderTarget() const { return m_RenderTarget; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<uint8_t>& Pixels() const { return m_Pixels; }
    // Write access; call MarkChanged afterwards so the backend uploads again.
    std::vector<uint8_t>& EditPixels() { return m_Pixels; }
    void MarkChanged() { ++m_Version; }
    void SetPixel(int x, int y, const glm::vec4& colour);
    glm::vec4 GetPixel(int x, int y) const;

    TextureFilter Filter() const { return m_Filter; }
    void SetFilter(TextureFilter filter) { m_Filter = filter; ++m_Version; }
    TextureWrap Wrap() const { return m_Wrap; }
    void SetWrap(TextureWrap wrap) { m_Wrap = wrap; ++m_Version; }

    uint64_t Version() const { return m_Version; }
    GpuSlot& Gpu() const { return m_Gpu; }

private:
    int m_Width;
    int m_Height;
    std::vector<uint8_t> m_Pixels;
    TextureFilter m_Filter = TextureFilter::Linear;
    TextureWrap m_Wrap = TextureWrap::Repeat;
    uint64_t m_Version = 1;
    bool m_RenderTarget = false;
    mutable GpuSlot m_Gpu;
};

} // namespace Engine
