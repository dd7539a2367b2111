/*
 * Turns a picture and a rectangle into textured quads. Draw picks the texture and its uv
 * rectangle, optionally fits the rectangle to the picture's proportions, then draws it whole or
 * hands it to DrawSliced or DrawFilled, which passes radial fills on to DrawRadial. Rectangles are
 * x, y, width, height with y growing up, while v grows down the picture, so each path flips the
 * vertical axis when it works out uvs.
 */
#include "engine/ui/UIImage.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Maps a point in the rectangle to the matching place in the uv rectangle. A side of zero length
// maps to fraction 0 rather than dividing by zero.
glm::vec2 UvAt(const glm::vec4& rect, const glm::vec4& uv, const glm::vec2& point)
{
    float fx = rect.z > 0.0f ? (point.x - rect.x) / rect.z : 0.0f;
    float fy = rect.w > 0.0f ? (point.y - rect.y) / rect.w : 0.0f;
    // v = 0 is the picture's top row; y grows up.
    return glm::vec2(uv.x + fx * uv.z, uv.y + (1.0f - fy) * uv.w);
}

} // namespace

void UIImage::SetFillAmount(float amount)
{
    // Clamping here keeps partial rectangles inside the full one and a radial sweep within one
    // turn.
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// A sprite that has a texture wins over m_Texture and limits the uvs to its own part of it. The
// result may be null when neither is set, and uvRect is then still the full 0 to 1 range.
const Texture* UIImage::DrawnTexture(glm::vec4& uvRect) const
{
    if (m_Sprite && m_Sprite->GetTexture())
    {
        glm::vec2 low = m_Sprite->UvMin();
        glm::vec2 high = m_Sprite->UvMax();
        uvRect = glm::vec4(low, high - low);
        return m_Sprite->GetTexture().get();
    }
    uvRect = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return m_Texture.get();
}

glm::vec2 UIImage::PictureSize() const
{
    if (m_Sprite)
    {
        return glm::vec2(m_Sprite->Rect().z, m_Sprite->Rect().w);
    }
    if (m_Texture)
    {
        return glm::vec2(static_cast<float>(m_Texture->Width()), static_cast<float>(m_Texture->Height()));
    }
    return glm::vec2(0.0f);
}

glm::vec2 UIImage::PreferredSize(float)
{
    return PictureSize();
}

void UIImage::Draw(UIPainter& painter, const glm::vec4& rectIn)
{
    glm::vec4 uv;
    const Texture* texture = DrawnTexture(uv);
    glm::vec4 colour = DrawColour();
    glm::vec4 rect = rectIn;
    glm::vec2 picture = PictureSize();
    // Sliced images are left out because their borders already absorb the stretching, and an image
    // without a picture has no proportions to keep.
    if (m_PreserveAspect && m_Type != ImageType::Sliced && picture.x > 0.0f && picture.y > 0.0f)
    {
        // The smaller scale fits both sides and the rest is split evenly: a 200 by 100 picture in
        // a 100 by 100 rectangle gets scale 0.5, becomes 100 by 50 and moves up by 25.
        float scale = std::min(rect.z / picture.x, rect.w / picture.y);
        glm::vec2 size = picture * scale;
        rect = glm::vec4(rect.x + (rect.z - size.x) * 0.5f, rect.y + (rect.w - size.y) * 0.5f, size);
    }
    switch (m_Type)
    {
    case ImageType::Simple:
        painter.Rect(rect, colour, texture, uv);
        break;
    case ImageType::Sliced:
        DrawSliced(painter, rect, texture, uv);
        break;
    case ImageType::Filled:
        DrawFilled(painter, rect, texture, uv);
        break;
    }
}

// Cuts the rectangle and the picture by four lines each way and draws the nine cells between them.
// Only the middle column and row take up the stretching.
void UIImage::DrawSliced(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv)
{
    // At least one pixel a side, since the border uvs divide by this even when there is no
    // picture.
    glm::vec2 picture = glm::max(PictureSize(), glm::vec2(1.0f));
    float left = m_Border.x;
    float bottom = m_Border.y;
    float right = m_Border.z;
    float top = m_Border.w;
    // Borders wider than the rectangle shrink together, so the corners never overlap.
    if (left + right > rect.z && left + right > 0.0f)
    {
        // With borders of 30 and 30 in a width of 40, k is 2/3 and both become 20, which leaves no
        // middle column.
        float k = rect.z / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.w && bottom + top > 0.0f)
    {
        float k = rect.w / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.z - right, rect.x + rect.z};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.w - top, rect.y + rect.w};
    // The uvs use the full m_Border rather than the shrunk sizes, so a shrunk corner still shows
    // its whole piece of the picture, only smaller.
    const float us[4] = {uv.x, uv.x + m_Border.x / picture.x * uv.z, uv.x + uv.z - m_Border.z / picture.x * uv.z,
                         uv.x + uv.z};
    // v runs down the picture: the bottom border is at the end.
    const float vs[4] = {uv.y + uv.w, uv.y + uv.w - m_Border.y / picture.y * uv.w, uv.y + m_Border.w / picture.y * uv.w,
                         uv.y};
    glm::vec4 colour = DrawColour();
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // Cells without area are skipped, such as the edges of a zero border or a middle
            // squeezed out by shrunk borders.
            if (xs[column + 1] - xs[column] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f)
            {
                continue;
            }
            const glm::vec2 corners[4] = {{xs[column], ys[row]},
                                          {xs[column + 1], ys[row]},
                                          {xs[column + 1], ys[row + 1]},
                                          {xs[column], ys[row + 1]}};
            const glm::vec2 uvs[4] = {{us[column], vs[row]},
                                      {us[column + 1], vs[row]},
                                      {us[column + 1], vs[row + 1]},
                                      {us[column], vs[row + 1]}};
            painter.Quad(corners, uvs, colour, texture);
        }
    }
}

