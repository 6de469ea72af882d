#pragma once

#include "space/engines/PitchShifter.h"

#include <cstdint>
#include <vector>

namespace shifter_test
{
using keldaworks::space::engines::PitchShifterSizes;


/**
    The shifter written as plainly as it is described: every score is one loop over the ring,
    worked out at the moment the search step asks for it. The product's shifter must give the
    same output as this one, to the bit.
*/
class ReferenceShifter
{
public:
    static constexpr int maxChannels = 2;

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
        int fineCentre = 0, fineCursor = 0, fineEnd = 0;
        int firstStep = 0;
        int bestJump = 0;
        double bestScore = 0.0;
        double scoreBelowBest = 0.0;
        int steps = 0;
        std::int64_t workDone = 0, workTotal = 0;
    };

    void clearRing (int channel);
    void startAtTarget();
    void updateRatio();
    void updateHeads();
    double roomBeforeSplice (bool up) const;
    double availableJump (bool up) const;
    void startSearch (bool up);
    void spreadSearchWork();
    std::int64_t runSearchStep();
    void setUpFineScan();
    void splice (bool up);
    double spliceScore (int jump, int length, int stride) const;
    double readHead (const float* ring, double delay) const;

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

    double delayA = 0.0;
    double delayB = 0.0;
    bool crossfading = false;
    int fadeCounter = 0;
    int fadeLength = 1;

    Search search;
    int usedChannels = 0; // channels of the running process call; scores sum over these
};
} // namespace shifter_test
