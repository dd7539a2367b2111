/*
 * Finds out within a time limit whether an X server replies. Answers splits the DISPLAY value,
 * connects over a local socket or TCP, sends a setup request and waits for one byte. A single
 * deadline, computed once, is handed to the connect and reply waits, so they share the timeout and
 * don't each get their own. Sockets are non-blocking and the waiting is done in poll.
 */
#include "engine/render/backend/X11DisplayProbe.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Engine
{
namespace
{
using Clock = std::chrono::steady_clock;

// A socket closed when it goes out of scope.
class Socket
{
public:
    // Takes ownership of the descriptor; -1 stands for none and is not closed.
    explicit Socket(int fd) : m_Fd(fd) {}
    ~Socket()
    {
        if (m_Fd >= 0)
        {
            close(m_Fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_Fd; }

private:
    int m_Fd;
};

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at 0, since poll takes a negative timeout as waiting without limit.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    pollfd entry{fd, events, 0};
    int ready = 0;
    do
    {
        // The time left is worked out again after each signal, so interruptions don't extend the
        // wait.
        ready = poll(&entry, 1, MillisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    // Errors and hang-ups also count as ready, so callers must still check the outcome of their
    // operation.
    return ready > 0;
}

// Starts a connection without blocking and waits for it until the deadline; the errno on failure.
int ConnectBefore(int fd, const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    // The socket stays non-blocking afterwards, so the later send and recv can't hang either.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    if (connect(fd, address, length) == 0)
    {
        return 0;
    }
    if (errno != EINPROGRESS)
    {
        return errno;
    }
    if (!WaitFor(fd, POLLOUT, deadline))
    {
        return ETIMEDOUT;
    }
    // Becoming writable means the attempt ended, not that it succeeded; SO_ERROR holds the result,
    // 0 for a connection.
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
    return error;
}

// The local socket of display number: the file, else Linux's abstract name the servers also offer.
int ConnectLocal(const std::string& number, Clock::time_point deadline, int& fd)
{
    int error = ENOENT;
    for (bool abstract : {false, true})
    {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = "/tmp/.X11-unix/X" + number;
        // An abstract name starts with a zero byte, so the text moves up by one and the length
        // grows by one. For display 0 the path has 17 characters, giving 17 or 18 bytes after the
        // offset. The caller's limit of four digits keeps the copy well inside sun_path.
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.c_str(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
        error = ConnectBefore(fd, reinterpret_cast<sockaddr*>(&address), length, deadline);
        // After a timeout the shared deadline is used up, so the second name isn't tried. The
        // descriptor stays open for the caller to close.
        if (error == 0 || error == ETIMEDOUT)
        {
            return error;
        }
        close(fd);
        // Reset so that the caller's Socket doesn't close the same descriptor twice.
        fd = -1;
    }
    return error;
}

int ConnectTcp(const std::string& host, const std::string& number, Clock::time_point deadline, int& fd)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Display n listens on port 6000 + n, so display 10 is port 6010. The caller has checked for
    // one to four digits, so stoi can't throw.
    const std::string port = std::to_string(6000 + std::stoi(number));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
    {
        return EHOSTUNREACH;
    }
    fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    const int error = ConnectBefore(fd, found->ai_addr, found->ai_addrlen, deadline);
    // Freed after connecting, because the address passed to connect lies in this list.
    freeaddrinfo(found);
    return error;
}
} // namespace

bool X11DisplayProbe::Answers(const std::string& display, int timeoutMs, std::string& problem)
{
    // "[host]:number[.screen]"; anything else (a launchd path, say) is left to the window system.
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos || display.find('/') != std::string::npos)
    {
        return true;
    }
    const std::string host = display.substr(0, colon);
    // The search for the dot starts at the colon, so dots in the host don't matter:
    // "localhost:10.0" gives "10". Without a screen part the length is huge and substr stops at
    // the end.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos)
    {
        return true;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = -1;
    const int error = host.empty() || host == "unix" ? ConnectLocal(number, deadline, fd)
                                                     : ConnectTcp(host, number, deadline, fd);
    // Owns the descriptor from here on, so each return below closes it.
    Socket connection(fd);
    const std::string name = "DISPLAY '" + display + "'";
    if (error == ETIMEDOUT)
    {
        problem = name + " does not answer (no connection within " + std::to_string(timeoutMs) + " ms)";
        return false;
    }
    if (error != 0)
    {
        problem = "cannot reach " + name + " (" + std::strerror(error) + ")";
        return false;
    }
    // The setup request of protocol 11.0, little-endian, without credentials: any server replies,
    // if only to refuse it.
    const unsigned char request[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // MSG_NOSIGNAL makes a closed connection an EPIPE error; otherwise SIGPIPE could end the
    // process.
    if (send(fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request))
    {
        problem = "cannot talk to " + name + " (" + std::strerror(errno) + ")";
        return false;
    }
    unsigned char reply = 0;
    // A server that closes without a byte makes recv return 0, which is reported as no answer. The
    // byte's value is not examined.
    if (!WaitFor(fd, POLLIN, deadline) || recv(fd, &reply, 1, 0) != 1)
    {
        problem = name + " does not answer (no reply within " + std::to_string(timeoutMs) + " ms)";
        return false;
    }
    return true;
}

} // namespace Engine
