#pragma once

#include "space/engines/SpliceLattice.h"
#include "space/engines/VectorWidth.h"

#include <cstdint>
#include <vector>

namespace keldaworks::space::engines
{
/** The shifter's sizes in samples, all derived from the sample rate. */
struct PitchShifterSizes
{
    int window = 0;       // 50 ms: how far the heads may wander and the longest jump
    int halfWindow = 0;   // 25 ms: the shortest jump a search considers is window - halfWindow
    int coarseStride = 0; // decimation of the coarse scan, about 8 kHz resolution
    int coarseLength = 0; // taps of one coarse correlation (20 ms in coarse strides)
    int spread = 0;       // 4 ms: one search's work is spread over this many samples
    int fineStride = 0;   // stride of the fine scan (2 and more only at high rates)
    int fineLength = 0;   // taps of one fine correlation (2 ms in fine strides)
    int rampLength = 0;   // samples an interval change takes
    int restDelay = 0;    // where head A sits when there is no shift
    int maxDelay = 0;     // longest delay a head may have
    int ringSize = 0;     // power of two that holds every sample a head or a search reads

    static PitchShifterSizes forSampleRate (double sampleRate);
};

/**
    Shifts one or two channels by a number of semitones in the time domain: a read head moves
    through a short ring at a speed other than the writing speed and, when it runs out of room,
    splices to a position a correlation search has chosen, crossfading from the old head.

    Runs sample by sample with a bounded amount of search work per sample; allocates only in
    prepare.
*/
class PitchShifter
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int kRun = 64; // samples whose heads are stepped before they are read

    /** Sizes and clears everything; false (and not ready) for rates outside 8 to 768 kHz, a
        largest block below 1 or a channel count other than 1 or 2. */
    bool prepare (double sampleRate, int maxBlock, int numChannels);

    /** Empties the rings and puts both heads at rest; the next block starts at the target
        interval without a ramp. */
    void reset();

    /** New interval in semitones (clamped to +-24, non-finite values ignored); glides over
        the ramp length once the shifter runs. */
    void setSemitones (float semitones);

    /** Shifts numSamples of the first numChannels channels in place. False, touching nothing,
        when not ready or when the arguments do not fit the prepared shifter. */
    bool process (float* const* channels, int numChannels, int numSamples);

    bool isReady() const noexcept { return ready; }
    const PitchShifterSizes& getSizes() const noexcept { return sizes; }

private:
    enum SearchState : int
    {
        searchIdle = 0,
        searchCoarse = 1,
        searchFine = 2,
        searchRefine = 3,
        searchFinished = 4
    };

    struct Search
    {
        int state = searchIdle;
        bool up = false;
        int anchor = 0;
        int coarseMin = 0, coarseMax = 0;
        int coarseIndex = 0, coarseCount = 0;
        int fineLow = 0, fineHigh = 0;
        int fineStart = 0, fineCentre = 0, fineCursor = 0, fineEnd = 0;
        int firstStep = 0;
        int bestJump = 0;
        double bestScore = 0.0;
        double scoreBelowBest = 0.0;
        std::int64_t workDone = 0, workTotal = 0;
        // steps taken x workTotal, kept as a quotient and remainder of the spread, so that the
        // budget needs no division a sample
        std::int64_t budgetWhole = 0, budgetRest = 0;
        std::int64_t stepWhole = 0, stepRest = 0;
    };

    // The per-sample step (updateHeads) stays small and inline; what it does only now and then
    // stays out of it.
    void clearRing (int channel);
    void startAtTarget();
    [[gnu::noinline]] void updateRatio();
    void updateHeads();
    double roomBeforeSplice (bool up) const;
    double availableJump (bool up) const;
    [[gnu::noinline]] void startSearch (bool up);
    [[gnu::noinline]] void spreadSearchWork();
    std::int64_t runSearchStep();
    void setUpFineScan();
    [[gnu::noinline]] void splice (bool up);
    double spliceScore (int jump, int length, int stride) const;
    double fineScore (int jump);
    void gatherLattice();
    /** Where the heads stood at each sample of a run. */
    struct HeadPlaces
    {
        int firstWritePos; // at the run's first sample; one more each sample after
        double delayA[kRun];
        double delayB[kRun];
        double fadeWeight[kRun]; // head B's share, below 0 when there is no crossfade
        int fadeBegin, fadeEnd;  // the samples from the first to the last with a crossfade
    };
    void notePlaces (HeadPlaces& places, int i) const;
    /** How many samples from now on are sure to need only the heads' motion (see process). */
    int quietStretch (int limit) const;
    /** Moves the heads through up to `count` such samples from sample `first` of the run;
        returns how many it moved through. */
    int moveQuietly (HeadPlaces& places, int first, int count);
    /** `count` values into a ring from the write position on. */
    void writeToRing (float* ring, const float* values, int count) const;
    void readPlaces (const HeadPlaces& places, const float* ring, float* out, int count) const;
    static void mixHeads (const HeadPlaces& places, const double* valueA, const double* valueB, float* out, int count);
    static void mixHeadsWide (const HeadPlaces& places, const double* valueA, const double* valueB, float* out, int count);

    PitchShifterSizes sizes;
    double sampleRate = 0.0;
    int maxBlock = 0;
    int numPrepared = 0;

    std::vector<float> rings[maxChannels];
    int mask = 0;
    int writePos = 0;

    bool ready = false;
    bool started = false;
    bool ringsCleared = true;
    bool holdsData[maxChannels] {};

    float targetSemitones = 0.0f;
    double currentSemitones = 0.0;
    double rampStep = 0.0;
    double ratio = 1.0;
    int rampCounter = 0;

    // Figures that follow from the ratio alone, refreshed whenever it changes.
    double drift = 0.0;
    double absDrift = 0.0;
    bool wholeDrift = true;
    int spliceFadeLength = 1;
    double upRoomReserve = 4.0;
    double searchRoom = 0.0; // a search starts when the room before a splice is down to this

    double delayA = 0.0;
    double delayB = 0.0;
    bool crossfading = false;
    int fadeCounter = 0;
    int fadeLength = 1;

    Search search;
    SpliceLattice lattice; // the coarse scan's candidates, then the fine scan's
    int usedChannels = 0; // channels of the running process call; scores sum over these
    bool wideVectors = false; // the heads are read in the wide vector form (VectorWidth.h)
};
} // namespace keldaworks::space::engines
