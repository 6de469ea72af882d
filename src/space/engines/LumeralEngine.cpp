/*
 * Turns a stereo input into the wet output of a plate whose own tail is pitch-shifted and fed back
 * into its input. setParameters works out targets, and subBlock moves the gains and delay taps
 * towards them while audio runs. Each sub-block mixes the input to mono, adds voice B if it is on,
 * passes the pre-delay ring, adds the bloom ring's delayed signal, runs the plate, then filters
 * and shifts the plate's output into the bloom ring for later sub-blocks. prepare has to come
 * first; until then process outputs silence.
 */
#include "space/engines/LumeralEngine.h"

#include "space/engines/DspMath.h"
#include "space/engines/EnergySum.h"
#include "space/engines/Glide.h"
#include "space/engines/SvfSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace keldaworks::space::engines
{

namespace
{
// Damping of a second-order Butterworth section (1 / 0.7071) and of the two sections of a
// fourth-order one.
constexpr double kButterworth2 = 1.4142271248762552;
constexpr double kButterworth4First = 1.8477590655217213;
constexpr double kButterworth4Second = 0.7653668441552379;

int roundHalfAway (double x) noexcept { return (int) std::lround (x); }

double clampTo (double v, double lo, double hi) noexcept { return std::min (hi, std::max (lo, v)); }

} // namespace

// ---------------------------------------------------------------------------------------------

void Lowpass4::prepare (double sampleRate) noexcept
{
    rate = sampleRate;
    first.prepare (sampleRate, 1);
    second.prepare (sampleRate, 1);
    // Nothing is designed yet, so the first request has to be immediate; otherwise it would count
    // as a raise from 0 and wait.
    inForce = target = 0.0;
    countdown = 0;
}

void Lowpass4::apply (double cutoffHz) noexcept
{
    // Holds the cutoff as requested, not the clamped f, so that it can be compared with target
    // even when the request lies outside the clamp.
    inForce = cutoffHz;
    const double f = std::min (std::max (cutoffHz, 1.0), 0.49 * rate);
    first.designLowPass (f, kButterworth4First);
    second.designLowPass (f, kButterworth4Second);
}

void Lowpass4::clearStates() noexcept
{
    first.clear();
    second.clear();
}

void Lowpass4::reset() noexcept
{
    clearStates();
    countdown = 0;
    // A raise still counting down is taken now, since the cleared states hold no tail that it
    // could brighten.
    if (target != inForce)
        apply (target);
}

void Lowpass4::requestCutoff (double cutoffHz, bool immediately, int rampSamples) noexcept
{
    // Repeating the current target leaves a running countdown alone, so a stream of unchanged
    // parameters cannot postpone a raise.
    if (cutoffHz == target && ! immediately)
        return;

    target = cutoffHz;
    // The comparison is with the cutoff in force, not the old target. With 3000 Hz in force and
    // 6000 Hz pending, a request for 4000 restarts the wait and one for 3000 cancels it.
    if (immediately || cutoffHz < inForce)
    {
        apply (cutoffHz);
        countdown = 0;
    }
    else if (cutoffHz > inForce)
        countdown = rampSamples;
    else
        countdown = 0;
}

void Lowpass4::housekeeping() noexcept
{
    first.flush();
    second.flush();
    // Counting in whole sub-blocks makes a raise land on a boundary: 2400 samples take 38 calls,
    // as 37 leave 32 over.
    if (countdown > 0)
    {
        countdown -= Lumeral::kSubBlock;
        if (countdown <= 0)
        {
            apply (target);
            countdown = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------

void Lumeral::prepare (double sampleRate)
{
    rate = sampleRate;
    vectorWidth = chosenVectorWidth();
    tank.prepare (sampleRate, lumeralTankConfig());

    // A shifter refuses rates outside 8 to 768 kHz. Its flag then silences that path alone, and
    // the plate still runs.
    shifterAReady = shifterA.prepare (sampleRate, kSubBlock, 1);
    shifterBReady = shifterB.prepare (sampleRate, kSubBlock, 1);

    // The shifters glide to a new interval over the same 50 ms, 2400 samples at 48 kHz, so a
    // raised cutoff arrives about when the new interval does.
    rampLength = std::max (1, roundHalfAway (sampleRate * 0.05));
    loopHighPass.prepare (sampleRate, 1);
    loopHighPass.designHighPass (std::min (sampleRate * 0.49, 200.0), kButterworth2);

    feedbackFilter.prepare (sampleRate);
    voiceBFilter.prepare (sampleRate);

    // Room for the longest delays setParameters allows, 250 ms here and 300 ms plus one sub-block
    // for the bloom. The sizes must be powers of two for the masks to wrap positions.
    preDelayRing.assign ((size_t) nextPowerOfTwo ((long) std::ceil (sampleRate * 0.25) + 2), 0.0f);
    bloomRing.assign ((size_t) nextPowerOfTwo ((long) std::ceil (sampleRate * 0.3) + 66), 0.0f);
    preDelayMask = (int) preDelayRing.size() - 1;
    bloomMask = (int) bloomRing.size() - 1;

    prepared = true;
    preDelay.length = bloomDelay.length = std::max (1, roundHalfAway (sampleRate * 0.02));
    // One-pole coefficients for time constants of 50, 2 and 30 ms, at 48 kHz about 0.00042, 0.0104
    // and 0.00069. The feedback gain falls much faster than it rises.
    feedbackRise = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.05)));
    feedbackFall = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.002)));
    voiceBCoefficient = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.03)));

    // Preparing returns to these defaults, so earlier settings have to be sent again. They also
    // give the finite checks in setParameters something valid to fall back on.
    lastTank = TankParameters { 10.0, 150.0, 5000.0, 1.0, 1.0, 12, 20000.0, 6, 1.0 };
    lastDecay = 4.0;
    lastAmount = 0.5;
    lastVoiceBLevelDb = -6.0;
    lastBloomMs = 0.0;
    loopInterval = 12;
    voiceBInterval = 0;
    snap = true;
    setParameters (lastTank, lastDecay, CloudParameters { 0.5, 12, 0, -6.0, 0.0 });
    reset();
    snap = true; // the host's first real change lands at once as well
}

