// The checker over real HTTP, against a server of the test's own on 127.0.0.1. The request
// factory turns the validated test endpoint into the loopback address and hands back the real
// WebRequest, so everything from curl upwards runs as in the product; nothing leaves the machine.

#include "CheckerTestSupport.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

using namespace lumeral::testing;
using Connection = LoopbackServer::Connection;
using SeenRequest = LoopbackServer::SeenRequest;

namespace
{
const juce::String kLastSeen = "updateLastSeenLatest";
const juce::String kLastCheck = "updateLastCheckEpoch";
const std::string kNewerAnswer = "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":true}";
const std::string kSameAnswer = "{\"schema\":1,\"latest\":\"0.1.5\",\"outdated\":false}";

/** A newer answer padded with notes to `size` bytes: accepted if it were read whole. */
std::string paddedNewerAnswer (std::size_t size)
{
    const std::string head = "{\"schema\":1,\"latest\":\"0.2.0\",\"outdated\":true,\"notes\":\"";
    const std::string tail = "\"}";
    // The padding fills what the JSON around it leaves: for 12000 bytes, 54 of head and 2 of tail
    // leave 11944 letters. The size must be at least 56, because the subtraction is unsigned and
    // would wrap around.
    return head + std::string (size - head.size() - tail.size(), 'n') + tail;
}

// Each line in `headers` must bring its own CRLF. The last CRLF added here is then the empty line
// that ends the head, and a body can follow directly.
std::string responseHead (const std::string& status, const std::string& headers)
{
    return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n";
}

void respond (Connection& c, const std::string& status, const std::string& body)
{
    c.send (responseHead (status, "Content-Type: application/json\r\nContent-Length: " + std::to_string (body.size()) + "\r\n") + body);
}

void redirect (Connection& c, const std::string& to)
{
    // The target is an absolute address on the same server, so each hop that is followed shows up
    // in that server's request count.
    c.send (responseHead ("302 Found", "Location: " + c.baseUrl() + to + "\r\nContent-Length: 0\r\n"));
}

std::string gzipped (const std::string& text)
{
    juce::MemoryOutputStream out;
    {
        // The inner scope destroys the compressor before `out` is read. Its destructor writes the
        // remaining data and the gzip trailer; read earlier, the stream would be cut short.
        juce::GZIPCompressorOutputStream gzip (out, 9, 15 + 16);   // 15 + 16: a gzip header, not zlib's
        gzip.write (text.data(), text.size());
    }
    return std::string (static_cast<const char*> (out.getData()), out.getDataSize());
}

/** /api/latest, then /r1 ... up to `hops` redirects, then /answer with a newer release. */
LoopbackServer::Responder redirectChain (int hops)
{
    return [hops] (Connection& c, const SeenRequest& r) {
        if (r.path == "/answer")
        {
            respond (c, "200 OK", kNewerAnswer);
            return;
        }
        // The path carries the state, so the responder keeps none. With 3 hops, /api/latest gives
        // 0 and leads to /r1, /r1 to /r2, and /r2 to /answer because 2 + 1 is not below 3: three
        // redirects, four requests. rfind at position 0 is a test for the prefix.
        const int done = r.path.rfind ("/r", 0) == 0 ? std::stoi (r.path.substr (2)) : 0;
        redirect (c, done + 1 < hops ? "/r" + std::to_string (done + 1) : "/answer");
    };
}

// ---------------------------------------------------------------------------------------------

struct Scenario
{
    std::string name;
    LoopbackServer::Responder responder;   // empty: nothing listens on the port
    // `reached` only says that an HTTP answer came, so a 404 has it too; `ok` says that the answer
    // was accepted.
    bool ok, reached, newer;
    const char* lastSeen;                  // what the key holds afterwards ("0.1.9" beforehand)
    bool lastCheckUpdated;
    int requests;                          // requests the server sees
};

