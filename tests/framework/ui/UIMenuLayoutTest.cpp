// The menu laid out at 16:9, 21:9 and a 9:19.5 phone: every piece on screen, none over another, and
// the start button big enough to hit with a thumb.

#include "framework/ui/UIScreensFixture.h"

#include "framework/UI/Windows/UIFinishWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace
{

// The running game is given one screen size after another, and the laid-out boxes are compared as
// plain rectangles. Box reads a piece's rectangle as x, y, width and height, and Inside and
// Overlap judge it.
class UIMenuLayoutTest : public Tests::UIScreensFixture
{
protected:
    static bool Inside(const glm::vec4& box, const glm::ivec2& screen)
    {
        // Half a pixel of slack absorbs rounding: on a width of 1280, a right edge at 1280.4 still
        // counts as inside.
        return box.x >= -0.5f && box.y >= -0.5f && box.x + box.z <= screen.x + 0.5f && box.y + box.w <= screen.y + 0.5f;
    }

    static bool Overlap(const glm::vec4& a, const glm::vec4& b)
    {
        // Strict comparisons let boxes touch: one ending at x 100 and another starting there do
        // not overlap.
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    }

    glm::vec4 Box(const Engine::Component& under, const char* name)
    {
        Engine::Transform* found = under.GetTransform().FindDeep(name);
        EXPECT_NE(found, nullptr) << name;
        // A missing piece has already failed the expectation above; the empty box just lets the
        // remaining checks run.
        return found ? found->Owner().GetComponent<Engine::RectTransform>()->WorldRect() : glm::vec4(0.0f);
    }
};

TEST_F(UIMenuLayoutTest, TheMenuAndTheFinishWindowFitEveryScreenShape)
{
    StartGame();
    Framework::UI::UIMenuWindow& menu = *Framework::UIManager::Instance()->MenuWindow();
    Framework::UI::Windows::UIFinishWindow& finish = *Find<Framework::UI::Windows::UIFinishWindow>();
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(2560, 1080), glm::ivec2(540, 1170)})
    {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // Only the canvas size changes between rounds, so the same live interface has to lay
        // itself out again.
        Canvas().SetScreenSize(screen);
        // Shown anew each round, since the previous one ended with the finish window open.
        menu.Show();
        Frame();
        Frame();
        const char* pieces[] = {"Logo", "Start", "Exit", "Coins"};
        for (const char* piece : pieces)
        {
            EXPECT_TRUE(Inside(Box(menu, piece), screen)) << piece;
            for (const char* other : pieces)
            {
                // Compares addresses, not text: both pointers come from the same array, so equal
                // ones mean the same entry.
                if (piece != other)
                {
                    EXPECT_FALSE(Overlap(Box(menu, piece), Box(menu, other))) << piece << " on " << other;
                }
            }
        }
        // A thumb is about 7 % of a phone's short side; the start button is taller than that.
        EXPECT_GE(Box(menu, "Start").w, 0.07f * static_cast<float>(std::min(screen.x, screen.y)));
        finish.Show();
        Frame();
        for (const char* piece : {"Panel", "Menu", "Again", "Next", "Coins"})
        {
            EXPECT_TRUE(Inside(Box(finish, piece), screen)) << "finish window: " << piece;
        }
        // Only neighbours are compared: Menu with Again, and Again with Next.
        EXPECT_FALSE(Overlap(Box(finish, "Menu"), Box(finish, "Again")));
        EXPECT_FALSE(Overlap(Box(finish, "Again"), Box(finish, "Next")));
    }
}

} // namespace
