/*
 * Decides whether a GL surface may start, watches its first frames and remembers in a settings
 * file when a start went wrong. mayUseGl is asked first; watch then stores a start record with
 * this process's id, which goes away after enough frames, after a fall-back or in finish. A record
 * whose process is dead thus means an unfinished start, and mayUseGl turns it into a fall-back for
 * that version. The GL thread leaves its renderer name and any refusal under the mutex, and tick
 * acts on them, because the settings store itself has no lock here.
 */
#include "appkit/GlGuard.h"

#include "appkit/GlSurface.h"
#include "appkit/SettingsLocation.h"

#include <juce_opengl/juce_opengl.h>

#include <map>
#include <thread>

namespace keldaworks::appkit
{

namespace
{
    const char* const trialKeys[] = { "trialPid", "trialTime", "trialVersion", "trialRenderer" };
    const char* const fallbackKeys[] = { "fallback", "fallbackVersion", "fallbackRenderer" };

    // How many guards of this process count themselves under each folder, so that several
    // editors in one process share one start record and only the last one removes it.
    std::map<juce::String, int>& registeredGuards()
    {
        static std::map<juce::String, int> table;
        return table;
    }

    // A message or renderer as one line: trimmed, blank lines dropped, the rest joined by " / ".
    juce::String oneLine (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text.trim());
        lines.trim();
        lines.removeEmptyStrings (true);
        return lines.joinIntoString (" / ");
    }

    constexpr double tickMs = 100.0;
    // Longer gaps between ticks, as after a suspend or a blocked message thread, say nothing about
    // GL and are left out of the first-frame wait.
    constexpr double longestCountedGapMs = 400.0;
    // Ten ticks of 100 ms make about one second.
    constexpr int stuckTicksAllowed = 10;
}

GlGuard::GlGuard (Config c, GlEnvironment e)
    : config (std::move (c)), env (std::move (e)), timeoutMs (config.firstFrameTimeoutMs)
{
    const auto folder = directory();
    folder.createDirectory();

    juce::PropertiesFile::Options options;
    options.applicationName = "GL";
    options.filenameSuffix = ".settings";
    options.folderName = folder.getFullPathName();
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // A negative delay turns timed saving off, so a group of changed values reaches the file
    // together when save runs.
    options.millisecondsBeforeSaving = -1;
    options.processLock = nullptr;
    store = openUserSettings (options);
}

GlGuard::~GlGuard()
{
    unwatch();
    finish();
}

// The configured folder wins over the environment switch, and that one over the user's settings
// folder.
juce::File GlGuard::directory() const
{
    if (config.folder != juce::File())
        return config.folder;
    if (const auto fromSwitch = env.absoluteGlDir(); fromSwitch != juce::File())
        return fromSwitch;
    return userSettingsFolder (config.company + "/" + config.product);
}

// Changes follow the order reload, set, save: a value set before a reload and not saved would be
// dropped, and setting without a reload could write back old values of other processes.
void GlGuard::reload()
{
    // The file's state, with other processes' changes, is what remains; a file another process
    // left damaged is set aside unread, and one that cannot be set aside is never saved over.
    storeWritable = rereadSettings (*store);
}

void GlGuard::save()
{
    if (storeWritable)
        store->saveIfNeeded();
}

juce::String GlGuard::nowText() const
{
    return env.wallClock().toISO8601 (true);
}

// Returns a copy made under the lock, because the GL thread writes the name in checkRenderer.
juce::String GlGuard::rendererName() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return currentRenderer;
}

