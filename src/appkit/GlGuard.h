#pragma once

#include "appkit/GlEnvironment.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace keldaworks::appkit
{

class GlSurface;

/** Protects the program from GL drivers that crash, hang, run in software or cannot carry the
    scene: decides whether GL may be tried, keeps a start record on disk while a start is in
    progress, watches the first frames and falls back, and keeps the user's sky mode. Its files
    "GL.settings" and "GL.log" are shared by every process of the product. */
class GlGuard : private juce::Timer
{
public:
    struct Config
    {
        juce::String company;
        juce::String product;
        juce::String version;
        juce::File folder;         // empty: the switch's folder, else the user settings folder
        int healthyFrames = 3;
        int firstFrameTimeoutMs = 3000;
    };

    enum Mode { automatic = 0, live = 1, pictures = 2 };

    explicit GlGuard (Config config, GlEnvironment environment = GlEnvironment::fromProcess());
    ~GlGuard() override;

    /** Called when the guard falls back: the reason, and whether the GL thread is stuck in a
        callback (then nobody may wait for it). */
    std::function<void (const juce::String& reason, bool stuck)> onFallBack;
    /** Whether the watched component is on screen; unset: its isShowing(). */
    std::function<bool()> showingQuery;

    /** The start decision, asked at every attach. */
    bool mayUseGl();

    /** Begins watching one GL start on `surface`, drawn into `component`: writes the start
        record and runs the watchdog. */
    void watch (GlSurface& surface, juce::Component& component);
    /** Stops the watchdog and forgets the surface's failure callback. */
    void unwatch();
    /** `unwatch`, then removes this process's start record if the start never became healthy. */
    void finish();

    /** GL thread, with the context current: the renderer check. False when GL must not carry
        the scene (the reason is then pending). */
    bool checkRenderer();

    /** Any thread: only the first reason of a watch counts. */
    void refuse (const juce::String& reason);

    int mode();
    void setMode (int newMode);
    /** Forgets the recorded fall-back; the owner rebuilds its sky afterwards. */
    void retryByHand();
    /** The stored fall-back reason, read afresh from the file (empty: none). */
    juce::String fallbackReason();

    /** "GL.settings", for owners that read more of it; call `reload` first. */
    juce::PropertiesFile& settings() { return *store; }
    /** Forgets the in-memory properties and reads the file again. */
    void reload();

    /** The watchdog's step, run by the timer every 100 ms (tests call it with their own clock). */
    void tick();

    /** True while this guard's part of a GL start is still open (not healthy, fallen back or
        finished). */
    bool isRegistered() const noexcept { return registered; }
    bool isHealthy() const noexcept { return healthy; }
    bool isWatching() const noexcept { return watchedComponent != nullptr; }

    // The GPU host's counters, changed on the GL thread.
    void frameRendered() noexcept { frames.fetch_add (1); }
    void enterCallback() noexcept { inCallbacks.fetch_add (1); }
    void leaveCallback() noexcept { inCallbacks.fetch_sub (1); }

    /** The folder of "GL.settings" and "GL.log". */
    juce::File directory() const;
    juce::File logFile() const { return directory().getChildFile ("GL.log"); }
    juce::String rendererName() const;

    /** Software renderers the automatic mode does not try (substring, any letter case). */
    static bool isSoftwareRenderer (const juce::String& name);
    /** The text form of a "mode" value: 0 auto, 1 live, 2 pictures. */
    static int parseMode (const juce::String& stored);
    /** One "GL.log" line without its line feed. */
    static juce::String logLine (const juce::Time& when, const juce::String& product, const juce::String& version,
                                 const juce::String& renderer, const juce::String& message);

private:
    void timerCallback() override { tick(); }

    void fallBack (const juce::String& reason, bool stuck);
    void recordFallback (const juce::String& reason, const juce::String& renderer, const juce::String& version);
    void clearFallback();
    void clearTrial();
    void removeTrialKeys();
    void log (const juce::String& message, const juce::String& renderer, const juce::String& version);
    void save();
    juce::String nowText() const;

    const Config config;
    const GlEnvironment env;
    std::unique_ptr<juce::PropertiesFile> store;
    bool storeWritable = true; // false while the file is damaged and could not be set aside

    GlSurface* watchedSurface = nullptr;
    juce::Component* watchedComponent = nullptr;
    // The GL thread's hang fault waits on this flag of the last watched surface (set when that
    // surface starts to detach); it outlives every watch because the host detaches before it
    // lets the surface go.
    std::atomic<const std::atomic<bool>*> hangRelease { nullptr };

    bool fellBack = false, healthy = false, rendererRecorded = false, registered = false;
    juce::String registeredFolder;

    double timeoutMs = 3000.0, waitedMs = 0.0, lastTickMs = 0.0;
    int waitTicks = 0;

    mutable std::mutex mutex;
    juce::String pendingRefusal;
    juce::String currentRenderer;

    std::atomic<int> frames { 0 };
    std::atomic<int> inCallbacks { 0 };
    std::atomic<bool> liveForced { false };
};

} // namespace keldaworks::appkit