void Lumeral::setParameters (const TankParameters& t, double decaySeconds, const CloudParameters& cloud) noexcept
{
    // Non-finite values keep what was last accepted; the two slopes are taken as they are.
    lastTank.preDelayMs = keepIfFinite (t.preDelayMs, lastTank.preDelayMs);
    lastTank.lowCutHz = keepIfFinite (t.lowCutHz, lastTank.lowCutHz);
    lastTank.toneHz = keepIfFinite (t.toneHz, lastTank.toneHz);
    lastTank.density = keepIfFinite (t.density, lastTank.density);
    lastTank.modulation = keepIfFinite (t.modulation, lastTank.modulation);
    lastTank.lowCutSlope = t.lowCutSlope;
    lastTank.highCutHz = keepIfFinite (t.highCutHz, lastTank.highCutHz);
    lastTank.highCutSlope = t.highCutSlope;
    lastTank.size = keepIfFinite (t.size, lastTank.size);
    lastDecay = keepIfFinite (decaySeconds, lastDecay);
    lastAmount = keepIfFinite (cloud.amount, lastAmount);
    lastVoiceBLevelDb = keepIfFinite (cloud.voiceBLevelDb, lastVoiceBLevelDb);
    lastBloomMs = keepIfFinite (cloud.bloomMs, lastBloomMs);

    const double decay = clampTo (lastDecay, 0.25, 10.0);
    const double amount = clampTo (lastAmount, 0.0, 1.0);
    const double levelDb = clampTo (lastVoiceBLevelDb, -60.0, 0.0);
    // An interval of 0 or beyond two octaves keeps the previous one; for voice B below, 0 is
    // accepted and means off.
    if (cloud.interval != 0 && cloud.interval >= -24 && cloud.interval <= 24)
        loopInterval = cloud.interval;
    if (cloud.voiceB >= -24 && cloud.voiceB <= 24)
        voiceBInterval = cloud.voiceB;

    // At 48 kHz, 10 ms gives 479 and 0 ms gives 0. A delay of 0 works because subBlock writes each
    // input sample before reading the ring.
    const int preDelaySamples = std::max (1, roundHalfAway (clampTo (lastTank.preDelayMs, 0.0, 250.0) * 0.001 * rate)) - 1;

    if (snap)
        tank.snapNextChange();

    // The engine does its own pre-delay, so the plate gets none.
    auto plate = lastTank;
    plate.preDelayMs = 0.0;
    tank.setParameters (plate, loopGainForDecay (kPlateCalibrationMode, decay, std::max (kCalibrationToneFloorHz, lastTank.toneHz)));

    shifterA.setSemitones ((float) loopInterval);

    // Each pass shifts the tail up: its low-pass keeps the shifted copies below the point where
    // they would alias on the next pass.
    double feedbackCutoffHz = 6000.0;
    // Places the shifted content below a quarter of the rate: at 48 kHz, +24 semitones gives 3000
    // Hz, which the shifter moves to 12000 Hz.
    if (loopInterval > 0)
        feedbackCutoffHz = std::min (rate / (4.0 * std::pow (2.0, loopInterval / 12.0)), 6000.0);
    feedbackCutoffHz = std::min (feedbackCutoffHz, rate * 0.45);
    feedbackFilter.requestCutoff (feedbackCutoffHz, snap, rampLength);

    if (amount == 0.0)
        feedbackTarget = 0.0f;
    else
    {
        const double s = std::pow (clampTo (lastTank.size, 1.0, 2.0), 0.25);
        // A longer decay or larger size lowers the gain, to offset the longer tail going round.
        // With amount 0.5, size 1 and 4 s it is 0.45 / sqrt (2.27), about 0.30; the 0.66 floor
        // limits it to about 1.11.
        feedbackTarget = (float) (0.9 * amount / std::sqrt (std::max (0.66, s * decay * 0.48 + 0.35)));
    }

    // Switching off only sets the target. voiceBActive keeps its interval so that subBlock can
    // fade the voice out before it stops running it.
    if (voiceBInterval == 0)
        voiceBTarget = 0.0f;
    else
    {
        voiceBTarget = (float) std::pow (10.0, levelDb / 20.0);
        if (voiceBInterval != voiceBActive)
        {
            // From silence, cleared states keep old signal out and the reset shifter starts
            // directly at the new interval. A voice already sounding glides there instead.
            const bool fromSilence = voiceBActive == 0;
            if (fromSilence)
            {
                shifterB.reset();
                voiceBFilter.clearStates();
            }
            voiceBActive = voiceBInterval;
            shifterB.setSemitones ((float) voiceBInterval);

            double cutoffHz = rate * 0.45;
            // The shifted voice stays below 0.375 of the rate: +12 semitones at 48 kHz gives 9000
            // Hz, which becomes 18000 Hz.
            if (voiceBInterval > 0)
                cutoffHz = std::min (rate * 0.45, rate * 0.375 / std::pow (2.0, voiceBInterval / 12.0));
            voiceBFilter.requestCutoff (cutoffHz, fromSilence || snap, rampLength);
        }
    }

    // The added sub-block is what makes the loop computable. Even at 0 ms a read goes 64 samples
    // back, before the current sub-block, whose own fed-back samples are written only at its end.
    const int bloomSamples = roundHalfAway (clampTo (lastBloomMs, 0.0, 300.0) * 0.001 * rate) + kSubBlock;
    if (snap)
    {
        feedbackCurrent = feedbackTarget;
        voiceBCurrent = voiceBTarget;
        if (voiceBInterval == 0)
            voiceBActive = 0;
        preDelay.jump (preDelaySamples);
        bloomDelay.jump (bloomSamples);
    }
    else
    {
        preDelay.request (preDelaySamples);
        bloomDelay.request (bloomSamples);
    }
    snap = false;
}

