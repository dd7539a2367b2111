/*
 * Looks a text up by a linear scan over a fixed set of slots, and on a miss lays it out again in
 * the slot it picks for reuse. The returned reference points into that slot, so a later miss may
 * overwrite what it shows.
 */
#include "engine/text/TextLayoutCache.h"

#include <functional>

namespace Engine
{

TextLayoutCache::TextLayoutCache(FontLibrary* library)
{
    for (Slot& slot : m_Slots)
    {
        slot.Layout = TextLayout(library);
    }
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const TextStyle& style, const TextLayoutSettings& settings)
{
    size_t hash = std::hash<std::string_view>{}(text);
    ++m_Uses;
    Slot* oldest = &m_Slots[0];
    for (Slot& slot : m_Slots)
    {
        if (slot.Used && slot.Hash == hash && slot.Layout.Text() == text && slot.Layout.Style() == style &&
            slot.Layout.Settings() == settings)
        {
            slot.LastUse = m_Uses;
            return slot.Layout;
        }
        // Once an unused slot is held, no used slot can replace it, however old.
        if (!slot.Used || (oldest->Used && slot.LastUse < oldest->LastUse))
        {
            oldest = &slot;
        }
    }
    oldest->Used = true;
    oldest->Hash = hash;
    oldest->LastUse = m_Uses;
    oldest->Layout.Set(text, style, settings);
    return oldest->Layout;
}

} // namespace Engine
