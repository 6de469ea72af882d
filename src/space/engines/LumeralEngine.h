#pragma once

#include "space/engines/DecayCalibration.h"
#include "space/engines/Engine.h"
#include "space/engines/PitchShifter.h"
#include "space/engines/SvfSection.h"
#include "space/engines/VectorWidth.h"
#include "space/engines/Tank.h"

#include <vector>

namespace keldaworks::space::engines
{

/** What the feedback loop and voice B take, beside the plate's own record. */
struct CloudParameters
{
    double amount = 0.5;       // 0..1: how much of the shifted tail goes back into the plate
    int interval = 12;         // semitones each pass climbs (never 0)
    int voiceB = 0;            // semitones of voice B, 0 = off
    double voiceBLevelDb = -6; // voice B's level
    double bloomMs = 0.0;      // extra delay on the fed-back path
};

/** A fourth-order Butterworth low-pass (two sections) whose cutoff can be lowered at once but
    is raised only after a countdown, so a rising cutoff never lets the climbing tail brighten
    before the new interval has taken over. */
class Lowpass4
{
public:
    void prepare (double sampleRate) noexcept;
    /** Clears the states and the countdown and takes the target when it differs. */
    void reset() noexcept;
    void clearStates() noexcept;

    /** Lower at once, raise late: `rampSamples` is the delay for a higher cutoff. */
    void requestCutoff (double cutoffHz, bool immediately, int rampSamples) noexcept;

    /** Runs the countdown by 64 samples; flushes the states. Called at every sub-block boundary. */
    void housekeeping() noexcept;

    /** The two sections in the order the signal passes them (0 then 1), for a caller that runs
        them over a block with others (SvfSeries). */
    SvfSection& section (int k) noexcept { return k == 0 ? first : second; }

    double cutoff() const noexcept { return inForce; }
    double targetCutoff() const noexcept { return target; }
    int countdownSamples() const noexcept { return countdown; }

private:
    void apply (double cutoffHz) noexcept;

    SvfSection first, second;
    double rate = 48000.0;
    double inForce = 0.0, target = 0.0;
    int countdown = 0;
};

/** Switches a delay line's tap without a click: a change crossfades from the old tap to the new
    one over a fixed length; a change that arrives meanwhile waits and the last one wins. */
struct DelaySwitcher
{
    int current = 0, next = 0, pending = 0, counter = 0, length = 1;

    void request (int delay) noexcept
    {
        pending = delay;
        if (counter == 0 && delay != current)
        {
            next = delay;
            counter = length;
        }
    }

    void jump (int delay) noexcept
    {
        current = next = pending = delay;
        counter = 0;
    }

    /** The crossfaded read of `ring` at write position `w` (mask `mask`). */
    float read (const std::vector<float>& ring, int mask, int w) noexcept
    {
        float y = ring[(size_t) ((w - current) & mask)];
        if (counter != 0)
        {
            const float y1 = ring[(size_t) ((w - next) & mask)];
            const int c = counter--;
            if (counter == 0)
            {
                current = next;
                if (pending != current)
                {
                    next = pending;
                    counter = length;
                }
            }
            y += (y1 - y) * ((float) (length - c) / (float) length);
        }
        return y;
    }
};

/** The effect's engine: the input runs through a plate whose output is fed back, through a
    pitch shifter, into the plate's input, so every pass around the loop climbs by one interval.
    Voice B adds the input shifted once by its own interval; a pre-delay sits on the direct path
    and a bloom delay on the fed-back one. The loop runs in sub-blocks of at most 64 samples so
    the fed-back path can be computed a block at a time while staying causal. */
class Lumeral : public Engine
{
public:
    static constexpr int kSubBlock = 64;

    void prepare (double sampleRate);
    void setParameters (const TankParameters& tank, double decaySeconds, const CloudParameters& cloud) noexcept;
    /** The next parameter change lands at once, without glides or crossfades. */
    void setSnap() noexcept { snap = true; }

    void reset() noexcept override;
    void process (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept override;

    // Levels of the last process call.
    float inputRms() const noexcept { return inputLevel; }
    float feedbackRms() const noexcept { return feedbackLevel; }
    float voiceBRms() const noexcept { return voiceBLevel; }
    float wetRms() const noexcept { return wetLevel; }

    // Inner state, for tests and diagnostics.
    int preDelaySamples() const noexcept { return preDelay.pending; }
    int bloomDelaySamples() const noexcept { return bloomDelay.pending; }
    float feedbackGainTarget() const noexcept { return feedbackTarget; }
    double feedbackCutoff() const noexcept { return feedbackFilter.cutoff(); }
    double feedbackCutoffTarget() const noexcept { return feedbackFilter.targetCutoff(); }
    int activeVoiceB() const noexcept { return voiceBActive; }
    int subBlockPhase() const noexcept { return phase; }

private:
    void subBlock (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept;
    void housekeeping() noexcept;

    Tank tank;
    PitchShifter shifterA, shifterB;
    int phase = 0;
    SvfSection loopHighPass;
    Lowpass4 feedbackFilter, voiceBFilter;
    double rate = 48000.0;
    bool shifterAReady = false, shifterBReady = false, snap = false, prepared = false;
    VectorWidth vectorWidth = VectorWidth::plain;
    int rampLength = 1;

    TankParameters lastTank {};
    double lastDecay = 4.0, lastAmount = 0.5, lastVoiceBLevelDb = -6.0, lastBloomMs = 0.0;
    int loopInterval = 12, voiceBInterval = 0;

    float feedbackCurrent = 0.0f, feedbackTarget = 0.0f, feedbackRise = 0.0f, feedbackFall = 0.0f;
    float voiceBCurrent = 0.0f, voiceBTarget = 0.0f, voiceBCoefficient = 0.0f;
    int voiceBActive = 0;

    std::vector<float> preDelayRing, bloomRing;
    int preDelayMask = 0, bloomMask = 0, writePos = 0;
    DelaySwitcher preDelay, bloomDelay;

    float tankInL[kSubBlock] {}, tankInR[kSubBlock] {}, feedback[kSubBlock] {}, mono[kSubBlock] {}, voiceB[kSubBlock] {};

    float inputLevel = 0.0f, feedbackLevel = 0.0f, voiceBLevel = 0.0f, wetLevel = 0.0f;
    double inputEnergy = 0.0, feedbackEnergy = 0.0, voiceBEnergy = 0.0, wetEnergy = 0.0;
};

} // namespace keldaworks::space::engines