void Lumeral::reset() noexcept
{
    tank.reset();
    shifterA.reset();
    shifterB.reset();
    phase = 0;
    loopHighPass.clear();
    feedbackFilter.reset();
    voiceBFilter.reset();
    std::fill (preDelayRing.begin(), preDelayRing.end(), 0.0f);
    std::fill (bloomRing.begin(), bloomRing.end(), 0.0f);
    // Ends any crossfade at the last requested delay; the parameters themselves survive a reset.
    preDelay.jump (preDelay.pending);
    bloomDelay.jump (bloomDelay.pending);
    feedbackCurrent = feedbackTarget;
    voiceBCurrent = voiceBTarget;
    voiceBActive = voiceBInterval;
    writePos = 0;
    inputLevel = feedbackLevel = voiceBLevel = wetLevel = 0.0f;
}

void Lumeral::housekeeping() noexcept
{
    loopHighPass.flush();
    feedbackFilter.housekeeping();
    voiceBFilter.housekeeping();
}

void Lumeral::process (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    if (! prepared)
    {
        std::fill (outL, outL + std::max (0, n), 0.0f);
        std::fill (outR, outR + std::max (0, n), 0.0f);
        return;
    }

    inputEnergy = feedbackEnergy = voiceBEnergy = wetEnergy = 0.0;
    for (int done = 0; done < n;)
    {
        // phase carries over between calls, so boundaries come every 64 samples whatever the
        // host's block size: blocks of 100 split into 64 + 36, then 28 + 64 + 8.
        const int piece = std::min (kSubBlock - phase, n - done);
        subBlock (inL + done, inR + done, outL + done, outR + done, piece);
        done += piece;
        phase += piece;
        if (phase == kSubBlock)
        {
            phase = 0;
            housekeeping();
        }
    }

    if (n < 1)
    {
        inputLevel = feedbackLevel = voiceBLevel = wetLevel = 0.0f;
        return;
    }
    // Input and wet energies cover two channels, hence the half; feedback and voice B are mono.
    inputLevel = (float) std::sqrt (inputEnergy * 0.5 / n);
    wetLevel = (float) std::sqrt (wetEnergy * 0.5 / n);
    feedbackLevel = (float) std::sqrt (feedbackEnergy / n);
    voiceBLevel = (float) std::sqrt (voiceBEnergy / n);
}

