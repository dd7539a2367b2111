#pragma once
// Layouts of immediate-mode text (drawn by value every frame) kept from frame to frame, so text
// that does not change is neither shaped nor allocated again; the least recently used slot goes.

#include "engine/text/TextLayout.h"

#include <array>
#include <cstdint>

namespace Engine
{

class TextLayoutCache
{
public:
    static constexpr size_t Slots = 64;

    // library: as for TextLayout (nullptr: the runtime's default library).
    explicit TextLayoutCache(FontLibrary* library = nullptr);

    const TextLayout& Get(std::string_view text, const TextStyle& style, const TextLayoutSettings& settings = {});

private:
    struct Slot
    {
        TextLayout Layout;
        size_t Hash = 0;
        uint64_t LastUse = 0;
        bool Used = false;
    };

    std::array<Slot, Slots> m_Slots;
    uint64_t m_Uses = 0;
};

} // namespace Engine
