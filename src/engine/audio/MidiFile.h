#pragma once
// A look at a Standard MIDI File before it is synthesised: that it is whole (every chunk as long as
// it says, every track closed by its End-of-Track) and how long it lasts to its last End-of-Track,
// through its tempo changes; a looping theme loops there.

#include <filesystem>
#include <string>

namespace Engine
{

class MidiFile
{
public:
    struct Info
    {
        int Tracks = 0;
        double Seconds = 0.0; // to the last track's End-of-Track
    };

    // false, and what is wrong in problem, for a file the synthesiser should not be given.
    static bool Inspect(const std::filesystem::path& path, Info& info, std::string& problem);
};

} // namespace Engine