void Lumeral::subBlock (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept
{
    // Every loop below keeps what it updates in locals and writes it back once: the float
    // buffers it stores to could otherwise alias the members, which would go through memory
    // on every sample.
    // The input, clamped and with what is not finite as 0, written so that it vectorises; its
    // energy is summed sample by sample after it.
    float cleanL[kSubBlock], cleanR[kSubBlock];
    const auto clean = [] (float x) {
        const float clamped = std::min (8.0f, std::max (-8.0f, x));
        // The test looks at x itself, because an infinity is an ordinary 8 once clamped.
        return std::fabs (x) <= FLT_MAX ? clamped : 0.0f;
    };
    // The whole input piece is copied before the plate writes any output, so input and output may
    // share buffers.
    for (int i = 0; i < n; ++i)
    {
        cleanL[i] = clean (inL[i]);
        cleanR[i] = clean (inR[i]);
        mono[i] = (cleanL[i] + cleanR[i]) * 0.5f;
    }
    inputEnergy += addEnergy (0.0, cleanL, cleanR, n);

    const bool voiceBOn = voiceBActive != 0;
    if (voiceBOn)
    {
        double filtered[kSubBlock];
        for (int i = 0; i < n; ++i)
            filtered[i] = mono[i];
        SvfSection* const lowPass[] = { &voiceBFilter.section (0), &voiceBFilter.section (1) };
        SvfSeries (lowPass, 2, vectorWidth).run (filtered, filtered, n);
        for (int i = 0; i < n; ++i)
            voiceB[i] = (float) filtered[i];

        float* channel = voiceB;
        // On failure the voice goes silent rather than sounding unshifted.
        if (! shifterBReady || ! shifterB.process (&channel, 1, n))
            std::fill (voiceB, voiceB + n, 0.0f);
    }

    float levelB = voiceBCurrent;
    float gain = feedbackCurrent;
    const float levelBTarget = voiceBTarget, gainTarget = feedbackTarget;
    double voiceBSum = 0.0, feedbackSum = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const int w = writePos + i;
        float x = mono[i];
        if (voiceBOn)
        {
            levelB = glideStep (levelB, levelBTarget, voiceBCoefficient, 1.0e-6f);
            if (levelB != 0.0f)
            {
                const float term = levelB * voiceB[i];
                x += term;
                voiceBSum += double (term) * term;
            }
        }

        x = flushTiny (x);
        // Voice B is already mixed in, so it shares the pre-delay and goes through the plate and
        // the loop like the direct signal.
        preDelayRing[(size_t) (w & preDelayMask)] = x;
        float y = preDelay.read (preDelayRing, preDelayMask, w);
        float z = bloomDelay.read (bloomRing, bloomMask, w);

        if (gain != 0.0f || gainTarget != 0.0f)
        {
            const float coefficient = gainTarget < gain ? feedbackFall : feedbackRise;
            gain = glideStep (gain, gainTarget, coefficient, 1.0e-6f);
            // Bounds what a pass can return to the plate, as the gain target can exceed 1.
            z = std::min (8.0f, std::max (-8.0f, z * gain));
            y += z;
            feedbackSum += double (z) * z;
        }
        tankInL[i] = tankInR[i] = y;
    }
    voiceBCurrent = levelB;
    feedbackCurrent = gain;
    voiceBEnergy += voiceBSum;
    feedbackEnergy += feedbackSum;

    // Needs both tests: a voice just switched on may still be at level 0, but its target is not.
    if (voiceBOn && voiceBTarget == 0.0f && voiceBCurrent == 0.0f)
        voiceBActive = 0;

    tank.process (tankInL, tankInR, outL, outR, n);

    wetEnergy += addEnergy (0.0, outL, outR, n);
    double fedBack[kSubBlock];
    for (int i = 0; i < n; ++i)
        fedBack[i] = (double (outL[i]) + outR[i]) * 0.5;
    // The loop's high-pass, then the low-pass that keeps the next pass from aliasing.
    SvfSection* const filters[] = { &loopHighPass, &feedbackFilter.section (0), &feedbackFilter.section (1) };
    SvfSeries (filters, 3, vectorWidth).run (fedBack, fedBack, n);
    for (int i = 0; i < n; ++i)
        feedback[i] = (float) fedBack[i];

    float* channel = feedback;
    if (! shifterAReady || ! shifterA.process (&channel, 1, n))
        std::fill (feedback, feedback + n, 0.0f);

    // Filled even while the feedback gain is 0, so raising the amount brings in the tail already
    // there.
    for (int i = 0; i < n; ++i)
        bloomRing[(size_t) ((writePos + i) & bloomMask)] = flushTiny (feedback[i]);
    // Both rings are powers of two, so one position wrapped by the larger mask serves both.
    writePos = (writePos + n) & std::max (preDelayMask, bloomMask);
}

} // namespace keldaworks::space::engines
