#pragma once
// The chain of fonts text is drawn with (Noto for each script, through fontconfig), with the glyph
// atlas and line breaker all layouts share. A character takes the first font that has it; one no
// font has draws the first font's missing-glyph box, reported once per script.

#include "engine/resources/Asset.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace Engine
{

class FontLibrary : public Asset
{
public:
    static constexpr const char* DefaultPath = "Fonts/Library";

    // Font families in the order they are tried (fontconfig names). A family fontconfig does not
    // have is left out of the chain with one log line.
    explicit FontLibrary(const std::vector<std::string>& families);
    ~FontLibrary() override;

    // Latin, Cyrillic and Greek; Arabic; Hebrew; Devanagari; Thai; Japanese, Korean, Chinese.
    static const std::vector<std::string>& DefaultFamilies();
    // The current runtime's library, registered under DefaultPath on first use.
    static FontLibrary& Default();

    size_t FaceCount() const { return m_Faces.size(); }
    const std::string& Family(size_t face) const { return m_Faces[face].Family; }
    const std::string& File(size_t face) const { return m_Faces[face].File; }
    bool HasBoldFace(size_t face) const { return m_Faces[face].BoldFt != nullptr; }

    // The first face with a glyph for the character, or -1.
    int FaceFor(char32_t character);
    bool Covers(size_t face, char32_t character) const;
    // The shaping font of a face (its bold face when bold and installed).
    hb_font_t* ShapingFont(size_t face, bool bold) const;
    // Ascent and descent (both positive) at pixelSize.
    float Ascent(size_t face, float pixelSize) const;
    float Descent(size_t face, float pixelSize) const;

    // The glyph's picture at a device pixel size, rasterised on first use.
    const AtlasGlyph& Picture(size_t face, uint32_t glyph, int pixelSize, bool bold);
    GlyphAtlas& Atlas() { return m_Atlas; }
    LineBreaker& Breaker() { return m_Breaker; }

    // Logs that a script has no font, once per script for the library's life.
    void ReportMissing(uint32_t script, char32_t example);

private:
    struct Face
    {
        std::string Family;
        std::string File;
        FT_FaceRec_* Ft = nullptr;
        FT_FaceRec_* BoldFt = nullptr;
        hb_font_t* Hb = nullptr;
        hb_font_t* BoldHb = nullptr;
        float Ascender = 0.8f; // in ems
        float Descender = 0.2f;
    };

    bool Open(const std::string& family, Face& face);

    FT_LibraryRec_* m_Ft = nullptr;
    std::vector<Face> m_Faces;
    GlyphAtlas m_Atlas;
    LineBreaker m_Breaker;
    std::unordered_map<uint64_t, AtlasGlyph> m_Pictures;
    std::unordered_map<char32_t, int> m_FaceOf;
    std::unordered_set<uint32_t> m_Reported;
};

} // namespace Engine
