/*
 * Builds a chain of font faces from family names and serves it to text layout: which face has a
 * character, the HarfBuzz font to shape with, and the rasterised picture of a glyph. Fontconfig
 * finds each file, which is then opened twice, by FreeType for drawing and by HarfBuzz for
 * shaping. The faces are fixed once the constructor ends, so face indices and the cached answers
 * of FaceFor and Picture hold for the library's life. With no usable font the chain is empty, and
 * FaceFor gives -1 for every character.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>
#include <strings.h>

namespace Engine
{

namespace
{

struct FontFile
{
    std::string Path;
    int Index = 0;
    int Weight = FC_WEIGHT_REGULAR;
};

// The file fontconfig has for exactly this family (no substitute) at a weight.
bool FindFamily(const std::string& family, int weight, FontFile& out)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFontMatch returns the nearest font even when the family is not installed, hence the
    // comparison of names below.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
    {
        return false;
    }
    bool same = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance one per language, so each is tried.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
        {
            same = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    if (same && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    {
        // Copied, because the string belongs to match, which is destroyed below.
        out.Path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &out.Index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &out.Weight);
    }
    else
    {
        same = false;
    }
    FcPatternDestroy(match);
    return same;
}

// Each HarfBuzz object holds a reference to the one it was made from, so after the two destroy
// calls the returned font alone keeps face and blob alive. The caller must destroy it.
hb_font_t* ShapingFontFor(const FontFile& file)
{
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.Path.c_str());
    if (!blob)
    {
        return nullptr;
    }
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(file.Index));
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    return font;
}

// Packs the glyph into bits 0 to 31, the size into 32 to 54, bold into 55 and the face from 56 up.
// Face 1, glyph 5 at 16 pixels, not bold, gives 0x0100001000000005. Only eight bits are left for
// the face, so keys stay distinct for up to 256 faces.
uint64_t PictureKey(size_t face, uint32_t glyph, int pixelSize, bool bold)
{
    return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(bold ? 1 : 0) << 55) |
           (static_cast<uint64_t>(pixelSize & 0x7FFFFF) << 32) | glyph;
}

} // namespace

const std::vector<std::string>& FontLibrary::DefaultFamilies()
{
    // The order is the priority: a Han character found in all three CJK families is drawn with the
    // JP face, as FaceFor stops at the first hit.
    static const std::vector<std::string> families = {
        "Noto Sans",        "Noto Sans Arabic", "Noto Sans Hebrew",  "Noto Sans Devanagari",
        "Noto Sans Thai",   "Noto Sans CJK JP", "Noto Sans CJK KR",  "Noto Sans CJK SC",
        "DejaVu Sans",
    };
    return families;
}

FontLibrary& FontLibrary::Default()
{
    Resources& resources = Runtime::Current().GetResources();
    if (FontLibrary* library = resources.Load<FontLibrary>(DefaultPath))
    {
        return *library;
    }
    auto library = std::make_unique<FontLibrary>(DefaultFamilies());
    // Taken before the pointer is moved into Resources, which leaves library empty.
    FontLibrary& result = *library;
    resources.Register(DefaultPath, std::move(library));
    return result;
}

FontLibrary::FontLibrary(const std::vector<std::string>& families)
{
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0)
    {
        Log::Warning("Text: FreeType did not start; drawing text as blocks");
        return;
    }
    // Set only on success; the destructor relies on null meaning there is nothing to shut down.
    m_Ft = ft;
    std::string missing;
    for (const std::string& family : families)
    {
        Face face;
        if (Open(family, face))
        {
            m_Faces.push_back(std::move(face));
        }
        else
        {
            missing += (missing.empty() ? "" : ", ") + family;
        }
    }
    if (!missing.empty())
    {
        Log::Warning("Text: fonts not installed: " + missing + " (install fonts-noto-core and fonts-noto-cjk)");
    }
    if (m_Faces.empty())
    {
        Log::Warning("Text: no font found; drawing text as blocks");
    }
}

FontLibrary::~FontLibrary()
{
    // Face has no destructor, so its handles are released here. The faces must go before
    // FT_Done_FreeType, which destroys any still open and would leave later FT_Done_Face calls
    // with dead handles.
    for (Face& face : m_Faces)
    {
        hb_font_destroy(face.Hb);
        if (face.BoldHb)
        {
            hb_font_destroy(face.BoldHb);
        }
        FT_Done_Face(face.Ft);
        if (face.BoldFt)
        {
            FT_Done_Face(face.BoldFt);
        }
    }
    if (m_Ft)
    {
        FT_Done_FreeType(m_Ft);
    }
}

// Fills face only once both the FreeType and the HarfBuzz side have opened, so a false return
// leaves no handles in it to release. A missing bold face is no failure.
bool FontLibrary::Open(const std::string& family, Face& face)
{
    FontFile regular;
    if (!FindFamily(family, FC_WEIGHT_REGULAR, regular))
    {
        return false;
    }
    FT_Face ft = nullptr;
    if (FT_New_Face(m_Ft, regular.Path.c_str(), regular.Index, &ft) != 0)
    {
        return false;
    }
    hb_font_t* hb = ShapingFontFor(regular);
    if (!hb)
    {
        FT_Done_Face(ft);
        return false;
    }
    face.Family = family;
    face.File = regular.Path;
    face.Ft = ft;
    face.Hb = hb;
    // Metrics are kept in ems so one value serves every size: an ascender of 1069 in a 1000-unit
    // font becomes 1.069. FreeType's descender is normally negative and is flipped to a positive
    // depth.
    float em = static_cast<float>(ft->units_per_EM > 0 ? ft->units_per_EM : 1000);
    face.Ascender = static_cast<float>(ft->ascender) / em;
    face.Descender = static_cast<float>(-ft->descender) / em;

    FontFile bold;
    // Asked for bold, fontconfig may answer with the regular font. Too light a weight, or the same
    // file and index, means there is no separate bold face.
    if (FindFamily(family, FC_WEIGHT_BOLD, bold) && bold.Weight >= FC_WEIGHT_DEMIBOLD &&
        (bold.Path != regular.Path || bold.Index != regular.Index))
    {
        FT_Face boldFt = nullptr;
        hb_font_t* boldHb = nullptr;
        // Both handles are kept or neither, so ShapingFont and Picture always agree on whether a
        // bold face exists.
        if (FT_New_Face(m_Ft, bold.Path.c_str(), bold.Index, &boldFt) == 0 && (boldHb = ShapingFontFor(bold)))
        {
            face.BoldFt = boldFt;
            face.BoldHb = boldHb;
        }
        else if (boldFt)
        {
            FT_Done_Face(boldFt);
        }
    }
    return true;
}

bool FontLibrary::Covers(size_t face, char32_t character) const
{
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the missing-glyph box, so it does not count as coverage.
    return hb_font_get_nominal_glyph(m_Faces[face].Hb, character, &glyph) && glyph != 0;
}

int FontLibrary::FaceFor(char32_t character)
{
    auto found = m_FaceOf.find(character);
    if (found != m_FaceOf.end())
    {
        return found->second;
    }
    int result = -1;
    for (size_t i = 0; i < m_Faces.size(); ++i)
    {
        if (Covers(i, character))
        {
            result = static_cast<int>(i);
            break;
        }
    }
    // A miss is stored as -1 as well, so an uncovered character does not search the whole chain
    // again.
    m_FaceOf.emplace(character, result);
    return result;
}

hb_font_t* FontLibrary::ShapingFont(size_t face, bool bold) const
{
    const Face& f = m_Faces[face];
    // Glyph numbers belong to the font that shaped them; pass the same bold to Picture, or it may
    // look them up in the other face.
    return bold && f.BoldHb ? f.BoldHb : f.Hb;
}

float FontLibrary::Ascent(size_t face, float pixelSize) const
{
    return m_Faces[face].Ascender * pixelSize;
}

float FontLibrary::Descent(size_t face, float pixelSize) const
{
    return m_Faces[face].Descender * pixelSize;
}

const AtlasGlyph& FontLibrary::Picture(size_t face, uint32_t glyph, int pixelSize, bool bold)
{
    uint64_t key = PictureKey(face, glyph, pixelSize, bold);
    auto found = m_Pictures.find(key);
    if (found != m_Pictures.end())
    {
        return found->second;
    }
    AtlasGlyph picture;
    const Face& f = m_Faces[face];
    bool boldFace = bold && f.BoldFt;
    FT_Face ft = boldFace ? f.BoldFt : f.Ft;
    // The size is set for each new picture because one FT_Face serves all sizes.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(std::max(pixelSize, 1))) == 0 &&
        FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0)
    {
        FT_GlyphSlot slot = ft->glyph;
        if (bold && !boldFace && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        {
            // No bold face installed: thicken the outline by a twenty-fourth of the size.
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 / 24));
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_Bitmap& bitmap = slot->bitmap;
            // Add copies the pixels out, which matters because the next glyph loaded into this
            // face reuses the slot.
            picture = m_Atlas.Add(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch,
                                  glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)));
        }
    }
    // A glyph that failed to load is stored too, as an empty picture, and not tried again. The
    // reference stays good as more are added, since unordered_map does not move its elements.
    return m_Pictures.emplace(key, picture).first->second;
}

void FontLibrary::ReportMissing(uint32_t script, char32_t example)
{
    if (!m_Reported.insert(script).second)
    {
        return;
    }
    // Four letters and the end mark; hb_tag_to_string writes only the letters.
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(static_cast<hb_script_t>(script)), tag);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(example));
    Log::Warning(std::string("Text: no installed font draws script ") + tag + " (" + code +
                 "); drawing boxes (install fonts-noto-core and fonts-noto-cjk)");
}

} // namespace Engine