// The rows show three kinds of outcome. An accepted answer updates both keys, erasing the
// remembered release when nothing is newer. A refused answer updates only the time of the check.
// With no final answer, from a refused connection or one redirect too many, both keys stay as they
// were.
std::vector<Scenario> scenarios()
{
    return {
        { "ValidAndNotNewer", [] (Connection& c, const SeenRequest&) { respond (c, "200 OK", kSameAnswer); },
          true, true, false, "<absent>", true, 1 },

        { "NotFound", [] (Connection& c, const SeenRequest&) { respond (c, "404 Not Found", kNewerAnswer); },
          false, true, false, "0.1.9", true, 1 },

        { "TwoMebibyteBody",
          [] (Connection& c, const SeenRequest&) {
              // 2u << 20 is 2097152 bytes, sent in 32 pieces of 65536. The length is honest and
              // the JSON well formed, so the size is what is left to refuse. A failed send ends
              // the responder, since the client may hang up before the end.
              const auto body = paddedNewerAnswer (2u << 20);
              if (! c.send (responseHead ("200 OK", "Content-Length: " + std::to_string (body.size()) + "\r\n")))
                  return;
              for (std::size_t at = 0; at < body.size(); at += 65536)
                  if (! c.send (std::string_view (body).substr (at, 65536)))
                      return;
          },
          false, true, false, "0.1.9", true, 1 },

        { "TricklePastTheDeadline",
          [] (Connection& c, const SeenRequest&) {
              // 2.5 kB/s keeps curl's low-speed guard quiet; the whole body would take about 5 s,
              // well past the 2 s the checker gives a body with a 1 s time-out.
              const auto body = paddedNewerAnswer (12000);
              if (! c.send (responseHead ("200 OK", "Content-Length: " + std::to_string (body.size()) + "\r\n")))
                  return;
              // That makes 47 pieces with a pause after each. pause() also returns false when the
              // server stops, so this loop cannot hold up the server's shutdown.
              for (std::size_t at = 0; at < body.size(); at += 256)
                  if (! c.send (std::string_view (body).substr (at, 256)) || ! c.pause (100))
                      return;
          },
          false, true, false, "0.1.9", true, 1 },

        { "ShortBodyAfterALargerContentLength",
          [] (Connection& c, const SeenRequest&) {
              // The pause lets the head and the short body arrive before the connection closes.
              if (c.send (responseHead ("200 OK", "Content-Length: 4000\r\n") + kNewerAnswer))
                  c.pause (300);
          },
          false, true, false, "0.1.9", true, 1 },

        { "Chunked",
          [] (Connection& c, const SeenRequest&) {
              // The 45 bytes of the answer become chunks of 20, 20 and 5, whose sizes are written
              // in hexadecimal as 14, 14 and 5. The chunk of size 0 sent at the end marks the body
              // as complete.
              std::string chunks;
              for (std::size_t at = 0; at < kNewerAnswer.size(); at += 20)
              {
                  const auto part = kNewerAnswer.substr (at, 20);
                  char size[16];
                  std::snprintf (size, sizeof (size), "%zx\r\n", part.size());
                  chunks += size + part + "\r\n";
              }
              c.send (responseHead ("200 OK", "Transfer-Encoding: chunked\r\n") + chunks + "0\r\n\r\n");
          },
          true, true, true, "0.2.0", true, 1 },

        { "GzipEncodingNobodyAskedFor",
          [] (Connection& c, const SeenRequest&) {
              // The request asks for no encoding, so the compressed bytes arrive as they are and
              // must not pass for an answer.
              const auto body = gzipped (kNewerAnswer);
              c.send (responseHead ("200 OK", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string (body.size()) + "\r\n") + body);
          },
          false, true, false, "0.1.9", true, 1 },

        { "OneRedirect", redirectChain (1), true, true, true, "0.2.0", true, 2 },
        { "ThreeRedirects", redirectChain (3), true, true, true, "0.2.0", true, 4 },
        { "FourRedirects", redirectChain (4), false, false, false, "0.1.9", false, 4 },

        { "ConnectionRefused", {}, false, false, false, "0.1.9", false, 0 },
    };
}

// GoogleTest finds this by argument lookup and prints the scenario's name in its messages instead
// of the raw bytes of the struct.
void PrintTo (const Scenario& s, std::ostream* os)
{
    *os << s.name;
}

