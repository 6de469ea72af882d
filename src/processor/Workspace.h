#pragma once

#include "processor/CompareHistory.h"
#include "processor/Parameters.h"
#include "processor/RelaxedAtomic.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace lumeral
{

/** The processor's state model: the live parameter state with four compare registers and their
    undo histories, the control gestures that become history steps, the four view flags the audio
    thread reads, the factory presets, and the processor state that hosts save and restore.

    Everything runs on the message thread except `save` and `restore`, which a host may call from
    any thread, and the view flags and `changeCount`, which are atomics. */
class Workspace : private juce::Timer
{
public:
    Workspace (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~Workspace() override;

    /** Gesture-counted access to one parameter for a control; its gestures and wheel steps
        become undo steps of the active register. */
    params::Handle handle (const juce::String& parameterId);

    /** Closes an open edit made without a gesture (wheel steps), making it one undo step. */
    void flushEdit();

    /** The 10 Hz tick: closes a timed edit after five quiet ticks, lets the history commit
        changes from outside, and republishes the state for `save`. */
    void timerCallback() override;

    void publishState();
    juce::ValueTree makeState() const;

    /** The body of getStateInformation: callable from any thread. */
    void save (juce::MemoryBlock& destination);
    /** The body of setStateInformation: callable from any thread. Anything that is not a state
        of ours changes nothing. */
    void restore (const void* data, int sizeInBytes);
    /** Applies a restored state on the message thread unless a newer restore has arrived. */
    void apply (const juce::ValueTree& state, int serial);

    int presetIndex() const;
    juce::String presetName() const;
    void loadFactoryPreset (int index);
    /** Whether any shown value differs (as text) from the loaded preset's. */
    bool presetEdited() const;

    void switchRegister (int index);
    void copyRegister (int from, int to);
    bool undo();
    bool redo();

    const keldaworks::appkit::CompareHistory& compareHistory() const noexcept { return history; }

    /** Stores a view flag and counts a change when its value changed; returns whether it did. */
    bool setViewFlag (RelaxedAtomic<bool>& flag, bool on) noexcept;

    /** Grows by one whenever something the editor shows may have changed. */
    std::atomic<int> changeCount { 0 };

    RelaxedAtomic<bool> showVoiceB { false };
    RelaxedAtomic<bool> showBloom { true };
    RelaxedAtomic<bool> showDuck { true };
    RelaxedAtomic<bool> pro { false };

    /** Called after each history change that carries a reason (the editor refreshes). */
    std::function<void()> onChanged;

    /** How a restore from another thread reaches the message thread; returns false when it could
        not be posted. Replaceable so tests can hold a posted apply back; set it before the first
        restore. */
    std::function<bool (std::function<void()>)> postToMessageThread;

private:
    void noteChange() noexcept { changeCount.fetch_add (1, std::memory_order_relaxed); }
    void applyLiveState (const juce::ValueTree& tree);
    void gestureBegan (const juce::String& name);
    void gestureEnded();
    void valueStepped (const juce::String& name);
    bool controlGestureOpen() const noexcept { return openEdits - (timedEditOpen ? 1 : 0) > 0; }
    bool registerOperationAllowed();
    bool secondRowAwayFromDefaults() const;
    void abandonRestore();

    keldaworks::appkit::CompareHistory history;
    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

    int openEdits = 0;        // open control gestures, plus one while a timed edit is open
    bool timedEditOpen = false;
    int quietTicks = 0;
    juce::String timedEditLabel;

    juce::CriticalSection stateLock; // guards the four members below
    juce::ValueTree cachedState;     // never changed once published, so it may be copied anywhere
    juce::MemoryBlock pendingBlob;
    int pendingRestores = 0;
    int restoreSerial = 0;

    // Made once here on the message thread: creating JUCE's weak-reference master is not safe
    // from two threads, and restore copies this one from whichever thread calls it.
    juce::WeakReference<Workspace> selfReference;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Workspace)
    JUCE_DECLARE_NON_COPYABLE (Workspace)
};

} // namespace lumeral
