#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumeral::testing
{

/** A small HTTP server of the test's own on 127.0.0.1 and a port the system picks. It serves one
    connection at a time on its own thread and hands each request to the test's responder, which
    writes whatever bytes the case needs (well-formed or not). */
class LoopbackServer
{
public:
    struct SeenRequest
    {
        std::string requestLine;   // "GET /path HTTP/1.1"
        std::string headers;       // the header lines as received
        std::string path;
    };

    /** One accepted connection, as the responder sees it. */
    class Connection
    {
    public:
        /** Sends all of `bytes`; false once the client has gone. */
        bool send (std::string_view bytes);
        /** Waits until the client closes the connection or the server stops. */
        void waitUntilClientLeaves();
        /** Sleeps up to `ms`, returning early (false) when the server stops. */
        bool pause (int ms);
        /** "http://127.0.0.1:<port>" */
        std::string baseUrl() const;

    private:
        friend class LoopbackServer;
        Connection (LoopbackServer& s, int f) : server (s), fd (f) {}
        LoopbackServer& server;
        int fd;
    };

    using Responder = std::function<void (Connection&, const SeenRequest&)>;

    explicit LoopbackServer (Responder responder);
    ~LoopbackServer();

    int port() const noexcept { return boundPort; }
    std::string baseUrl() const;

    int requestCount() const;
    std::vector<SeenRequest> requests() const;
    /** Waits up to `ms` for at least `count` requests; true when they came. */
    bool waitForRequests (int count, int ms) const;

    /** A loopback port on which nothing listens (bound once, then released). */
    static int closedPort();

private:
    void serve();
    void handle (int fd);
    bool readRequest (int fd, SeenRequest& seen);

    Responder responder;
    int boundPort = 0;   // before listenFd: the listening socket's set-up fills it
    int listenFd = -1;
    std::atomic<bool> stopping { false };
    mutable std::mutex mutex;
    mutable std::condition_variable requestArrived;
    std::vector<SeenRequest> seenRequests;
    std::thread thread;
};

} // namespace lumeral::testing
