#pragma once
// A test that draws into a real window: it draws in this process when there is a display, and
// otherwise runs itself again on a virtual one under xvfb-run, handing the child the picture's path.

#include "engine/support/ScopedEnvVar.h"
#include "engine/support/ShellCommand.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace Tests
{

struct DrawingTest
{
    // Set in the child, which must not start a child of its own.
    const char* ChildFlag;
    // Carries the picture's path to the child; unset, a fresh name in the temp folder is used.
    const char* PathVariable;
    // How that fresh name starts.
    const char* FileStem;
};

inline std::string PicturePath(const DrawingTest& test)
{
    if (const char* configured = std::getenv(test.PathVariable))
    {
        return configured;
    }
    return (std::filesystem::temp_directory_path() /
            (std::string(test.FileStem) + "-" + std::to_string(getpid()) + ".png"))
        .string();
}

// Runs draw(path) here with Mesa's software renderer, or has the child run the current test;
// checkChildPicture, when given, then looks at what the child wrote. Skips where there is neither a
// display nor xvfb-run, or where the child skipped (no GL 3.3 context, say).
inline void RunDrawingTest(const DrawingTest& test, const std::function<void(const std::string&)>& draw,
                           const std::function<void(const std::string&)>& checkChildPicture = nullptr)
{
    std::string path = PicturePath(test);
    std::filesystem::remove(path);
    if (std::getenv("DISPLAY"))
    {
        ScopedEnvVar software("LIBGL_ALWAYS_SOFTWARE", "1");
        draw(path);
        return;
    }
    if (std::getenv(test.ChildFlag) || !XvfbRunAvailable())
    {
        GTEST_SKIP() << "no display and no xvfb-run";
    }
    const ::testing::TestInfo* current = ::testing::UnitTest::GetInstance()->current_test_info();
    CommandResult child =
        RerunUnderXvfb(std::string(test.ChildFlag) + "=1 " + test.PathVariable + "='" + path + "'",
                       std::string(current->test_suite_name()) + "." + current->name());
    if (ChildSkipped(child))
    {
        GTEST_SKIP() << "skipped under Xvfb:\n" << child.Output;
    }
    ASSERT_EQ(child.ExitCode, 0) << child.Output;
    if (checkChildPicture)
    {
        checkChildPicture(path);
    }
}

} // namespace Tests