class CheckerOverHttp : public ::testing::TestWithParam<Scenario>
{
};
} // namespace

TEST_P (CheckerOverHttp, ResultAndSettings)
{
    const auto& s = GetParam();
    std::unique_ptr<LoopbackServer> server;
    // A row without a responder keeps this address and so meets a refused connection. With a
    // responder the server's own address replaces it.
    std::string base = "http://127.0.0.1:" + std::to_string (LoopbackServer::closedPort());
    if (s.responder)
    {
        server = std::make_unique<LoopbackServer> (s.responder);
        base = server->baseUrl();
    }

    TestSettingsFile settings;
    // Both keys start with known values, so that a key left alone can be told from one that was
    // erased or written anew.
    settings.preset (kLastSeen, "0.1.9");
    settings.preset (kLastCheck, "12345");
    std::atomic<int> made { 0 };
    auto config = testConfig (settings);
    config.requestFactory = loopbackFactory (base, made);
    UpdateChecker checker (config);

    // The two readings enclose the check, so a stored time must lie between them, whatever the
    // speed of the machine.
    const auto before = juce::Time::currentTimeMillis();
    const auto result = checkAndWait (checker);
    const auto after = juce::Time::currentTimeMillis();
    ASSERT_TRUE (result.has_value());
    std::printf ("%s: the check took %lld ms\n", s.name.c_str(), static_cast<long long> (after - before));

    // One check makes one request object even when redirects cause several requests at the server;
    // those are counted separately at the end.
    EXPECT_EQ (made.load(), 1);
    EXPECT_EQ (result->ok, s.ok);
    EXPECT_EQ (result->reached, s.reached);
    EXPECT_EQ (result->newer, s.newer);
    if (s.ok)
    {
        EXPECT_EQ (result->latest, s.newer ? "0.2.0" : "0.1.5");
        // Neither of the two accepted answers names a page of its own, so the result falls back to
        // the configured product page.
        EXPECT_EQ (result->pageUrl, kTestProductPage);
    }

    EXPECT_EQ (settings.onDisk (kLastSeen), s.lastSeen);
    if (s.lastCheckUpdated)
    {
        EXPECT_TRUE (isTimeBetween (settings.onDisk (kLastCheck), before, after)) << settings.onDisk (kLastCheck);
    }
    else
    {
        EXPECT_EQ (settings.onDisk (kLastCheck), "12345");
    }

    if (server != nullptr)
    {
        EXPECT_EQ (server->requestCount(), s.requests);
    }
}

