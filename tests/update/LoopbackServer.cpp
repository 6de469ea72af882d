#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace lumeral::testing
{

namespace
{
// The longest a single poll waits, and so roughly how late a waiting loop notices that the server
// is stopping.
constexpr int kPollMs = 20;
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

int listenOnLoopback (int& port)
{
    const int fd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error ("socket failed");

    const int yes = 1;
    ::setsockopt (fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof (yes));

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof (address);
    if (::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (fd, 8) != 0
        || ::getsockname (fd, reinterpret_cast<sockaddr*> (&address), &length) != 0)
    {
        ::close (fd);
        throw std::runtime_error ("cannot listen on the loopback address");
    }
    port = ntohs (address.sin_port);
    return fd;
}
} // namespace

// True once the whole text is handed to the system, which does not mean that the client has read
// it.
bool LoopbackServer::Connection::send (std::string_view bytes)
{
    // Never block for good: a client that stops reading must not keep the server from stopping.
    while (! bytes.empty())
    {
        if (server.stopping.load())
            return false;
        pollfd p { fd, POLLOUT, 0 };
        const int ready = ::poll (&p, 1, kPollMs);
        if (ready < 0 || (ready > 0 && (p.revents & (POLLERR | POLLHUP)) != 0))
            return false;
        if (ready == 0)
            continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
        // end the test process. MSG_DONTWAIT keeps a full buffer from blocking past the stopping
        // check.
        const auto n = ::send (fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            return false;
        // A send may take only part: of 1000 bytes with 600 taken, 400 go round again.
        bytes.remove_prefix (static_cast<std::size_t> (n));
    }
    return true;
}

void LoopbackServer::Connection::waitUntilClientLeaves()
{
    char scratch[512];
    while (! server.stopping.load())
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, kPollMs) > 0)
        {
            // Bytes that still arrive are read and thrown away, or poll would keep reporting them.
            // Zero means the client has closed.
            const auto n = ::recv (fd, scratch, sizeof (scratch), 0);
            if (n <= 0)
                return;
        }
    }
}

bool LoopbackServer::Connection::pause (int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (ms);
    while (std::chrono::steady_clock::now() < until)
    {
        if (server.stopping.load())
            return false;
        // Sleeps in slices of at most 5 ms, so a long pause still ends soon after the server
        // begins to stop.
        std::this_thread::sleep_for (std::chrono::milliseconds (std::min (ms, 5)));
    }
    return true;
}

std::string LoopbackServer::Connection::baseUrl() const
{
    return server.baseUrl();
}

// The thread enters serve() at once and uses the responder and the listening socket, so both must
// be set before it starts. listenOnLoopback also fills in boundPort.
LoopbackServer::LoopbackServer (Responder r)
    : responder (std::move (r)),
      listenFd (listenOnLoopback (boundPort)),
      thread ([this] { serve(); })
{
}

LoopbackServer::~LoopbackServer()
{
    // The flag comes first, or join would wait forever. The socket is closed last because the
    // thread polls it until it ends.
    stopping.store (true);
    thread.join();
    ::close (listenFd);
}

std::string LoopbackServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string (boundPort);
}

int LoopbackServer::requestCount() const
{
    const std::lock_guard<std::mutex> hold (mutex);
    return static_cast<int> (seenRequests.size());
}

std::vector<LoopbackServer::SeenRequest> LoopbackServer::requests() const
{
    const std::lock_guard<std::mutex> hold (mutex);
    return seenRequests;
}

// Counts from the server's start, not from this call, so requests already recorded satisfy it at
// once.
bool LoopbackServer::waitForRequests (int count, int ms) const
{
    std::unique_lock<std::mutex> hold (mutex);
    return requestArrived.wait_for (hold, std::chrono::milliseconds (ms),
                                    [&] { return static_cast<int> (seenRequests.size()) >= count; });
}

// The port was free a moment ago and nothing listens on it now, so a connection to it should be
// refused.
int LoopbackServer::closedPort()
{
    int port = 0;
    ::close (listenOnLoopback (port));
    return port;
}

void LoopbackServer::serve()
{
    while (! stopping.load())
    {
        pollfd p { listenFd, POLLIN, 0 };
        if (::poll (&p, 1, kPollMs) <= 0)
            continue;
        const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // One connection at a time: while a responder holds this one, others wait in the listen
        // queue.
        handle (fd);
        ::close (fd);
    }
}

bool LoopbackServer::readRequest (int fd, SeenRequest& seen)
{
    std::string received;
    char chunk[1024];
    std::size_t end = std::string::npos;
    // Searches the whole text again after each read, since the blank line may arrive split over
    // two of them. A body is not waited for.
    while ((end = received.find ("\r\n\r\n")) == std::string::npos)
    {
        if (stopping.load() || received.size() > kMaxRequestBytes)
            return false;
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, kPollMs) <= 0)
            continue;
        const auto n = ::recv (fd, chunk, sizeof (chunk), 0);
        if (n <= 0)
            return false;
        received.append (chunk, static_cast<std::size_t> (n));
    }

    const auto lineEnd = received.find ("\r\n");
    seen.requestLine = received.substr (0, lineEnd);
    seen.headers = received.substr (lineEnd + 2, end - lineEnd - 2);

    const auto firstSpace = seen.requestLine.find (' ');
    const auto secondSpace = seen.requestLine.find (' ', firstSpace + 1);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos)
        seen.path = seen.requestLine.substr (firstSpace + 1, secondSpace - firstSpace - 1);
    return true;
}

void LoopbackServer::handle (int fd)
{
    SeenRequest seen;
    if (! readRequest (fd, seen))
        return;
    {
        const std::lock_guard<std::mutex> hold (mutex);
        seenRequests.push_back (seen);
    }
    requestArrived.notify_all();

    Connection connection (*this, fd);
    responder (connection, seen);
}

} // namespace lumeral::testing
