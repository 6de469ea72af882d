#include "update/UpdateChecker.h"

#include "update/Addresses.h"
#include "update/UpdateAnswer.h"
#include "update/Versions.h"

namespace keldaworks::appkit
{

namespace
{
std::string toStd (const juce::String& s)
{
    return s.toStdString();
}

juce::String fromStd (const std::string& s)
{
    return juce::String::fromUTF8 (s.data(), static_cast<int> (s.size()));
}

UpdateChecker::Config withTimeoutInRange (UpdateChecker::Config c)
{
    c.timeoutMs = juce::jlimit (UpdateChecker::kMinTimeoutMs, UpdateChecker::kMaxTimeoutMs, c.timeoutMs);
    return c;
}
} // namespace

//==============================================================================
UpdateChecker::WebRequest::WebRequest (const juce::String& url, const juce::String& headers, int timeoutMs)
    : stream (juce::URL (url), false)
{
    stream.withExtraHeaders (headers).withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (kMaxRedirects);
}

bool UpdateChecker::WebRequest::open()
{
    if (cancelled.load())
        return false;
    // With curl, connect() also returns true when the connection was refused or failed: only
    // a stream without error that got a status line has really reached the server.
    return stream.connect (nullptr) && ! stream.isError() && stream.getStatusCode() > 0;
}

int UpdateChecker::WebRequest::statusCode()
{
    return stream.getStatusCode();
}

int UpdateChecker::WebRequest::read (char* buffer, int maxBytes)
{
    if (cancelled.load())
        return 0;
    const int n = stream.read (buffer, maxBytes);
    if (n > 0)
        received += n;
    return n;
}

bool UpdateChecker::WebRequest::isComplete()
{
    if (cancelled.load() || stream.isError() || ! stream.isExhausted())
        return false;

    const auto length = stream.getTotalLength();
    if (length < 0)
        return true;

    // A declared length counts the encoded bytes, which need not match what is read. (JUCE's
    // curl stream loses the first response header; curl is never asked to decode here, so the
    // byte count below still decides rightly when that header was this one.)
    const auto encoding = stream.getResponseHeaders()["Content-Encoding"].trim();
    if (encoding.isNotEmpty() && ! encoding.equalsIgnoreCase ("identity"))
        return true;

    return received >= length;
}

void UpdateChecker::WebRequest::cancel()
{
    cancelled.store (true);
    stream.cancel();
}

//==============================================================================
UpdateChecker::UpdateChecker (Config c)
    : juce::Thread (c.appName + " UpdateChecker"),
      configuration (withTimeoutInRange (std::move (c)))
{
    if (auto* file = settingsFile())
    {
        // Reloading over unsaved changes would bring back what is on disk, so save them first;
        // if that fails, the values in memory are the better ones to keep.
        if (file->saveIfNeeded())
            file->reload();

        const auto seen = file->getValue (configuration.keyLastSeen);
        if (seen.isNotEmpty() && ! isNewer (seen, configuration.currentVersion))
        {
            // The user has updated since that release was announced.
            file->removeValue (configuration.keyLastSeen);
            file->saveIfNeeded();
        }
    }
}

UpdateChecker::~UpdateChecker()
{
    signalThreadShouldExit();
    {
        const juce::ScopedLock hold (lock);
        if (inFlight != nullptr)
            inFlight->cancel();
    }

    // run() uses this object's members until it returns, so the object must not go before the
    // thread does: after the bounded wait, keep waiting rather than pull the members away.
    if (! waitForThreadToExit (configuration.timeoutMs + kShutdownGraceMs))
        waitForThreadToExit (-1);

    cancelPendingUpdate();
}

void UpdateChecker::check (Callback onResult)
{
    callback = std::move (onResult);
    if (checkInProgress)
        return;

    // A thread that has delivered may still be on its way out; it must be gone before it can be
    // started again.
    const bool idle = waitForThreadToExit (configuration.timeoutMs);
    if (idle && startThread())
    {
        checkInProgress = true;
        return;
    }

    auto taken = std::move (callback);
    callback = nullptr;
    if (taken)
        taken (Result {});
}

juce::String UpdateChecker::releasesPage() const
{
    return fromStd (std::string (update_rules::releasesPage (toStd (configuration.productPage),
                                                             toStd (configuration.endpointBase))));
}

juce::String UpdateChecker::isValidEndpoint (const juce::String& endpointBase)
{
    return fromStd (update_rules::endpointHost (toStd (endpointBase)));
}

bool UpdateChecker::isNewer (const juce::String& candidate, const juce::String& current)
{
    return update_rules::isNewer (toStd (candidate), toStd (current));
}

juce::PropertiesFile* UpdateChecker::settingsFile() const
{
    return configuration.settings ? configuration.settings() : nullptr;
}

juce::String UpdateChecker::lastSeenLatest() const
{
    const auto* file = settingsFile();
    return file != nullptr ? file->getValue (configuration.keyLastSeen).trim() : juce::String();
}

bool UpdateChecker::newerSeen() const
{
    const auto seen = lastSeenLatest();
    return seen.isNotEmpty() && isNewer (seen, configuration.currentVersion);
}

//==============================================================================
void UpdateChecker::run()
{
    auto result = fetch();
    if (threadShouldExit())
        return;

    {
        const juce::ScopedLock hold (lock);
        pending = std::move (result);
    }
    triggerAsyncUpdate();
}

std::unique_ptr<UpdateChecker::Request> UpdateChecker::makeRequest (const juce::String& url,
                                                                   const juce::String& headers) const
{
    if (configuration.requestFactory)
        return configuration.requestFactory (url, headers, configuration.timeoutMs);
    return std::make_unique<WebRequest> (url, headers, configuration.timeoutMs);
}

bool UpdateChecker::readBody (Request& request, std::string& body)
{
    const double deadline = juce::Time::getMillisecondCounterHiRes() + 2.0 * configuration.timeoutMs;
    char chunk[kReadChunkBytes];

    while (body.size() < static_cast<size_t> (kMaxBodyBytes) && ! threadShouldExit())
    {
        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;

        const int wanted = static_cast<int> (std::min<size_t> (kReadChunkBytes, kMaxBodyBytes - body.size()));
        const int n = request.read (chunk, wanted);
        if (n > 0)
        {
            body.append (chunk, static_cast<size_t> (std::min (n, wanted)));
            continue;
        }
        return request.isComplete() && juce::Time::getMillisecondCounterHiRes() <= deadline;
    }

    // A body that fills the limit is taken as cut short, whatever follows.
    return false;
}

UpdateChecker::Result UpdateChecker::fetch()
{
    Result result;
    const auto address = update_rules::requestAddress (toStd (configuration.endpointBase),
                                                       toStd (configuration.productKey),
                                                       toStd (configuration.currentVersion));
    if (! address.has_value())
        return result;

    auto request = makeRequest (fromStd (*address), fromStd (update_rules::requestHeaders (toStd (configuration.appName))));
    if (request == nullptr)
        return result;

    {
        const juce::ScopedLock hold (lock);
        if (threadShouldExit())
            return result;
        inFlight = request.get();
    }

    std::string body;
    bool complete = false;
    const bool opened = request->open();
    if (opened && request->statusCode() == 200)
        complete = readBody (*request, body);

    {
        const juce::ScopedLock hold (lock);
        inFlight = nullptr;
    }
    request.reset();

    result.reached = opened;
    if (threadShouldExit() || body.empty() || ! complete)
        return result;

    const auto outcome = update_rules::evaluateAnswer (body, { toStd (configuration.currentVersion),
                                                                toStd (configuration.endpointBase),
                                                                toStd (configuration.productPage) });
    result.ok = outcome.ok;
    result.newer = outcome.newer;
    result.latest = fromStd (outcome.latest);
    result.pageUrl = fromStd (outcome.pageUrl);
    result.notes = fromStd (outcome.notes);
    return result;
}

//==============================================================================
void UpdateChecker::handleAsyncUpdate()
{
    Result r;
    {
        const juce::ScopedLock hold (lock);
        r = pending;
    }
    checkInProgress = false;

    if (auto* file = settingsFile())
        record (*file, r);

    auto taken = std::move (callback);
    callback = nullptr;
    if (taken)
        taken (r);
}

void UpdateChecker::record (juce::PropertiesFile& file, const Result& r) const
{
    const juce::String now (juce::Time::currentTimeMillis());

    if (r.ok)
    {
        if (r.newer && r.latest.isNotEmpty())
        {
            file.setValue (configuration.keyLastSeen, r.latest);
            file.setValue (configuration.keyLastCheck, now);
        }
        else
        {
            file.removeValue (configuration.keyLastSeen);
        }
    }

    if (r.ok || (configuration.productKey.isNotEmpty() && r.reached))
        file.setValue (configuration.keyLastCheck, now);

    file.saveIfNeeded();
}

} // namespace keldaworks::appkit
