#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace keldaworks::appkit
{

/** The kit's background release check. One check is one GET on the checker's own thread; the
    answer is read within size and time limits, judged by the rules in update/UpdateAnswer.h, and
    handed to the message thread, where what was learned goes into the settings file and the
    caller is called back once. Nothing runs until `check` is called. */
class UpdateChecker : private juce::Thread,
                      private juce::AsyncUpdater
{
public:
    struct Result
    {
        bool ok = false;        // a valid answer was received
        bool newer = false;     // its version is newer than the running one
        juce::String latest;    // N.N.N
        juce::String pageUrl;   // where to get it
        juce::String notes;     // release notes, cleaned
        bool reached = false;   // a connection was made
    };

    /** One HTTP request; `cancel` may be called from another thread at any time. */
    class Request
    {
    public:
        virtual ~Request() = default;
        virtual bool open() = 0;
        virtual int statusCode() = 0;
        /** Bytes read into `buffer`, 0 or less at the end or on failure. */
        virtual int read (char* buffer, int maxBytes) = 0;
        /** True once the whole body has been read. */
        virtual bool isComplete() = 0;
        virtual void cancel() = 0;
    };

    /** A GET through juce::WebInputStream (curl): the header block, a connection time-out and
        at most kMaxRedirects redirects. */
    class WebRequest final : public Request
    {
    public:
        static constexpr int kMaxRedirects = 3;

        WebRequest (const juce::String& url, const juce::String& headers, int timeoutMs);

        bool open() override;
        int statusCode() override;
        int read (char* buffer, int maxBytes) override;
        bool isComplete() override;
        void cancel() override;

    private:
        juce::WebInputStream stream;
        std::atomic<bool> cancelled { false };
        juce::int64 received = 0;

        JUCE_DECLARE_NON_COPYABLE (WebRequest)
    };

    using Callback = std::function<void (const Result&)>;
    using RequestFactory = std::function<std::unique_ptr<Request> (const juce::String& url,
                                                                   const juce::String& headers,
                                                                   int timeoutMs)>;

    struct Config
    {
        juce::String appName;                                  // names the thread and the User-Agent
        juce::String currentVersion;                           // the running version, e.g. "v0.1.5"
        std::function<juce::PropertiesFile*()> settings;       // where the keys live; may give null
        juce::String keyLastSeen { "updateLastSeenLatest" };   // newest version announced
        juce::String keyLastCheck { "updateLastCheckEpoch" };  // ms since 1970 of the last check that got through
        juce::String keyAutoCheck { "updateAutoCheck" };       // the panel's automatic-check switch
        juce::int64 intervalMs = 86400000;                     // the panel's automatic-check interval
        int timeoutMs = 5000;                                  // connection time-out, kept within kMin/kMaxTimeoutMs
        juce::String productKey;                               // product name sent to the endpoint
        juce::String endpointBase;                             // "https://" + host; empty: no check reaches anything
        juce::String productPage;                              // shown when the answer names no usable page
        RequestFactory requestFactory;                         // replaces WebRequest when set
    };

    static constexpr int kMinTimeoutMs = 1000;
    static constexpr int kMaxTimeoutMs = 30000;
    static constexpr int kMaxBodyBytes = 1 << 20;
    static constexpr int kReadChunkBytes = 1024;
    /** How much longer than the time-out the destructor waits before it waits without bound. */
    static constexpr int kShutdownGraceMs = 3000;

    explicit UpdateChecker (Config);
    ~UpdateChecker() override;

    /** Message thread. Starts a check that calls `onResult` once with its outcome; while a check
        runs or waits for delivery, only the callback is replaced. When the thread cannot be
        started, `onResult` is called at once with an empty result. */
    void check (Callback onResult);

    /** The product page when configured, else the endpoint. */
    juce::String releasesPage() const;

    const Config& config() const noexcept { return configuration; }

    /** The settings file the checker keeps its keys in, or null when there is none. */
    juce::PropertiesFile* settingsFile() const;

    /** The newest version a check announced and the settings still hold ("updateLastSeenLatest"),
        empty when there is none or no settings file. */
    juce::String lastSeenLatest() const;

    /** Whether a check has announced a release newer than the running version: the remembered
        version is newer by the checker's comparison. False when nothing is remembered. */
    bool newerSeen() const;

    /** The endpoint's host, or empty when `endpointBase` is not a valid base. */
    static juce::String isValidEndpoint (const juce::String& endpointBase);

    /** The version comparison the checker uses (see update/Versions.h). */
    static bool isNewer (const juce::String& candidate, const juce::String& current);

private:
    void run() override;
    void handleAsyncUpdate() override;

    Result fetch();
    std::unique_ptr<Request> makeRequest (const juce::String& url, const juce::String& headers) const;
    /** Reads the body within its limits; true when it arrived whole and in time. */
    bool readBody (Request& request, std::string& body);
    void record (juce::PropertiesFile& file, const Result& r) const;

    const Config configuration;
    Callback callback;             // message thread only
    bool checkInProgress = false;  // message thread only: from start until delivery
    Result pending;                // guarded by lock
    juce::CriticalSection lock;
    Request* inFlight = nullptr;   // guarded by lock

    JUCE_DECLARE_NON_COPYABLE (UpdateChecker)
};

} // namespace keldaworks::appkit
