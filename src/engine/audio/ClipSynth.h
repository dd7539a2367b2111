#pragma once
// Makes the game's sounds in code, the same samples every run: footsteps (four variations), landing,
// push, hit, death, win, lose, coin, UI click, the spells (freeze, lightning, fishing rod), and a
// short looping tune for the menu and each map.
// A clip is handed out deferred: its samples are computed the first time something reads them.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{

class ClipSynth
{
public:
    static constexpr int SampleRate = 22050;

    // nullptr for a name it does not make.
    static std::shared_ptr<const AudioClip> Make(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

} // namespace Engine
