// The display check before the window opens: a display that takes the connection and never answers
// is no display, found within the time limit; one that answers (even with a refusal) is a display.

#include "engine/render/backend/X11DisplayProbe.h"
#include "engine/support/ShellCommand.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{

// A TCP X display on 127.0.0.1 that accepts connections; it answers with one byte when asked to.
class FakeDisplay
{
public:
    // Looks for a free port from display 40 to 99, where display n listens on port 6000 + n, so 40
    // is 6040. When all are taken m_Fd stays -1, which is why tests ask Ready() first.
    explicit FakeDisplay(bool answers) : m_Answers(answers)
    {
        for (m_Number = 40; m_Number < 100 && m_Fd < 0; ++m_Number)
        {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(6000 + m_Number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 4) == 0)
            {
                m_Fd = fd;
                // Leaving here skips the loop's ++m_Number, so Display() names the port that was
                // really bound.
                break;
            }
            close(fd);
        }
        if (m_Fd >= 0 && m_Answers)
        {
            // The thread uses this object's members, so it starts only once the socket is
            // listening and must be joined before the object goes. It serves one client and ends.
            m_Server = std::thread(
                [this]
                {
                    const int client = accept(m_Fd, nullptr, nullptr);
                    if (client >= 0)
                    {
                        char request[12];
                        (void)!read(client, request, sizeof request);
                        const char failed = 0; // "authorisation required": an answer all the same
                        (void)!write(client, &failed, 1);
                        close(client);
                    }
                });
        }
    }
    ~FakeDisplay()
    {
        if (m_Server.joinable())
        {
            // If no client ever came, the thread is still waiting in accept, and the shutdown
            // wakes it so that join can return. The socket is closed only after the join, as the
            // thread may use it until then.
            shutdown(m_Fd, SHUT_RDWR);
            m_Server.join();
        }
        if (m_Fd >= 0)
        {
            close(m_Fd);
        }
    }

    bool Ready() const { return m_Fd >= 0; }
    std::string Display() const { return "127.0.0.1:" + std::to_string(m_Number); }

private:
    bool m_Answers;
    int m_Fd = -1;
    int m_Number = 0;
    std::thread m_Server;
};

TEST(X11DisplayProbe, ADisplayThatNeverAnswersIsNoDisplayWithinTheLimit)
{
    // Nobody accepts here, but the system completes connections to a listening socket by itself,
    // so the probe connects and then waits for bytes that never come.
    FakeDisplay silent(false);
    ASSERT_TRUE(silent.Ready());
    std::string problem;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Engine::X11DisplayProbe::Answers(silent.Display(), 300, problem));
    // Ten times the limit given to the probe, which leaves room for a slow machine and still
    // catches one that hangs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(problem, "DISPLAY '" + silent.Display() + "' does not answer (no reply within 300 ms)");

    // The silent display still holds its port, so this one takes a later number.
    FakeDisplay answering(true);
    ASSERT_TRUE(answering.Ready());
    problem.clear();
    EXPECT_TRUE(Engine::X11DisplayProbe::Answers(answering.Display(), 2000, problem)) << problem;
}

TEST(X11DisplayProbe, NoServerAndValuesItCannotReadAreToldApart)
{
    std::string problem;
    EXPECT_FALSE(Engine::X11DisplayProbe::Answers(":987", 300, problem));
    EXPECT_NE(problem.find("cannot reach DISPLAY ':987'"), std::string::npos) << problem;
    // A value the probe cannot read counts as a display, although nothing answered: only a display
    // it has really tried may be turned down.
    EXPECT_TRUE(Engine::X11DisplayProbe::Answers("/private/tmp/launch/org.xquartz:0", 300, problem));
    EXPECT_TRUE(Engine::X11DisplayProbe::Answers("garbage", 300, problem));
}

TEST(X11DisplayProbe, TheGameRunsWithoutAWindowWhenTheDisplayDoesNotAnswer)
{
    FakeDisplay silent(false);
    ASSERT_TRUE(silent.Ready());
    // Standard error is merged into the output, so the comparison below covers everything the game
    // prints. The 2000 ms in that message is the game's own limit, not one set here.
    const Tests::CommandResult result = Tests::RunShellCommand(
        "DISPLAY=" + silent.Display() + " '" + MS_GAME_BINARY +
        "' --save /tmp/ms-display-probe.db --screenshot /tmp/ms-display-probe.png 2>&1");
    EXPECT_EQ(result.ExitCode, 2) << result.Output;
    EXPECT_EQ(result.Output,
              "molten-summit: --screenshot: no game window could be opened (no display: DISPLAY '" +
                  silent.Display() + "' does not answer (no reply within 2000 ms))\n");
}

} // namespace
