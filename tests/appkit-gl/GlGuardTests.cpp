/*
 * Exercises a guard that decides whether a start may use GL, watches that start until it proves
 * healthy or fails, and remembers the outcome in a settings file. Tests usually seed that file
 * through the rig, build a guard and play the GL side by hand: frames, refusals and callback entry
 * are reported by direct calls, and tick makes the guard act on them. Results are read back from
 * the settings, the log and the fall-back callback. Because the outcome lives in the file, a
 * second guard from the same rig sees what the first one stored.
 */
#include "GuardRig.h"

#include "appkit/DamagedSettings.h"
#include "appkit/GlGuard.h"
#include "appkit/GlSurface.h"

#include <gtest/gtest.h>

using keldaworks::appkit::GlGuard;
using keldaworks::appkit::GlSurface;
using lumeral::testing::GuardRig;

namespace
{
// What a guard needs to watch. The tests that use it do not attach the surface themselves; the
// frames and refusals they check come from calls made on the guard.
struct Watched
{
    // Inside this struct GlEnvironment names the static function below, so this is a call to it
    // and not a constructor. The surface therefore gets the environment of the process, and
    // changes a test makes to rig.env do not reach it.
    GlSurface surface { GlEnvironment() };
    juce::Component component;

    static keldaworks::appkit::GlEnvironment GlEnvironment() { return keldaworks::appkit::GlEnvironment::fromProcess(); }
};

// What the guard reported through onFallBack. The count lets a test tell a single report from a
// repeated one, and the reason is the bare text, without the note about the GL thread that the
// settings add when it is stuck.
struct FallBackRecord
{
    int calls = 0;
    juce::String reason;
    bool stuck = false;
};

// The callback keeps a reference to the record, so the record must still exist at any later tick
// that could report a fall-back.
void recordFallBacks (GlGuard& guard, FallBackRecord& record)
{
    guard.onFallBack = [&record] (const juce::String& reason, bool stuck)
    {
        ++record.calls;
        record.reason = reason;
        record.stuck = stuck;
    };
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The mode: read trimmed and in any case; anything else is auto.

TEST (GlGuardMode, StoredTextsReadAsTheirModes)
{
    struct Case { const char* stored; int mode; };
    // Tabs, line ends, vertical tabs and form feeds are trimmed, but a no-break space (C2 A0) is
    // not, so that text falls to automatic. So does "pictures": the stored word for that mode is
    // "off", and the name of the constant means nothing in the file.
    const Case cases[] = {
        { "live", GlGuard::live },     { "  LIVE \t", GlGuard::live }, { "Live\r\n", GlGuard::live },
        { "\x0b" "live\x0c", GlGuard::live },
        { "off", GlGuard::pictures },  { " OFF ", GlGuard::pictures }, { "oFf\n", GlGuard::pictures },
        { "auto", GlGuard::automatic }, { "", GlGuard::automatic },   { "pictures", GlGuard::automatic },
        { "lively", GlGuard::automatic }, { "li ve", GlGuard::automatic }, { "\xc2\xa0live", GlGuard::automatic },
    };
    for (const auto& c : cases)
        EXPECT_EQ (GlGuard::parseMode (juce::String::fromUTF8 (c.stored)), c.mode) << "stored: '" << c.stored << "'";
}

TEST (GlGuardMode, DecidesTheStartWhateverFallBackIsRecorded)
{
    struct Case { const char* stored; bool withFallback; bool mayUseGl; };
    // Live and off ignore a recorded fall-back, so each is paired with the state that would give
    // the opposite answer in automatic mode. Only automatic follows the record, and an unknown
    // word behaves like it.
    const Case cases[] = {
        { " Live ", true, true },  { "off", false, false },   { "OFF", true, false },
        { "auto", false, true },   { "auto", true, false },   { "something", true, false },
    };
    for (const auto& c : cases)
    {
        GuardRig rig;
        juce::StringPairArray values;
        values.set ("mode", c.stored);
        if (c.withFallback)
        {
            values.set ("fallback", "a software renderer: llvmpipe");
            // Has to match the version the rig's guard runs as by default. Under an older one the
            // guard would drop the fall-back and try GL again, and the automatic rows would no
            // longer expect false.
            values.set ("fallbackVersion", "0.1.5");
        }
        rig.writeSettings (values);
        EXPECT_EQ (rig.makeGuard()->mayUseGl(), c.mayUseGl) << "mode '" << c.stored << "', fall-back " << c.withFallback;
    }
}

TEST (GlGuardMode, SetModeWritesTheWordsAndKeepsOtherProcessesKeys)
{
    GuardRig rig;
    auto guard = rig.makeGuard();
    // The 7 is no known mode: it must be stored as "auto" and also reported back as automatic, not
    // as 7.
    const std::pair<int, const char*> cases[] = { { GlGuard::live, "live" }, { GlGuard::pictures, "off" },
                                                  { GlGuard::automatic, "auto" }, { 7, "auto" } };
    for (const auto& [mode, word] : cases)
    {
        // Written after the guard was built and with a new value each round. A guard that saved a
        // copy of the settings it had read earlier would bring back an old value here and fail the
        // check below.
        juce::StringPairArray other;
        other.set ("healthyRenderer", juce::String ("written elsewhere ") + word);
        rig.writeSettings (other);

        guard->setMode (mode);
        const auto stored = rig.readSettings();
        EXPECT_EQ (stored->getValue ("mode"), word);
        EXPECT_EQ (stored->getValue ("healthyRenderer"), juce::String ("written elsewhere ") + word);
        EXPECT_EQ (guard->mode(), mode == 7 ? GlGuard::automatic : mode);
    }
}

// ---------------------------------------------------------------------------------------------
// The start record left by an earlier process.

TEST (GlGuardStartRecord, EarlierStartsAreJudgedByWhetherTheirProcessRuns)
{
    struct Case
    {
        const char* name;
        int pid;
        bool alive;
        const char* trialVersion;
        bool mayUseGl;
        const char* fallback;        // recorded afterwards ("" none)
        const char* fallbackVersion;
        bool recordKept;
    };
    // The rig's own id is not in its set of running processes, yet that record must stay: a guard
    // may not take a start of its own process for a dead one. A blank trial version counts as the
    // running version, so the failure is stored under 0.1.5 and blocks GL.
    const Case cases[] = {
        { "own id", GuardRig::ownPid, false, "0.1.5", true, "", "", true },
        { "alive", 777, true, "0.1.5", true, "", "", true },
        { "dead, same version", 777, false, "0.1.5", false,
          "the last start with GL did not finish (process 777, 2026-12-30T08:00:00.000+00:00)", "0.1.5", false },
        { "dead, empty version", 777, false, "  ", false,
          "the last start with GL did not finish (process 777, 2026-12-30T08:00:00.000+00:00)", "0.1.5", false },
        // A start that died under the previous version is recorded under it, and the new
        // version then tries GL once more.
        { "dead, older version", 777, false, "0.1.4", true, "", "", false },
    };

    for (const auto& c : cases)
    {
        GuardRig rig;
        // The guard learns from this set which processes run; an id that is missing from it, other
        // than its own, counts as dead.
        if (c.alive)
            rig.running.insert (c.pid);
        juce::StringPairArray values;
        values.set ("trialPid", juce::String (c.pid));
        values.set ("trialTime", "2026-12-30T08:00:00.000+00:00");
        values.set ("trialVersion", c.trialVersion);
        values.set ("trialRenderer", "Radeon Test");
        rig.writeSettings (values);

        EXPECT_EQ (rig.makeGuard()->mayUseGl(), c.mayUseGl) << c.name;

        const auto stored = rig.readSettings();
        EXPECT_EQ (stored->getValue ("fallback"), c.fallback) << c.name;
        EXPECT_EQ (stored->getValue ("fallbackVersion"), c.fallbackVersion) << c.name;
        // The renderer moves from the start record to the fall-back, so it can be expected only in
        // rows that end with a fall-back recorded.
        if (juce::String (c.fallback).isNotEmpty())
            EXPECT_EQ (stored->getValue ("fallbackRenderer"), "Radeon Test") << c.name;
        EXPECT_EQ (stored->containsKey ("trialPid"), c.recordKept) << c.name;
        EXPECT_EQ (stored->containsKey ("trialRenderer"), c.recordKept) << c.name;
    }
}

TEST (GlGuardStartRecord, ADeadStartIsLoggedWithItsRendererAndVersion)
{
    GuardRig rig;
    juce::StringPairArray values;
    // No trialRenderer is stored, which is how the record looks when a start ends before its
    // renderer check. The log line then has to say "(renderer unknown)" in that field.
    values.set ("trialPid", "901");
    values.set ("trialTime", "2026-12-30T08:00:00.000+00:00");
    values.set ("trialVersion", "0.1.5");
    rig.writeSettings (values);

    EXPECT_FALSE (rig.makeGuard()->mayUseGl());
    const auto lines = rig.logLines();
    ASSERT_EQ (lines.size(), 1);
    EXPECT_EQ (lines[0], rig.wallTime.toISO8601 (true) + "  Lumeral 0.1.5  (renderer unknown)  "
                         "the last start with GL did not finish (process 901, 2026-12-30T08:00:00.000+00:00)");
}

TEST (GlGuardStartRecord, ANewVersionTriesAgainOnceAndASecondFailureKeepsGlOff)
{
    GuardRig rig;
    juce::StringPairArray values;
    values.set ("fallback", "no frame 3.0 s after the attach");
    values.set ("fallbackVersion", "0.1.4");
    values.set ("fallbackRenderer", "Old GPU");
    rig.writeSettings (values);

    auto guard = rig.makeGuard ("0.1.5");
    EXPECT_TRUE (guard->mayUseGl());
    {
        // The old fall-back is removed as soon as the new version decides to try, not after the
        // try succeeds. What limits the new version to one attempt is the fall-back that a failure
        // writes under its own number.
        const auto stored = rig.readSettings();
        for (const auto* key : { "fallback", "fallbackVersion", "fallbackRenderer" })
            EXPECT_FALSE (stored->containsKey (key)) << key;
    }
    auto lines = rig.logLines();
    ASSERT_EQ (lines.size(), 1);
    EXPECT_EQ (lines[0], rig.wallTime.toISO8601 (true)
                         + "  Lumeral 0.1.5  Old GPU  a new version (0.1.5, was 0.1.4): GL is tried again");

    // The retry fails in the new version: from now on GL stays off in it.
    Watched watched;
    guard->watch (watched.surface, watched.component);
    guard->refuse ("its shader did not build");
    guard->tick();
    EXPECT_EQ (rig.readSettings()->getValue ("fallbackVersion"), "0.1.5");
    // The fresh guard can know of the failure only from the file, while the old one has lived
    // through it; both must now refuse.
    EXPECT_FALSE (rig.makeGuard ("0.1.5")->mayUseGl());
    EXPECT_FALSE (guard->mayUseGl());
}

// ---------------------------------------------------------------------------------------------
// One watched start.

TEST (GlGuardWatch, WritesTheStartRecordAndClearsItWhenHealthyAfterThreeFrames)
{
    GuardRig rig;
    rig.env.glRenderer = "Radeon Test";
    juce::StringPairArray values;
    values.set ("healthyRenderer", "Old GPU");
    rig.writeSettings (values);

    auto guard = rig.makeGuard();
    Watched watched;
    // Watching writes the start record before any GL work is reported, so a crash at any later
    // point leaves a record that the next start can judge.
    guard->watch (watched.surface, watched.component);
    {
        const auto stored = rig.readSettings();
        EXPECT_EQ (stored->getValue ("trialPid"), juce::String (GuardRig::ownPid));
        EXPECT_EQ (stored->getValue ("trialTime"), rig.wallTime.toISO8601 (true));
        EXPECT_EQ (stored->getValue ("trialVersion"), "0.1.5");
        // The renderer is not known until checkRenderer has run, so the record begins without it
        // and gains it later.
        EXPECT_FALSE (stored->containsKey ("trialRenderer"));
    }

    ASSERT_TRUE (guard->checkRenderer());
    // Two frames are one short of the three needed. The tick that follows must leave the guard
    // registered and its start record in place, now with the renderer's name.
    for (int frame = 0; frame < 2; ++frame)
        guard->frameRendered();
    guard->tick();
    EXPECT_FALSE (guard->isHealthy());
    EXPECT_TRUE (guard->isRegistered());
    EXPECT_EQ (rig.readSettings()->getValue ("trialRenderer"), "Radeon Test");

    guard->frameRendered();
    // The third frame completes the count, and after this tick the outcome is settled: the start
    // record goes, and the healthy renderer and version are stored in its place.
    guard->tick();
    EXPECT_TRUE (guard->isHealthy());
    EXPECT_FALSE (guard->isRegistered());
    const auto stored = rig.readSettings();
    for (const auto* key : { "trialPid", "trialTime", "trialVersion", "trialRenderer" })
        EXPECT_FALSE (stored->containsKey (key)) << key;
    EXPECT_EQ (stored->getValue ("healthyRenderer"), "Radeon Test");
    EXPECT_EQ (stored->getValue ("healthyVersion"), "0.1.5");
    const auto lines = rig.logLines();
    ASSERT_EQ (lines.size(), 1);
    // The line is there because the stored healthy renderer, Old GPU, differs from the one that
    // has just proved healthy.
    EXPECT_EQ (GuardRig::messageOf (lines[0]), "a new renderer, healthy (was Old GPU)");
}

TEST (GlGuardWatch, RefusalsKeepTheFirstReason)
{
    struct Case { std::vector<juce::String> reasons; const char* recorded; };
    // A blank reason still counts as the first one. In the second row it is replaced by a fixed
    // text, and "second" must not take its place.
    const Case cases[] = {
        { { "this GL runs no shaders", "this GPU is too slow for it (31.250000 ms a frame)" }, "this GL runs no shaders" },
        { { "  \n\t", "second" }, "a refusal without a reason" },
        { { "" }, "a refusal without a reason" },
    };
    for (const auto& c : cases)
    {
        GuardRig rig;
        auto guard = rig.makeGuard();
        FallBackRecord record;
        recordFallBacks (*guard, record);
        Watched watched;
        guard->watch (watched.surface, watched.component);
        for (const auto& reason : c.reasons)
            guard->refuse (reason);
        guard->tick();
        // Comes after the fall-back was reported, so neither this refusal nor the next tick may
        // lead to a second call, a changed reason or another log line.
        guard->refuse ("after the fall-back");
        guard->tick();

        EXPECT_EQ (record.calls, 1);
        EXPECT_EQ (record.reason, c.recorded);
        EXPECT_FALSE (record.stuck);
        EXPECT_EQ (rig.readSettings()->getValue ("fallback"), c.recorded);
        EXPECT_FALSE (rig.readSettings()->containsKey ("trialPid"));
        EXPECT_EQ (rig.logLines().size(), 1);
    }
}

TEST (GlGuardWatch, AStuckGlThreadGetsTenTicksThenIsRecordedAsStuck)
{
    GuardRig rig;
    auto guard = rig.makeGuard();
    FallBackRecord record;
    recordFallBacks (*guard, record);
    Watched watched;
    guard->watch (watched.surface, watched.component);

    // Entering without leaving stands for a GL thread that is still inside its callback. The
    // refusal is known at once, but the guard holds the report back while it waits for the thread.
    guard->enterCallback();
    guard->refuse ("this GL runs no shaders");
    // Nine ticks must pass in silence; the tenth, after the loop, gives up waiting. The callback
    // then gets the plain reason and the stuck flag, while the stored text carries the note about
    // the thread as well.
    for (int tick = 1; tick < 10; ++tick)
    {
        guard->tick();
        ASSERT_EQ (record.calls, 0) << "tick " << tick;
    }
    guard->tick();
    EXPECT_EQ (record.calls, 1);
    EXPECT_TRUE (record.stuck);
    EXPECT_EQ (record.reason, "this GL runs no shaders");
    EXPECT_EQ (rig.readSettings()->getValue ("fallback"), "this GL runs no shaders (the GL thread did not come back)");
}

TEST (GlGuardWatch, AThreadThatComesBackInTimeIsNotStuck)
{
    GuardRig rig;
    auto guard = rig.makeGuard();
    FallBackRecord record;
    recordFallBacks (*guard, record);
    Watched watched;
    guard->watch (watched.surface, watched.component);

    guard->enterCallback();
    guard->refuse ("its shader did not build");
    // This wait has to stay short of ten ticks, or the guard would already have reported the
    // thread as stuck before it leaves the callback.
    rig.tickFor (*guard, 500);
    guard->leaveCallback();
    guard->tick();
    EXPECT_EQ (record.calls, 1);
    EXPECT_FALSE (record.stuck);
    EXPECT_EQ (rig.readSettings()->getValue ("fallback"), "its shader did not build");
}

TEST (GlGuardWatch, TheFirstFrameClockCountsOnlyVisibleSteadyWaiting)
{
    struct Case
    {
        const char* name;
        double stepMs;
        int steps;
        bool showing;
        bool firstFrame;
        bool inCallback;
        const char* expected; // "" no fall-back
    };
    // Only gaps of up to 400 ms spent visible add to the clock. Thirty steps of 100 ms reach 3.0 s
    // exactly. Twenty of 450 ms last 9 s and add nothing, while eight of 400 ms reach 3.2 s, where
    // seven would stop at 2.8 s. The stuck row falls back within the same thirty steps as the
    // first, so it gets no ten further ticks once the time is up.
    const Case cases[] = {
        { "3.0 s of visible waiting", 100, 30, true, false, false, "no frame 3.0 s after the attach" },
        { "2.9 s is not yet enough", 100, 29, true, false, false, "" },
        { "hidden", 100, 60, false, false, false, "" },
        { "stalls above 400 ms do not count", 450, 20, true, false, false, "" },
        { "gaps of 400 ms do", 400, 8, true, false, false, "no frame 3.0 s after the attach" },
        { "a frame arrived", 100, 60, true, true, false, "" },
        { "stuck while waiting", 100, 30, true, false, true,
          "no frame 3.0 s after the attach (the GL thread did not come back)" },
    };
    for (const auto& c : cases)
    {
        GuardRig rig;
        auto guard = rig.makeGuard();
        FallBackRecord record;
        recordFallBacks (*guard, record);
        // Answers for the component's visibility, since the component is not put on a screen here.
        guard->showingQuery = [&c] { return c.showing; };
        Watched watched;
        guard->watch (watched.surface, watched.component);
        // One frame is enough to stop this clock, although three are needed before the start
        // counts as healthy.
        if (c.firstFrame)
            guard->frameRendered();
        if (c.inCallback)
            guard->enterCallback();

        rig.tickFor (*guard, c.stepMs * c.steps, c.stepMs);
        EXPECT_EQ (rig.readSettings()->getValue ("fallback"), c.expected) << c.name;
        EXPECT_EQ (record.calls, juce::String (c.expected).isEmpty() ? 0 : 1) << c.name;
        if (record.calls > 0)
        {
            // The text names the limit and not the time counted: the row with 400 ms gaps gets 3.2
            // s together and still reads 3.0 s.
            EXPECT_EQ (record.reason, "no frame 3.0 s after the attach") << c.name;
            EXPECT_EQ (record.stuck, c.inCallback) << c.name;
        }
    }
}

TEST (GlGuardWatch, SoftwareRenderersAreRefusedUnlessTheModeIsLive)
{
    struct Case { const char* renderer; const char* mode; bool accepted; };
    // Known names are found anywhere in the text and in any case, so "Mesa LLVMPIPE x" is caught,
    // but "llvm pipe" with a space is not. Live accepts even a software renderer, and off does not
    // change how the renderer is judged.
    const Case cases[] = {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", "auto", false },
        { "Mesa LLVMPIPE x", "auto", false },
        { "Mesa LLVMPIPE x", " LIVE ", true },
        { "softpipe", "auto", false },
        { "Google SwiftShader", "off", false },
        { "GDI Generic", "auto", false },
        { "Microsoft Basic Render Driver", "auto", false },
        { "Apple Software Renderer", "auto", false },
        { "AMD Radeon RX 6600 (radeonsi, navi23)", "auto", true },
        { "llvm pipe", "auto", true },
    };
    for (const auto& c : cases)
    {
        GuardRig rig;
        rig.env.glRenderer = c.renderer;
        juce::StringPairArray values;
        values.set ("mode", c.mode);
        rig.writeSettings (values);
        auto guard = rig.makeGuard();
        FallBackRecord record;
        recordFallBacks (*guard, record);
        Watched watched;
        guard->watch (watched.surface, watched.component);

        // The answer comes back at once, for the caller to act on, while the fall-back itself is
        // reported by the tick. The renderer's name is kept in both cases.
        EXPECT_EQ (guard->checkRenderer(), c.accepted) << c.renderer << " in " << c.mode;
        EXPECT_EQ (guard->rendererName(), c.renderer);
        guard->tick();
        EXPECT_EQ (record.calls, c.accepted ? 0 : 1) << c.renderer;
        if (! c.accepted)
            EXPECT_EQ (record.reason, juce::String ("a software renderer: ") + c.renderer);
    }
}

TEST (GlGuardWatch, AModeChangeReachesTheNextRendererCheck)
{
    GuardRig rig;
    rig.env.glRenderer = "llvmpipe";
    auto guard = rig.makeGuard();
    Watched watched;
    guard->watch (watched.surface, watched.component);
    // No mode is stored, so the guard starts as automatic and would refuse llvmpipe. The change
    // comes after the watch has begun and must still count for the check.
    guard->setMode (GlGuard::live);
    guard->tick();
    EXPECT_TRUE (guard->checkRenderer());
}

TEST (GlGuardWatch, GuardsOfOneProcessShareTheStartRecordAndTheLastRemovesIt)
{
    GuardRig rig;
    auto first = rig.makeGuard();
    auto second = rig.makeGuard();
    Watched a, b;
    first->watch (a.surface, a.component);
    second->watch (b.surface, b.component);

    // Both guards run under one process id, so the record in the file cannot show how many of them
    // are still starting. If the first to finish removed it, a crash during the second one's start
    // would leave no trace.
    first->finish();
    EXPECT_TRUE (rig.readSettings()->containsKey ("trialPid"));
    second->finish();
    EXPECT_FALSE (rig.readSettings()->containsKey ("trialPid"));
}

TEST (GlGuardWatch, FinishingLeavesAnotherProcessesRecordAlone)
{
    GuardRig rig;
    auto guard = rig.makeGuard();
    Watched watched;
    guard->watch (watched.surface, watched.component);

    // Another copy of the program began its own start in the meantime.
    juce::StringPairArray values;
    values.set ("trialPid", "5151");
    rig.writeSettings (values);

    // Removal has to compare the stored id with the guard's own. Deleting whatever is there would
    // hide a crash of the other process from the start after it.
    guard->finish();
    EXPECT_EQ (rig.readSettings()->getValue ("trialPid"), "5151");
}

TEST (GlGuardWatch, ADestroyedGuardThatNeverBecameHealthyLeavesNoRecord)
{
    GuardRig rig;
    {
        auto guard = rig.makeGuard();
        Watched watched;
        guard->watch (watched.surface, watched.component);
        // One frame does not make the start healthy, so the record is still there for the check
        // after the tick.
        guard->frameRendered();
        guard->tick();
        EXPECT_TRUE (rig.readSettings()->containsKey ("trialPid"));
        // The guard lets go while the surface and component still exist: watched is declared after
        // guard and is therefore destroyed before it.
        guard->unwatch();
    }
    EXPECT_FALSE (rig.readSettings()->containsKey ("trialPid"));
    // An orderly end before three frames is not a failure, so the next start may use GL again.
    EXPECT_TRUE (rig.readSettings()->getValue ("fallback").isEmpty());
}

TEST (GlGuardWatch, RetryByHandForgetsTheFallBackAndKeepsTheMode)
{
    GuardRig rig;
    juce::StringPairArray values;
    values.set ("mode", "auto");
    values.set ("fallback", "a software renderer: llvmpipe");
    values.set ("fallbackVersion", "0.1.5");
    values.set ("fallbackRenderer", "llvmpipe");
    rig.writeSettings (values);

    auto guard = rig.makeGuard();
    EXPECT_FALSE (guard->mayUseGl());
    EXPECT_EQ (guard->fallbackReason(), "a software renderer: llvmpipe");
    guard->retryByHand();
    EXPECT_TRUE (guard->fallbackReason().isEmpty());
    EXPECT_TRUE (guard->mayUseGl());
    EXPECT_EQ (rig.readSettings()->getValue ("mode"), "auto");
    const auto lines = rig.logLines();
    ASSERT_EQ (lines.size(), 1);
    // This guard has not checked any renderer, so the name in the line comes from the fall-back
    // that the retry removes. It has to be read before the keys are dropped.
    EXPECT_EQ (lines[0], rig.wallTime.toISO8601 (true) + "  Lumeral 0.1.5  llvmpipe  tried again by hand");
}

TEST (GlGuardWatch, TheContextsFailureBecomesARefusal)
{
    GuardRig rig;
    auto guard = rig.makeGuard();
    FallBackRecord record;
    recordFallBacks (*guard, record);

    // The "create" fault fails the surface at once; its failure callback is the guard's.
    auto faulty = rig.env;
    faulty.glFail = "create";
    GlSurface surface (faulty);
    juce::Component component;
    // Must come before attachTo: the failure happens during the attach, and by then the guard's
    // callback has to be in place.
    guard->watch (surface, component);
    surface.attachTo (component);
    EXPECT_TRUE (surface.hasFailed());
    EXPECT_EQ (surface.failureText(), GlSurface::couldNotCreate);

    // Lets messages already waiting on the message thread be handled before the tick looks for a
    // refusal.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    guard->tick();
    EXPECT_EQ (record.calls, 1);
    EXPECT_EQ (record.reason, "the GL context failed: the native OpenGL context could not be created");
    // Done while both objects exist, since the component is declared last and would be destroyed
    // before the surface.
    surface.detach();
}

// ---------------------------------------------------------------------------------------------
// Files and folders.

TEST (GlGuardFiles, LogLinesHaveTheirFieldsAndEndInOneLineFeed)
{
    GuardRig rig;
    juce::StringPairArray values;
    values.set ("fallbackRenderer", "  Test GPU\r\n  second line \n\n");
    rig.writeSettings (values);
    auto guard = rig.makeGuard();
    guard->retryByHand();
    guard->retryByHand();

    const auto bytes = rig.logFile().loadFileAsString();
    EXPECT_FALSE (bytes.containsChar ('\r'));
    EXPECT_TRUE (bytes.endsWithChar ('\n'));
    EXPECT_FALSE (bytes.contains ("\n\n"));

    const auto when = rig.wallTime.toISO8601 (true);
    // Each line of a field is trimmed, empty ones are dropped and the rest are joined with " / ",
    // so a renderer name with line breaks cannot split a log entry. The returned text has no line
    // feed; that is added when the entry is written to the file.
    EXPECT_EQ (GlGuard::logLine (rig.wallTime, "Lumeral", "0.1.5", "  Test GPU\r\n  second line \n\n", " tried\n\n  again "),
               when + "  Lumeral 0.1.5  Test GPU / second line  tried / again");
    // A name of nothing but white space counts as missing.
    EXPECT_EQ (GlGuard::logLine (rig.wallTime, "Lumeral", "0.1.5", " \n ", "x"), when + "  Lumeral 0.1.5  (renderer unknown)  x");
    // The first retry removed the fall-back renderer, so the second names none.
    EXPECT_EQ (bytes, when + "  Lumeral 0.1.5  Test GPU / second line  tried again by hand\n"
                      + when + "  Lumeral 0.1.5  (renderer unknown)  tried again by hand\n");
}

TEST (GlGuardFiles, ADamagedSettingsFileIsSetAsideUnreadWhetherFoundAtStartOrLater)
{
    // What another process could leave behind: invalid UTF-8 and a NUL in an unterminated value,
    // on which JUCE's own parser would loop for ever.
    const std::string damaged = std::string ("<?xml version=\"1.0\"?><?x?>\n<PROPERTIES><VALUE name=\"mode\" val=\"off\xc3")
                                + std::string (1, '\0');
    auto writeDamaged = [&damaged] (const juce::File& file)
    {
        // JUCE's FileOutputStream appends to a file that exists, so without this the damaged bytes
        // would land behind the valid settings.
        file.deleteFile();
        juce::FileOutputStream out (file);
        out.write (damaged.data(), damaged.size());
    };
    auto keptAside = [] (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFiles, false, "GL.settings.damaged-*");
    };

    std::vector<keldaworks::appkit::DamagedSettings> reports;
    // The notifier is shared by the whole process, so the previous one is kept here and put back
    // at the end. The new one refers to reports, which must outlive its use.
    const auto before = keldaworks::appkit::setDamagedSettingsNotifier (
        [&reports] (const keldaworks::appkit::DamagedSettings& r) { reports.push_back (r); });
    {
        GuardRig rig;
        writeDamaged (rig.settingsFile());
        auto guard = rig.makeGuard();
        // The damaged text holds the start of an "off" value, so a reader that saved what it could
        // would report pictures here.
        EXPECT_EQ (guard->mode(), GlGuard::automatic) << "nothing of the damaged file is read";
        ASSERT_EQ (keptAside (rig.folder).size(), 1);

        guard->setMode (GlGuard::pictures);
        EXPECT_EQ (rig.readSettings()->getValue ("mode"), "off");

        // Damaged again while the guard runs: its next read sets the file aside and goes on.
        writeDamaged (rig.settingsFile());
        // The mode was set to pictures just before, so a true answer shows that the guard went
        // back to the file, set it aside and started again from the defaults.
        EXPECT_TRUE (guard->mayUseGl());
        guard->setMode (GlGuard::live);
        EXPECT_EQ (rig.readSettings()->getValue ("mode"), "live");
        // The second copy must get a name of its own and not replace the first.
        EXPECT_EQ (keptAside (rig.folder).size(), 2);
        for (const auto& kept : keptAside (rig.folder))
        {
            juce::MemoryBlock bytes;
            kept.loadFileAsData (bytes);
            // Setting aside keeps the content byte for byte, including the NUL and the broken
            // character.
            EXPECT_TRUE (bytes == juce::MemoryBlock (damaged.data(), damaged.size())) << kept.getFileName();
        }
    }
    keldaworks::appkit::setDamagedSettingsNotifier (before);
    // One report for each file set aside; the later reads of the fresh settings add none.
    EXPECT_EQ (reports.size(), 2u);
}

TEST (GlGuardFiles, TheFolderSwitchCountsOnlyWhenAbsolute)
{
    GuardRig rig;
    const auto configHome = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    struct Case { juce::String dir; juce::File expected; };
    // A relative path, one that starts with a tilde and an empty text all lead to the default
    // folder: the tilde is not expanded, and nothing is resolved against the working directory.
    const Case cases[] = {
        { rig.folder.getChildFile ("from-switch").getFullPathName(), rig.folder.getChildFile ("from-switch") },
        { "relative/folder", configHome.getChildFile ("Tallowmere/Lumeral") },
        { "~/folder", configHome.getChildFile ("Tallowmere/Lumeral") },
        { "", configHome.getChildFile ("Tallowmere/Lumeral") },
    };
    for (const auto& c : cases)
    {
        auto env = rig.env;
        env.glDir = c.dir;
        auto config = rig.config();
        // An empty folder lets the switch count at all, because a folder set in the config takes
        // precedence, as the last check shows.
        config.folder = juce::File();
        GlGuard guard (config, env);
        EXPECT_EQ (guard.directory(), c.expected) << c.dir;
        // Building the guard creates the folder; nothing has been stored in it yet at this point.
        EXPECT_TRUE (c.expected.isDirectory()) << c.dir;
        guard.setMode (GlGuard::live);
        EXPECT_TRUE (c.expected.getChildFile ("GL.settings").existsAsFile()) << c.dir;
    }
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("relative/folder").exists());

    // A folder given by the owner wins over the switch.
    auto env = rig.env;
    env.glDir = rig.folder.getChildFile ("from-switch").getFullPathName();
    EXPECT_EQ (GlGuard (rig.config(), env).directory(), rig.folder);
}