// Crops instead of squeezing: the drawn part and its uvs are cut by the same fraction, so the
// picture stays in place as the bar empties.
void UIImage::DrawFilled(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv)
{
    if (m_FillAmount <= 0.0f)
    {
        return;
    }
    if (m_FillMethod == FillMethod::Radial360)
    {
        DrawRadial(painter, rect, texture, uv);
        return;
    }
    glm::vec4 part = rect;
    if (m_FillMethod == FillMethod::Horizontal)
    {
        part.z = rect.z * m_FillAmount;
        if (m_FillOrigin == 1)
        {
            part.x = rect.x + rect.z - part.z;
        }
    }
    else
    {
        part.w = rect.w * m_FillAmount;
        // Origin 1 keeps the top edge fixed: a height of 100 filled to 0.25 draws the part from 75
        // to 100, with the top quarter of the picture.
        if (m_FillOrigin == 1)
        {
            part.y = rect.y + rect.w - part.w;
        }
    }
    // The uv rectangle starts at the part's top left corner, because v is smallest at the top.
    glm::vec2 low = UvAt(rect, uv, glm::vec2(part.x, part.y + part.w));
    glm::vec2 high = UvAt(rect, uv, glm::vec2(part.x + part.z, part.y));
    painter.Rect(part, DrawColour(), texture, glm::vec4(low, high - low));
}

// Draws the sweep as a fan of triangles around the centre, each reaching out to the rectangle's
// edge.
void UIImage::DrawRadial(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv)
{
    glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    glm::vec2 half(rect.z * 0.5f, rect.w * 0.5f);
    // Angles in degrees, counter-clockwise from the right; origins 0..3 start at the top, right,
    // bottom and left.
    static constexpr float OriginAngles[4] = {90.0f, 0.0f, 270.0f, 180.0f};
    float start = OriginAngles[std::clamp(m_FillOrigin, 0, 3)];
    // Clockwise is negative because angles grow counter-clockwise. A quarter fill from the top
    // starts at 90 and sweeps -90, drawn as 90 to 45 and then 45 to 0.
    float sweep = 360.0f * m_FillAmount * (m_FillClockwise ? -1.0f : 1.0f);
    auto boundary = [&](float degrees) {
        float radians = glm::radians(degrees);
        glm::vec2 direction(std::cos(radians), std::sin(radians));
        // Out to the square's edge, then stretched to the rectangle.
        direction /= std::max(std::abs(direction.x), std::abs(direction.y));
        return centre + direction * half;
    };
    glm::vec4 colour = DrawColour();
    glm::vec2 centreUv = UvAt(rect, uv, centre);
    float done = 0.0f;
    float total = std::abs(sweep);
    float sign = sweep < 0.0f ? -1.0f : 1.0f;
    // The small margin stops rounding from adding a last sliver.
    while (done < total - 1e-4f)
    {
        float angle = start + sign * done;
        // Pieces end on the eighths, so the rectangle's corners are kept.
        float next = sign > 0.0f ? std::ceil(angle / 45.0f + 1e-4f) * 45.0f : std::floor(angle / 45.0f - 1e-4f) * 45.0f;
        float step = std::min(std::abs(next - angle), total - done);
        glm::vec2 from = boundary(angle);
        glm::vec2 to = boundary(angle + sign * step);
        if (sign < 0.0f)
        {
            // Counter-clockwise corners either way.
            std::swap(from, to);
        }
        // Quad takes four corners, so the last is repeated to make a triangle.
        const glm::vec2 corners[4] = {centre, from, to, to};
        const glm::vec2 uvs[4] = {centreUv, UvAt(rect, uv, from), UvAt(rect, uv, to), UvAt(rect, uv, to)};
        painter.Quad(corners, uvs, colour, texture);
        done += step;
    }
}

} // namespace Engine