// An unfinished start is dealt with first, then the user's mode decides, and the stored fall-back
// counts only in automatic mode.
bool GlGuard::mayUseGl()
{
    reload();
    const auto pid = store->getValue ("trialPid").getIntValue();

    // A missing record reads as 0. Our own id belongs to another guard in this process, and a
    // living process may still be starting, so neither is a failure.
    if (pid != 0 && pid != env.ownPid && ! env.processAlive (pid))
    {
        auto version = store->getValue ("trialVersion").trim();
        // A record without a version is charged to the running one; otherwise the comparison below
        // would see a new version and try GL again at once.
        if (version.isEmpty())
            version = config.version;
        const auto renderer = store->getValue ("trialRenderer");
        const auto time = store->getValue ("trialTime");
        recordFallback ("the last start with GL did not finish (process " + juce::String (pid) + ", " + time + ")",
                        renderer, version);
        removeTrialKeys();
        // Must be on disk before the reload that follows, which would discard it.
        save();
    }

    reload();
    switch (mode())
    {
        case live: return true;
        case pictures: return false;
        default: break;
    }

    const auto fallback = store->getValue ("fallback");
    if (fallback.isEmpty())
        return true;

    const auto fallbackVersion = store->getValue ("fallbackVersion");
    // Any other version counts as new, older ones included: with a fall-back stored for "1.2",
    // both "1.3" and "1.1" clear it and try GL again.
    if (fallbackVersion == config.version)
        return false;

    log ("a new version (" + config.version + ", was " + fallbackVersion + "): GL is tried again",
         store->getValue ("fallbackRenderer"), config.version);
    clearFallback();
    return true;
}

// May be called again for another surface: the counters and the renderer start afresh, while the
// guard stays registered once.
void GlGuard::watch (GlSurface& surface, juce::Component& component)
{
    stopTimer();
    // The callback captures this guard, and the old surface must not report into the new watch.
    if (watchedSurface != nullptr && watchedSurface != &surface)
        watchedSurface->setFailureCallback (nullptr);

    watchedSurface = &surface;
    watchedComponent = &component;
    // The simulated hang in checkRenderer reads this flag from the GL thread to learn when it may
    // return.
    hangRelease.store (&surface.detachingFlag());
    frames.store (0);
    fellBack = healthy = rendererRecorded = false;
    timeoutMs = config.firstFrameTimeoutMs;
    waitedMs = 0.0;
    waitTicks = 0;
    lastTickMs = env.nowMs();

    {
        const std::lock_guard<std::mutex> lock (mutex);
        pendingRefusal.clear();
        currentRenderer.clear();
    }

    if (! registered)
    {
        registered = true;
        // The name is kept so that clearTrial lowers the same count that was raised here.
        registeredFolder = directory().getFullPathName();
        ++registeredGuards()[registeredFolder];
    }

    reload();
    store->setValue ("trialPid", env.ownPid);
    store->setValue ("trialTime", nowText());
    store->setValue ("trialVersion", config.version);
    // This start's renderer is not known yet; a name left from an earlier one would be blamed if
    // the process died now.
    store->removeValue ("trialRenderer");
    // Saved before the watching begins, so a crash in the driver leaves the record for the next
    // run to find.
    save();

    // The GL thread must not read the store, so it gets the mode through this atomic copy, which
    // tick refreshes.
    liveForced.store (mode() == live);

    // The callback just files the reason; the fall-back itself happens in tick.
    surface.setFailureCallback ([this] (const juce::String& text) { refuse ("the GL context failed: " + text); });
    startTimer ((int) tickMs);
}

// The start record stays; finish or a decision in tick removes it.
void GlGuard::unwatch()
{
    stopTimer();
    if (watchedSurface != nullptr)
        watchedSurface->setFailureCallback (nullptr);
    watchedSurface = nullptr;
    watchedComponent = nullptr;
}

// Closing before the guard has decided is no failed start, so the record goes. After a healthy
// start or a fall-back the guard is no longer registered and nothing is written.
void GlGuard::finish()
{
    unwatch();
    if (registered)
    {
        reload();
        clearTrial();
        save();
    }
}

