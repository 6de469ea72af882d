// The editor's tick: the one-time start-up actions and test switches, then on every tick the
// zoom's saving, the PRO fold, `refresh` (every value compared with the last one pushed, and only
// changes pushed), the DSP badge, the full-screen button and the sky's status.
#include "editor/LumeralEditor.h"

#include "editor/HeaderFeed.h"
#include "editor/LoadFigures.h"
#include "editor/SkyFeed.h"

#include <cmath>
#include <cstdio>

namespace lumeral
{

//==============================================================================
void LumeralEditor::timerCallback()
{
    // The start-up actions fit, minimise or fill a real window, so they wait until the editor has
    // a peer and is showing. The rest of the tick runs without that.
    const bool onScreen = getPeer() != nullptr && isShowing();

    if (! startupDone && onScreen)
    {
        startupDone = true;
        readPerfSwitches();
        runStartupActions();
    }

    // saveZoom clears the pending flags, so a settled size is written once and not again on every
    // tick.
    if (zoomSaveDue (zoomPending, resizeCornerHeld(), zoomByCorner, nowSeconds(), lastSizeChange))
        saveZoom();

    // The test comes before the step, so the step that ends the move is still laid out and
    // painted. The step must come before layoutProPanel, which reads the new progress.
    if (fold.isMoving())
    {
        fold.step (env.nowMs());
        layoutProPanel();
        canvas.repaint();
    }

    refresh();
    updateDspBadge();
    updateFullScreenButton();

    // On the 30 Hz timer this is twice a second, at ticks 15, 30, 45 and so on. When the GPU host
    // paces the tick, the interval follows its rate instead.
    if (++tickCount % 15 == 0)
        skyStatus();

    if (skyLog && tickCount % 30 == 0)
        writeSkyLog();
}

void LumeralEditor::readPerfSwitches()
{
    // An unset variable or text without a number reads as 0, which starts no timer.
    const int knobHz = env.variable ("LUMERAL_PERF_KNOB_HZ").getIntValue();
    if (knobHz > 0)
    {
        const bool move = env.isSet ("LUMERAL_PERF_KNOB_MOVE");
        perfTimer = std::make_unique<keldaworks::appkit::TimedCallback> ([this, move] {
            // The normalised value swings between 0.05 and 0.95, and one full swing takes 2 pi /
            // 0.002 ms, about 3.1 seconds, whatever the timer's rate.
            if (move)
                if (auto* amount = processor.parameterState().getParameter ("amount"))
                    amount->setValueNotifyingHost ((float) (0.5 + 0.45 * std::sin (0.002 * env.nowMs())));
            // Repainted on every firing, so the knob's painting is exercised even when its value
            // stands still.
            amountKnob.repaint();
        });
        perfTimer->startTimerHz (knobHz);
    }

    const int minimiseAfter = env.variable ("LUMERAL_PERF_MINIMISE").getIntValue();
    if (minimiseAfter > 0)
    {
        // The variable is in seconds: 5 waits 5000 ms. The editor may be closed by then, hence the
        // SafePointer.
        juce::Timer::callAfterDelay (minimiseAfter * 1000, [safe = juce::Component::SafePointer<LumeralEditor> (this)] {
            if (safe != nullptr)
                if (auto* peer = safe->getPeer())
                    peer->setMinimised (true);
        });
    }
}

void LumeralEditor::runStartupActions()
{
    // The first fit may have been made without a peer; now the real display and window frame can
    // be measured. A resize that already waits to be saved is left alone, since fitting again
    // would go back to targetSize.
    if (! zoomPending)
        fitToScreen();
    if (env.isSet ("LUMERAL_START_FULLSCREEN"))
        setFullScreen (true);

    const auto action = env.variable ("LUMERAL_OPEN");
    if (action.isNotEmpty())
    {
        // The action is captured by value because the local string is gone when the delay ends.
        juce::Timer::callAfterDelay (1500, [safe = juce::Component::SafePointer<LumeralEditor> (this), action] {
            if (safe != nullptr)
                safe->runOpenAction (action);
        });
    }
}

void LumeralEditor::runOpenAction (const juce::String& action)
{
    if (action == "load")
    {
        // Calling an empty std::function throws, so the handler is tested first.
        if (dspBadge.onClick)
            dspBadge.onClick();
    }
    else if (action == "about")
    {
        if (versionStamp.onClick)
            versionStamp.onClick();
    }
    else if (action == "full")
    {
        setFullScreen (true);
    }
    else if (action == "setup")
    {
        showSetup();
    }
    else if (action == "input")
    {
        if (standalone)
            showInputMenu();
    }
    else if (action == "retry")
    {
        // The same two steps as the setup menu's item for trying the live sky again.
        gpuHost.guard().retryByHand();
        buildSky (skyForcedToPictures());
    }
    else if (action == "sky")
    {
        // To pictures and back three seconds later (or the other way round).
        for (int delay : { 0, 3000 })
            juce::Timer::callAfterDelay (delay, [safe = juce::Component::SafePointer<LumeralEditor> (this)] {
                // Even the delay of 0 goes through the timer, so the first flip runs after this
                // method has returned.
                if (safe != nullptr)
                    safe->flipSkyMode();
            });
    }
}

void LumeralEditor::flipSkyMode()
{
    auto& guard = gpuHost.guard();
    guard.reload();
    // Pictures turns to automatic and any other mode turns to pictures, so two flips from
    // automatic end at automatic again.
    guard.setMode (guard.mode() == keldaworks::appkit::GlGuard::pictures ? keldaworks::appkit::GlGuard::automatic
                                                                         : keldaworks::appkit::GlGuard::pictures);
    // The environment still wins: with LUMERAL_SKY set to pictures the mode changes but the
    // picture sky is built again.
    buildSky (skyForcedToPictures());
}

void LumeralEditor::updateDspBadge()
{
    const auto& meter = processor.getLoadMeter();
    // A negative stage count means there is no mean to ask for, so the load is taken as 0.
    const auto next = LoadFigures::from (processor.getLatencySamples(), meter.sampleRate(), meter.stageCount(),
                                         meter.stageCount() >= 0 ? meter.totalMean() : 0.0f);
    // The badge's own fields serve as the last pushed values, so no second copy has to be kept in
    // step.
    const LoadFigures shown { dspBadge.latencySamples, dspBadge.latencyMs, dspBadge.loadPercent };
    if (! LoadFigures::differ (shown, next))
        return;
    dspBadge.latencySamples = next.latencySamples;
    dspBadge.latencyMs = next.latencyMs;
    dspBadge.loadPercent = next.loadPercent;
    dspBadge.stageLoads.clear();
    dspBadge.repaint();
    ++pushes.badge;
}

void LumeralEditor::writeSkyLog()
{
    // Here live means only that a SkyView exists. It may also be showing its still picture, which
    // the mode text below tells apart through gpuHost.
    const bool live = skyView != nullptr;
    const int frames = live ? skyView->frames.load() : (skyPictures != nullptr ? skyPictures->frameCount : 0);
    const float ms = live ? skyView->gpuMs.load() : (skyPictures != nullptr ? skyPictures->averageComposeMs : 0.0f);
    const float scale = live ? skyView->scale.load() : 0.0f;

    juce::String mode = "GL";
    if (! live)
        mode = "PICTURES";
    else if (! gpuHost.isLive())
        mode = "STILL: " + juce::String (skyView->refusal());

    // Written as UTF-8 bytes; the number formats are the C library's, as the log line always was.
    std::fprintf (stderr, "sky: frames %d, %s %.2f ms, scale %.1f, %s; editor %dx%d, canvas %d wide, full screen %d\n",
                  frames, live ? "gpu" : "cpu", (double) ms, (double) scale, mode.toRawUTF8(), getWidth(), getHeight(),
                  canvas.getWidth(), isFullScreen() ? 1 : 0);
}

std::function<sky::Weather()> LumeralEditor::weatherSource() const
{
    // The function holds the processor's meters and not the editor. JUCE deletes an editor before
    // its processor, so the pointer outlasts the sky that uses it.
    const auto* meters = &processor.getMeters();
    return [meters] { return weatherFrom (*meters); };
}

//==============================================================================
void LumeralEditor::refresh()
{
    // Menu results and togglePlay call refresh too, so the face follows them without waiting for
    // the next tick.
    for (auto* knob : { &intervalKnob, &amountKnob, &decayKnob, &toneKnob, &mixKnob, &voiceBKnob, &bLevelKnob,
                        &preDelayKnob, &bloomKnob, &modKnob, &densityKnob, &lowCutKnob, &duckKnob, &outputKnob })
        knob->refresh();

    freezeLatch.syncLatched();
    powerButton.setLit (bypassLamp());

    applyShownRows (workspace->showVoiceB.load(), workspace->showBloom.load(), workspace->showDuck.load());

    const bool pro = workspace->pro.load();
    // While valid is false the first pass pushes the state even if it equals the initial value of
    // shownPro.on.
    if (! shownPro.valid || shownPro.on != pro)
    {
        shownPro = { pro, true };
        proStrip.setLamps (pro, fold.proOpen);
        proSwitch.setOn (pro);
        // The alpha only dims row two; it neither hides nor disables the components.
        for (auto* c : rowTwoComponents())
            c->setAlpha (pro ? 1.0f : 0.45f);
        ++pushes.pro;
    }

    const int changes = workspace->changeCount.load();
    if (changes != lastChangeCount)
    {
        // The count is read before the history, so a change that arrives in between moves the
        // count again and is caught on the next tick. Several changes, say from 7 to 10, cost one
        // refresh.
        lastChangeCount = changes;
        refreshHistory();
    }

    const bool edited = workspace->presetEdited();
    const auto name = workspace->presetName();
    if (edited != presetEditedShown || name != presetNameShown)
    {
        presetEditedShown = edited;
        presetNameShown = name;
        if (header.presetCell().update (presetCellState (workspace->presetIndex(), name, edited)))
            header.resized();
        ++pushes.presetCell;
    }

    pushSkyParameters (skyParametersFrom (processor.effectiveSnapshot()));

    const bool playing = processor.getLoopPlayer().isActive();
    playButton.setButtonText (playing ? "Stop" : "Play");
    // No notification is sent, as this only mirrors the player's state and must not act like a
    // click.
    playButton.setToggleState (playing, juce::dontSendNotification);

    if (standalone)
    {
        const auto caption = inputCaption();
        if (caption != inputButton.caption)
        {
            inputButton.caption = caption;
            placeLoadRun();
            // JUCE calls resized() by itself only when a size changes, so it is called here for a
            // caption that leaves the bounds as they were.
            loadRun.resized();
            inputButton.repaint();
            ++pushes.inputCaption;
        }
    }
}

void LumeralEditor::applyShownRows (bool showVoiceB, bool showBloom, bool showDuck)
{
    if (shownRows.valid && shownRows.showVoiceB == showVoiceB && shownRows.showBloom == showBloom
        && shownRows.showDuck == showDuck)
        return;
    shownRows = { showVoiceB, showBloom, showDuck, true };
    // Voice B's level goes with it: without voice B there is nothing for it to set.
    voiceBKnob.setVisible (showVoiceB);
    bLevelKnob.setVisible (showVoiceB);
    bloomKnob.setVisible (showBloom);
    duckKnob.setVisible (showDuck);
    ++pushes.rows;
    // Comes after the visibility calls, because layoutProPanel reads isVisible() to share out row
    // two.
    relayout();
}

void LumeralEditor::pushSkyParameters (const sky::SkyParameters& parameters)
{
    if (skyParametersShown.valid && skyParametersShown.parameters == parameters)
        return;
    // Kept even when no sky exists, since buildSky hands the last parameters to the next one.
    skyParametersShown = { parameters, true };
    if (skyView != nullptr)
        skyView->setSkyParameters (parameters);
    if (skyPictures != nullptr)
        skyPictures->skyParameters = parameters;
    ++pushes.sky;
}

void LumeralEditor::refreshHistory()
{
    header.compareCell().update (compareCellState (workspace->compareHistory()));
    ++pushes.history;
}

} // namespace lumeral
