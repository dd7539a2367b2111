/*
 * Parses SVG text with librsvg and paints it through cairo into textures, made on demand and kept
 * per pixel size. Load goes through FromText, which hands out an image only once it has a handle
 * and a size above zero; the later divisions by that size rely on this. RasteriseHeight and
 * MakeSprite work out a pixel size and leave the painting to Rasterise. Callers asking for the
 * same size share one texture, so an edit to it shows for all of them.
 */
#include "engine/render/SvgImage.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <librsvg/rsvg.h>

namespace Engine
{

namespace
{

// Bounds the memory of one picture: 8192 x 8192 at 4 bytes a pixel is 256 MiB.
constexpr int MaxSide = 8192;

} // namespace

// Gives up the image's reference to the handle; textures already handed out are shared and live
// on.
SvgImage::~SvgImage()
{
    if (m_Handle)
    {
        g_object_unref(m_Handle);
    }
}

std::unique_ptr<SvgImage> SvgImage::Load(const std::filesystem::path& file, std::string& problem)
{
    std::string text;
    if (!JsonReader::ReadFile(file, text, problem))
    {
        return nullptr;
    }
    return FromText(text, problem);
}

std::unique_ptr<SvgImage> SvgImage::FromText(std::string_view svg, std::string& problem)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle)
    {
        std::string message = error ? error->message : "unknown error";
        // Trailing line breaks and spaces are cut so that the closing bracket follows the message
        // directly.
        while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
        {
            message.pop_back();
        }
        problem = "not a readable SVG (" + message + ")";
        if (error)
        {
            g_error_free(error);
        }
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. The image takes the handle at
    // once, so the early return below releases it too.
    std::unique_ptr<SvgImage> image(new SvgImage());
    image->m_Handle = handle;
    double width = 0.0;
    double height = 0.0;
    // Fails when the width and height cannot be turned into pixels on their own, as with
    // percentages; the view box then gives the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
    {
        gboolean hasWidth = FALSE;
        gboolean hasHeight = FALSE;
        gboolean hasViewBox = FALSE;
        RsvgLength w;
        RsvgLength h;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &box);
        if (hasViewBox)
        {
            width = box.width;
            height = box.height;
        }
    }
    // Written as a negated test so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0 && height > 0.0))
    {
        problem = "the SVG has no size (give the svg element a width and height or a viewBox)";
        return nullptr;
    }
    image->m_Size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    return image;
}

// Records the missing picture and still returns null, so a caller can go through several paths and
// report all the gaps together.
SvgImage* SvgImage::Require(const Resources& resources, std::string_view path, std::vector<std::string>& errors)
{
    SvgImage* image = resources.Load<SvgImage>(path);
    if (!image)
    {
        errors.push_back(std::string(path) + ".svg: missing");
    }
    return image;
}

std::shared_ptr<Texture> SvgImage::Rasterise(int width, int height)
{
    // Clamped before the key is made, so requests for 9000 and 8192 pixels find the same entry.
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    auto key = std::make_pair(width, height);
    auto found = m_Textures.find(key);
    if (found != m_Textures.end())
    {
        return found->second;
    }
    auto texture = std::make_shared<Texture>(width, height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    rsvg_handle_render_document(m_Handle, cairo, &viewport, &error);
    if (error)
    {
        g_error_free(error); // a part that fails to draw leaves the rest of the picture
    }
    cairo_destroy(cairo);
    // Pending drawing must reach the surface's memory before the pixels are read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB words; textures are straight RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by the stride in bytes and not by width x 4.
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t>& pixels = texture->EditPixels();
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            uint32_t argb = row[x];
            uint32_t a = argb >> 24;
            uint8_t* out = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with a stored 64 gives
            // (64 x 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by
            // zero.
            auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            out[0] = straight((argb >> 16) & 0xFF);
            out[1] = straight((argb >> 8) & 0xFF);
            out[2] = straight(argb & 0xFF);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    // The pixel pointer belongs to the surface, which therefore has to last until the copy is
    // done.
    cairo_surface_destroy(surface);
    texture->SetWrap(TextureWrap::Clamp);
    // Writing through EditPixels does not raise the version by itself.
    texture->MarkChanged();
    m_Textures.emplace(key, texture);
    return texture;
}

// A 200 x 100 picture at height 50 comes out 100 wide.
std::shared_ptr<Texture> SvgImage::RasteriseHeight(int height)
{
    int width = static_cast<int>(std::lround(static_cast<float>(height) * m_Size.x / m_Size.y));
    return Rasterise(width, height);
}

Sprite SvgImage::MakeSprite(float scale, const glm::vec4& border, float pixelsPerUnit)
{
    std::shared_ptr<Texture> texture = Rasterise(static_cast<int>(std::lround(m_Size.x * scale)),
                                                 static_cast<int>(std::lround(m_Size.y * scale)));
    // The scale really reached after rounding and clamping, taking the tighter axis as the fitted
    // picture does. A 100 x 50 picture at scale 2 gives 200 x 100 pixels, so a border of 10 units
    // becomes 20 pixels.
    float pixels = std::min(static_cast<float>(texture->Width()) / m_Size.x, static_cast<float>(texture->Height()) / m_Size.y);
    Sprite sprite(texture, pixelsPerUnit);
    sprite.SetBorder(border * pixels);
    return sprite;
}

} // namespace Engine