// Runs on the GL thread with the context current; false means this context is not to be used. A
// driver that gives no name leaves it empty, and an empty name passes as hardware.
bool GlGuard::checkRenderer()
{
    auto name = env.glRenderer;
    if (name.isEmpty())
        if (const auto* driverName = juce::gl::glGetString (juce::gl::GL_RENDERER))
            name = juce::String::fromUTF8 (reinterpret_cast<const char*> (driverName));

    {
        const std::lock_guard<std::mutex> lock (mutex);
        currentRenderer = name;
    }

    if (env.glFailHook ("hang"))
    {
        // The GL thread does not come back, as a stuck driver would not; it is let go only when
        // the surface detaches, so that a run in this mode can still quit.
        for (;;)
        {
            if (const auto* release = hangRelease.load(); release != nullptr && release->load())
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }
    }

    // The user's "live" mode accepts a software renderer as well.
    if (isSoftwareRenderer (name) && ! liveForced.load())
    {
        refuse ("a software renderer: " + name);
        return false;
    }
    return true;
}

// The names are looked for anywhere in the text and in any case, so "llvmpipe (256 bits)" matches.
bool GlGuard::isSoftwareRenderer (const juce::String& name)
{
    for (const auto* soft : { "llvmpipe", "softpipe", "SwiftShader", "Apple Software Renderer",
                              "GDI Generic", "Microsoft Basic Render Driver" })
        if (name.containsIgnoreCase (soft))
            return true;
    return false;
}

void GlGuard::refuse (const juce::String& reason)
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The first reason is kept, since later ones are often its consequences. Empty stands for no
    // refusal, so a blank reason is replaced by words.
    if (pendingRefusal.isEmpty())
        pendingRefusal = reason.trim().isNotEmpty() ? reason : juce::String ("a refusal without a reason");
}

void GlGuard::tick()
{
    const auto now = env.nowMs();
    const auto gap = now - lastTickMs;
    lastTickMs = now;

    liveForced.store (mode() == live);

    juce::String refusal;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Copied but not cleared: while the GL thread is stuck, the following ticks must find the
        // refusal again.
        refusal = pendingRefusal;
    }
    const bool stuck = inCallbacks.load() > 0;
    const int framesSoFar = frames.load();
    const bool showing = watchedComponent != nullptr
                         && (showingQuery ? showingQuery() : watchedComponent->isShowing());

    if (refusal.isNotEmpty())
    {
        // A GL thread inside a callback gets about a second to come back before the fall-back
        // is recorded as stuck.
        if (stuck && ++waitTicks < stuckTicksAllowed)
            return;
        // With a stuck thread the first nine ticks return above and the tenth arrives here; if the
        // thread comes back earlier, the fall-back is recorded as not stuck.
        fallBack (refusal, stuck);
        return;
    }

    // Only time on screen counts, as a hidden component may get no frames. With a timeout of 3000
    // ms, thirty ticks of 100 ms end the wait, while a single gap of 5000 ms adds nothing.
    if (framesSoFar == 0 && showing && gap <= longestCountedGapMs)
    {
        waitedMs += gap;
        if (waitedMs >= timeoutMs)
        {
            fallBack ("no frame " + juce::String (config.firstFrameTimeoutMs / 1000.0, 1) + " s after the attach", stuck);
            return;
        }
    }

    if (! healthy)
    {
        if (framesSoFar >= config.healthyFrames)
        {
            // From here on a crash is no longer taken for a failed start, but the timer goes on,
            // so a later refusal still leads to a fall-back.
            healthy = true;
            reload();
            clearTrial();
            const auto old = store->getValue ("healthyRenderer");
            const auto current = rendererName();
            if (old.isNotEmpty() && old != current)
                log ("a new renderer, healthy (was " + old + ")", current, config.version);
            store->setValue ("healthyRenderer", current);
            store->setValue ("healthyVersion", config.version);
            save();
        }
        else if (! rendererRecorded)
        {
            if (const auto name = rendererName(); name.isNotEmpty())
            {
                // Stored as soon as it is known, and once per watch, so a crash before the healthy
                // mark can be tied to its renderer.
                rendererRecorded = true;
                reload();
                store->setValue ("trialRenderer", name);
                save();
            }
        }
    }
}

// Acts once per watch. The file gets the reason with the note about the stuck thread; the callback
// gets the bare reason and the flag, after everything is saved.
void GlGuard::fallBack (const juce::String& reason, bool stuck)
{
    if (fellBack)
        return;
    fellBack = true;
    stopTimer();
    reload();

    const auto text = stuck ? reason + " (the GL thread did not come back)" : reason;
    recordFallback (text, rendererName(), config.version);
    clearTrial();
    save();

    if (onFallBack)
        onFallBack (reason, stuck);
}

