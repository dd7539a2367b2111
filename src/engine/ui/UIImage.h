#pragma once
// A picture (a sprite, a texture or a plain colour) filling its rectangle: stretched, nine-sliced
// (corners kept at their size, edges and middle stretched) or filled part way for bars, draining
// timers and radial cooldowns.

#include "engine/ui/UIGraphic.h"

#include <memory>

namespace Engine
{

class Sprite;
class Texture;

class UIImage : public UIGraphic
{
public:
    enum class ImageType
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal, // origin 0: from the left, 1: from the right
        Vertical,   // origin 0: from the bottom, 1: from the top
        Radial360,  // origin 0: from the top, turning clockwise unless told otherwise
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // A whole texture instead of a sprite.
    void SetTexture(std::shared_ptr<Texture> texture) { m_Texture = std::move(texture); }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    // Nine-slice borders in the picture's pixels: left, bottom, right, top. Drawn at the same number
    // of reference units, shrunk together when the rectangle is smaller than two borders.
    const glm::vec4& Border() const { return m_Border; }
    void SetBorder(const glm::vec4& border) { m_Border = border; }

    FillMethod Fill() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    // 0 to 1 (clamped).
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    // Keeps the picture's proportions inside the rectangle (simple and filled images).
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

    glm::vec2 PreferredSize(float maxWidth) override;
    void Draw(UIPainter& painter, const glm::vec4& rect) override;

private:
    const Texture* DrawnTexture(glm::vec4& uvRect) const;
    glm::vec2 PictureSize() const;
    void DrawSliced(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv);
    void DrawFilled(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv);
    void DrawRadial(UIPainter& painter, const glm::vec4& rect, const Texture* texture, const glm::vec4& uv);

    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Texture> m_Texture;
    ImageType m_Type = ImageType::Simple;
    glm::vec4 m_Border{0.0f};
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

} // namespace Engine
