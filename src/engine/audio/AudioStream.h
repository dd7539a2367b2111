#pragma once
// A long sound read piece by piece (music, ambience) instead of held whole: each playing voice
// opens its own stream of a streamed clip and pulls frames from it as the output needs them.

#include <cstdint>

namespace Engine
{

class AudioStream
{
public:
    virtual ~AudioStream() = default;

    virtual int Channels() const = 0;
    // Up to frames frames of interleaved 16-bit samples into out; fewer (0 at the end) when the
    // sound ends.
    virtual int Read(int16_t* out, int frames) = 0;
    // Back to the first frame; false when the stream cannot go back.
    virtual bool Rewind() = 0;

    // Exactly frames frames unless the sound ends unlooped: a looping read goes on from the first
    // frame within the same call, so the join has no gap. Returns the frames written.
    int Fill(int16_t* out, int frames, bool loop)
    {
        int done = 0;
        bool rewound = false;
        while (done < frames)
        {
            const int got = Read(out + static_cast<long>(done) * Channels(), frames - done);
            if (got > 0)
            {
                done += got;
                rewound = false;
                continue;
            }
            // A stream that yields nothing right after going back is empty: stop instead of spinning.
            if (!loop || rewound || !Rewind())
            {
                break;
            }
            rewound = true;
        }
        return done;
    }
};

} // namespace Engine