// Sets the values without saving them; the caller has to call save.
void GlGuard::recordFallback (const juce::String& reason, const juce::String& renderer, const juce::String& version)
{
    store->setValue ("fallback", reason);
    store->setValue ("fallbackVersion", version);
    store->setValue ("fallbackRenderer", renderer);
    log (reason, renderer, version);
}

void GlGuard::clearFallback()
{
    for (const auto* key : fallbackKeys)
        store->removeValue (key);
    save();
}

// Also leaves saving to the caller. The guard gives up its registration even when the record has
// to stay for others.
void GlGuard::clearTrial()
{
    if (! registered)
        return;
    registered = false;

    auto& table = registeredGuards();
    const auto entry = table.find (registeredFolder);
    if (entry != table.end())
    {
        // With two guards on one folder the first leaves a count of 1 and keeps the record; the
        // second removes it.
        if (--entry->second > 0)
            return;
        table.erase (entry);
    }

    // Another process may have written its own start over ours in the meantime, and that record
    // must survive.
    if (store->getValue ("trialPid").getIntValue() == env.ownPid)
        removeTrialKeys();
}

void GlGuard::removeTrialKeys()
{
    for (const auto* key : trialKeys)
        store->removeValue (key);
}

void GlGuard::retryByHand()
{
    reload();
    // Logged before the keys are removed, because the line needs the stored renderer.
    log ("tried again by hand", store->getValue ("fallbackRenderer"), config.version);
    for (const auto* key : fallbackKeys)
        store->removeValue (key);
    save();
}

juce::String GlGuard::fallbackReason()
{
    reload();
    return store->getValue ("fallback");
}

// Unknown or empty words mean automatic: " Live " gives live, "on" gives automatic.
int GlGuard::parseMode (const juce::String& stored)
{
    // Only ASCII white space (9 to 13 and the blank) is trimmed.
    const auto isBlank = [] (juce::juce_wchar ch) { return ch == ' ' || (ch >= 9 && ch <= 13); };
    int first = 0, last = stored.length();
    while (first < last && isBlank (stored[first]))
        ++first;
    while (last > first && isBlank (stored[last - 1]))
        --last;
    const auto word = stored.substring (first, last);
    if (word.equalsIgnoreCase ("live"))
        return live;
    if (word.equalsIgnoreCase ("off"))
        return pictures;
    return automatic;
}

// Reads the values in memory, so a change made by another process shows after the next reload.
int GlGuard::mode()
{
    return parseMode (store->getValue ("mode", "auto"));
}

void GlGuard::setMode (int newMode)
{
    reload();
    store->setValue ("mode", newMode == live ? "live" : newMode == pictures ? "off" : "auto");
    save();
}

juce::String GlGuard::logLine (const juce::Time& when, const juce::String& product, const juce::String& version,
                               const juce::String& renderer, const juce::String& message)
{
    auto rendererText = oneLine (renderer);
    if (rendererText.isEmpty())
        rendererText = "(renderer unknown)";
    // Two blanks separate the fields, and oneLine keeps a message of several lines from breaking
    // the one-entry-per-line form.
    return when.toISO8601 (true) + "  " + product + " " + version + "  " + rendererText + "  " + oneLine (message);
}

void GlGuard::log (const juce::String& message, const juce::String& renderer, const juce::String& version)
{
    const auto line = logLine (env.wallClock(), config.product, version.isNotEmpty() ? version : config.version,
                               renderer, message) + "\n";
    // A stream, not appendText: that one writes CR LF line ends on this platform.
    juce::FileOutputStream out (logFile());
    // The stream starts at the end of an existing file, so entries add up. If it cannot be opened
    // the entry is dropped and the guard carries on.
    if (out.openedOk())
        out.writeText (line, false, false, nullptr);
}

} // namespace keldaworks::appkit
