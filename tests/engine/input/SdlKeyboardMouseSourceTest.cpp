// The desktop keyboard source: a key tapped between two frames (pressed and released before the
// game looks) still reads as pressed for exactly one frame, and a held key for as long as it is held.

#include "engine/input/InputFrame.h"
#include "engine/input/backend/SdlKeyboardMouseSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{

class SdlKeyboardMouseSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        {
            GTEST_SKIP() << SDL_GetError();
        }
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushKey(Uint32 type, SDL_Scancode code)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
        // The window drains the queue before the input is polled.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static bool Held(Engine::SdlKeyboardMouseSource& source, Engine::Key key)
    {
        Engine::InputFrame frame;
        source.Poll(frame);
        return frame.KeyHeld(key);
    }
};

TEST_F(SdlKeyboardMouseSourceTest, ATapBetweenFramesReadsAsPressedForOneFrame)
{
    Engine::SdlKeyboardMouseSource source(false);
    EXPECT_FALSE(Held(source, Engine::Key::Escape));
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Held(source, Engine::Key::Escape));
    EXPECT_FALSE(Held(source, Engine::Key::Escape));
    EXPECT_FALSE(Held(source, Engine::Key::Space)) << "only the tapped key";
}

} // namespace
