#pragma once

#include <juce_core/juce_core.h>

namespace keldaworks::appkit
{

/** What the DSP-load panel reads: the figures of a load meter that the owner adapts to this
    interface (the kit never knows the product's meter). Loads are percentages of real time; the
    audio thread may write them while the panel reads, so one read may mix two blocks. The panel
    holds the source by weak reference: when its owner deletes it (the editor, going), the panel
    stops reading. */
class LoadSource
{
public:
    static constexpr int historySlots = 120;  // one a tenth of a second: twelve seconds

    virtual ~LoadSource() = default;

    virtual int stageCount() const = 0;
    /** Smoothed load of a stage; index stageCount() is the total. */
    virtual float mean (int index) const = 0;
    /** Worst load since the last reset; index stageCount() is the total. */
    virtual float peak (int index) const = 0;
    /** Blocks that took longer than they last. */
    virtual int overruns() const = 0;
    /** Worst total load of one tenth of a second; `slot` 0..historySlots - 1 in ring order. */
    virtual float historySlot (int slot) const = 0;
    /** The slot written last. */
    virtual int historyIndex() const = 0;
    virtual double sampleRate() const = 0;
    virtual int blockSize() const = 0;
    /** Clears the worst loads, the overruns and the history; the means stay. Message thread. */
    virtual void resetPeaks() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (LoadSource)
};

} // namespace keldaworks::appkit
