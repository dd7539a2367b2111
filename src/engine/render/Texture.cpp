/*
 * Keeps a picture's RGBA bytes and a version number that rises with changes, by which an uploader
 * can tell that its copy is stale. Ordinary textures hold width x height x 4 bytes, and the
 * constructors keep to that; a render target has a size but an empty array, which the pixel
 * methods check for before indexing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Clamps first so that out-of-range values cannot wrap around; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Sides are at least 1 and the picture starts opaque white. The array's size is computed from the
// clamped members, so they must stay declared before it.
Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)), m_Height(std::max(1, height)),
      m_Pixels(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4, 255)
{
}

// Data of the wrong length is dropped and the picture stays white, so the array still matches the
// size.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture(width, height)
{
    if (rgba.size() == m_Pixels.size())
    {
        m_Pixels = std::move(rgba);
    }
}

std::shared_ptr<Texture> Texture::Solid(const glm::vec4& colour)
{
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, colour);
    return texture;
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height)
{
    // Starts at 1 x 1 and sets the size afterwards, so no full pixel array is allocated for it.
    auto texture = std::make_shared<Texture>(1, 1);
    texture->m_Width = std::max(1, width);
    texture->m_Height = std::max(1, height);
    texture->m_Pixels.clear();
    texture->m_Pixels.shrink_to_fit();
    texture->m_Wrap = TextureWrap::Clamp;
    texture->m_RenderTarget = true;
    return texture;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const glm::vec4& a, const glm::vec4& b)
{
    auto texture = std::make_shared<Texture>(size, size);
    // Squares are at least one pixel: 64 pixels in 8 cells gives 8, and 3 pixels in 8 cells gives
    // 1.
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < texture->Height(); ++y)
    {
        for (int x = 0; x < texture->Width(); ++x)
        {
            texture->SetPixel(x, y, ((x / cell + y / cell) % 2 == 0) ? a : b);
        }
    }
    return texture;
}

void Texture::SetPixel(int x, int y, const glm::vec4& colour)
{
    // Writes outside the picture are ignored, whereas GetPixel clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || m_Pixels.empty())
    {
        return;
    }
    size_t index = (static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4;
    m_Pixels[index] = ToByte(colour.r);
    m_Pixels[index + 1] = ToByte(colour.g);
    m_Pixels[index + 2] = ToByte(colour.b);
    m_Pixels[index + 3] = ToByte(colour.a);
    ++m_Version;
}

glm::vec4 Texture::GetPixel(int x, int y) const
{
    if (m_Pixels.empty())
    {
        return glm::vec4(0.0f);
    }
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    size_t index = (static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(m_Pixels[index], m_Pixels[index + 1], m_Pixels[index + 2], m_Pixels[index + 3]) / 255.0f;
}

} // namespace Engine