// The last argument turns each row's name into part of the test's name, so row names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P (Loopback, CheckerOverHttp, ::testing::ValuesIn (scenarios()),
                          [] (const ::testing::TestParamInfo<Scenario>& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------

TEST (CheckerOverHttpRequest, ArrivesAsAGetWithProductVersionAndHeaders)
{
    LoopbackServer server ([] (Connection& c, const SeenRequest&) { respond (c, "200 OK", kSameAnswer); });
    TestSettingsFile settings;
    std::atomic<int> made { 0 };
    auto config = testConfig (settings);
    config.requestFactory = loopbackFactory (server.baseUrl(), made);
    // The checker is declared last and therefore destroyed first, while the server, the settings
    // and the counter it works with still exist.
    UpdateChecker checker (config);

    ASSERT_TRUE (checkAndWait (checker).has_value());
    const auto seen = server.requests();
    ASSERT_EQ (seen.size(), 1u);
    EXPECT_EQ (seen[0].requestLine, "GET /api/latest?product=lumeral&v=0.1.5 HTTP/1.1");
    EXPECT_NE (seen[0].headers.find ("User-Agent: Lumeral-UpdateChecker\r\n"), std::string::npos) << seen[0].headers;
    EXPECT_NE (seen[0].headers.find ("Accept: application/json"), std::string::npos) << seen[0].headers;
    // The product's agent text must stand alone, with no curl name and version beside it.
    EXPECT_EQ (seen[0].headers.find ("curl/"), std::string::npos) << seen[0].headers;
}

TEST (CheckerOverHttpRequest, TwoChecksInARowGiveOneRequestAndOneCallback)
{
    LoopbackServer server ([] (Connection& c, const SeenRequest&) {
        // The delay keeps the first check under way while the second one is asked for; an instant
        // answer could finish it too early.
        c.pause (200);
        respond (c, "200 OK", kNewerAnswer);
    });
    TestSettingsFile settings;
    std::atomic<int> made { 0 };
    auto config = testConfig (settings);
    config.requestFactory = loopbackFactory (server.baseUrl(), made);
    UpdateChecker checker (config);

    int first = 0, second = 0;
    checker.check ([&] (const UpdateChecker::Result&) { ++first; });
    // A good result adds 1 and a failed one 100, so a sum of exactly 1 proves a single, successful
    // delivery. Two good ones would give 2.
    checker.check ([&] (const UpdateChecker::Result& r) { second += r.ok ? 1 : 100; });
    ASSERT_TRUE (pumpUntil ([&] { return second > 0; }, 30000));

    // Give a stray second delivery or request every chance to show itself.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    // The later callback takes the place of the earlier one, and the answer to the one request
    // goes to it alone.
    EXPECT_EQ (first, 0);
    EXPECT_EQ (second, 1);
    EXPECT_EQ (made.load(), 1);
    EXPECT_EQ (server.requestCount(), 1);
}

TEST (CheckerOverHttpShutdown, DestructionDuringAHangingRequestReturnsWithinItsBound)
{
    // The responder never answers. It returns once the checker has dropped the connection, so the
    // server's thread can finish too.
    LoopbackServer server ([] (Connection& c, const SeenRequest&) { c.waitUntilClientLeaves(); });
    TestSettingsFile settings;
    settings.preset (kLastCheck, "12345");
    std::atomic<int> made { 0 };
    auto config = testConfig (settings);
    // A long time-out separates the two ways to end: a return well before 20 s cannot come from
    // the time-out running out.
    config.timeoutMs = 20000;
    config.requestFactory = loopbackFactory (server.baseUrl(), made);
    auto checker = std::make_unique<UpdateChecker> (config);

    bool called = false;
    checker->check ([&] (const UpdateChecker::Result&) { called = true; });
    // Destruction must hit a request already in flight. Without this wait the checker could be
    // gone before it had connected, and the test would show nothing.
    ASSERT_TRUE (server.waitForRequests (1, 10000));

    const auto start = std::chrono::steady_clock::now();
    checker.reset();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start).count();
    std::printf ("destroying the checker during a hanging request took %lld ms\n", static_cast<long long> (ms));

    EXPECT_LT (ms, 20000 + UpdateChecker::kShutdownGraceMs);
    // Well inside the time-out: the request was cancelled, not left to curl's own limits.
    EXPECT_LT (ms, 20000);

    // A result already queued for the message thread would be delivered here, so the flag is read
    // only after the loop has run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (called);
    EXPECT_EQ (settings.onDisk (kLastCheck), "12345");
}

TEST (CheckerOverHttpRequest, ARefusedConnectionIsNotOpened)
{
    const auto url = "http://127.0.0.1:" + juce::String (LoopbackServer::closedPort()) + "/api/latest";

    // What makes this matter: with curl, the stream's connect() also says yes here.
    juce::WebInputStream raw (juce::URL (url), false);
    const bool rawConnected = raw.connect (nullptr);
    // Either sign of failure will do, because the stream may say it connected and report the error
    // separately.
    EXPECT_TRUE (! rawConnected || raw.isError()) << "a refused connection must at least show as an error";
    std::printf ("raw connect() on a refused connection: %s, error %s, status %d\n", rawConnected ? "true" : "false",
                 raw.isError() ? "true" : "false", raw.getStatusCode());

    UpdateChecker::WebRequest request (url, "Accept: application/json", 1000);
    // open() has to see past the stream's yes. isComplete() must be false as well, so that a
    // connection never made cannot pass for an empty but whole body.
    EXPECT_FALSE (request.open());
    EXPECT_FALSE (request.isComplete());
}
