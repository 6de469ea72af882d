/*
 * Turns a parameter snapshot and a block of raw input into the finished output, in place. process
 * cleans the snapshot, applies it and cuts the block into pieces that fit the buffers sized by
 * prepare; processPiece takes each piece through the engine, the freezer and the ducker, and mix
 * blends the result with the dry signal and the bypass. `applied` holds the settings last put in
 * force and serves both to detect changes and to replace non-finite values. Until prepare has
 * succeeded, process leaves the audio untouched.
 */
#include "processor/EngineHost.h"

#include "space/engines/EnergySum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeral
{

namespace engines = keldaworks::space::engines;
using engines::keepIfFinite;

namespace
{
bool isNonFinite (float x) noexcept
{
    // All exponent bits set: infinity or NaN. Read from the bits so no flag or mode can hide it.
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

} // namespace

// After a refused rate the host stays unprepared, even if an earlier call had succeeded. The
// finite test is needed on its own because NaN passes both range comparisons.
bool EngineHost::prepare (double newSampleRate, int newMaxChunk)
{
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0)
    {
        prepared = false;
        lastMeters = {};
        return false;
    }

    sampleRate = newSampleRate;
    // At least 1, since a piece length of 0 would keep the loop in process from advancing.
    maxChunkLength = std::max (1, newMaxChunk);
    engine.prepare (sampleRate);

    for (auto* buffer : { &rawL, &rawR, &wetL, &wetR, &cleanL, &cleanR, &duckRatio, &duckAmounts, &duckGain })
        buffer->assign ((size_t) maxChunkLength, 0.0f);

    freezer.prepare (sampleRate);
    // One-pole glide with a time constant of 8 ms, stepped once per sample: about 0.0026 at 48000.
    glideCoefficient = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.008)));
    ducker.prepare (sampleRate);

    // Starting again from the defaults also gives sanitise finite values to fall back on.
    applied = params::Snapshot {};
    prepared = true;
    // Makes the first process call snap, so the host's real settings take hold at once instead of
    // gliding away from the defaults.
    firstBlock = true;
    applyAndReset();
    return true;
}

// Comparing `applied` with itself finds no change, so it is the snap flag that makes applySettings
// send the parameters to the engine again.
void EngineHost::applyAndReset() noexcept
{
    applySettings (applied, true);
    engine.reset();
    freezer.reset();
    ducker.reset();
    lastMeters = {};
}

// A bad value holds only its own control: if decay arrives as NaN while 4 is applied, decay stays
// 4 and the others still move. Without this, NaN would compare unequal to itself in applySettings
// and count as a change on every block. Fields not listed here pass through as they are.
params::Snapshot EngineHost::sanitise (const params::Snapshot& s) const noexcept
{
    auto c = s;
    c.amount = keepIfFinite (s.amount, applied.amount);
    c.decay = keepIfFinite (s.decay, applied.decay);
    c.tone = keepIfFinite (s.tone, applied.tone);
    c.mix = keepIfFinite (s.mix, applied.mix);
    c.output = keepIfFinite (s.output, applied.output);
    c.predelay = keepIfFinite (s.predelay, applied.predelay);
    c.bloom = keepIfFinite (s.bloom, applied.bloom);
    c.density = keepIfFinite (s.density, applied.density);
    c.mod = keepIfFinite (s.mod, applied.mod);
    c.lowcut = keepIfFinite (s.lowcut, applied.lowcut);
    c.voiceblevel = keepIfFinite (s.voiceblevel, applied.voiceblevel);
    c.duck = keepIfFinite (s.duck, applied.duck);
    return c;
}

// Sends engine parameters only on a change or a snap, but recomputes the gain targets on every
// call. Without snap the gains keep their current values and mix glides them to the new targets.
void EngineHost::applySettings (const params::Snapshot& s, bool snap) noexcept
{
    // Mix, output, duck and bypass are left out because they become gains further down; freeze is
    // handled in process. A new engine parameter has to be added to this comparison, or changing
    // it alone would have no effect.
    const bool engineChanged = s.amount != applied.amount || s.interval != applied.interval
                               || s.decay != applied.decay || s.tone != applied.tone
                               || s.predelay != applied.predelay || s.bloom != applied.bloom
                               || s.density != applied.density || s.mod != applied.mod
                               || s.lowcut != applied.lowcut || s.voiceb != applied.voiceb
                               || s.voiceblevel != applied.voiceblevel;
    if (snap || engineChanged)
    {
        if (snap)
            engine.setSnap();
        const engines::TankParameters tank { s.predelay, s.lowcut, s.tone, s.density / 100.0, s.mod / 100.0,
                                             12, 20000.0, 6, 1.0 };
        const engines::CloudParameters cloud { s.amount, s.interval, s.voiceb, s.voiceblevel, s.bloom };
        engine.setParameters (tank, s.decay, cloud);
    }

    // Mix law: the dry stays at unity up to 50 % while the wet rises to -10.8 dB; beyond that
    // the wet stays and the dry falls to nothing at 100 %.
    const float g = engines::clampFinite (s.mix / 100.0f, 0.0f, 1.0f, 0.0f);
    float k;
    // Both branches give dry 1 and k 1 at g = 0.5, so the law has no jump there. At 0.75 the dry
    // is 0.25 / 0.75 = 0.33 with k = 1; at 0.25 the dry is 1 and k is 0.33. The split also keeps
    // either divisor at 0.5 or more.
    if (g > 0.5f)
    {
        dry.target = (1.0f - g) / g;
        k = 1.0f;
    }
    else
    {
        dry.target = 1.0f;
        k = g / (1.0f - g);
    }
    wet.target = (float) std::pow (10.0, -0.54) * k;
    output.target = (float) std::pow (10.0, engines::clampFinite (s.output, -24.0f, 12.0f, 0.0f) / 20.0);
    bypass.target = s.bypass ? 1.0f : 0.0f;
    ducker.setTarget (engines::clampFinite (s.duck / 100.0f, 0.0f, 1.0f, 0.0f));

    const double decay = engines::clampFinite (double (s.decay), 0.25, 10.0, 4.0);
    // The per-sample factor that falls 60 dB over the decay time: 2 s at 48000 is 96000 samples,
    // and their product is 10^-3.
    freezer.setReleaseMultiplier ((float) std::pow (10.0, -3.0 / (decay * sampleRate)));

    if (snap)
    {
        for (auto* gain : { &dry, &wet, &output, &bypass })
            gain->current = gain->target;
        ducker.snap();
    }
    // Stored last, because the comparison above needs the previous settings.
    applied = s;
}

// A null right channel means mono. The meters are cleared before the early return, so a call that
// does nothing reports zero levels.
void EngineHost::process (const params::Snapshot& snapshot, float* left, float* right, int numSamples) noexcept
{
    lastMeters = {};
    if (! prepared || left == nullptr || numSamples <= 0)
        return;

    // Cleaning comes first because applySettings stores what it gets, and those values are the
    // fallback for the next block.
    const auto s = sanitise (snapshot);
    applySettings (s, firstBlock);
    firstBlock = false;

    if (s.freeze != freezer.isFrozen())
        freezer.setFrozen (s.freeze);

    // Sums over all pieces of this block, turned into levels once the loop is done.
    inputEnergy = feedbackEnergy = voiceBEnergy = wetEnergy = grainEnergy = 0.0;
    lowestDuckGain = 1.0f;

    for (int offset = 0; offset < numSamples;)
    {
        // With 512-sample buffers, a block of 1000 runs as 512 and 488. The lower bound of 1 in
        // the fade case below keeps the loop advancing.
        int length = std::min (maxChunkLength, numSamples - offset);
        // A fade-out of the live tail ends exactly at a piece boundary, where the engine is reset.
        if (freezer.tailFadingOut())
            length = std::min (length, std::max (1, freezer.tailSamplesLeft()));

        processPiece (left, right, offset, length);

        // Checked after each piece, so the rest of the same block already runs on the reset
        // engine.
        if (freezer.tailFadeFinished())
        {
            engine.reset();
            freezer.endTailFade();
        }
        offset += length;
    }

    const double n = numSamples;
    lastMeters.inputLevel = (float) std::sqrt (inputEnergy / n);
    lastMeters.feedbackLevel = (float) std::sqrt (feedbackEnergy / n);
    lastMeters.voiceBLevel = (float) std::sqrt (voiceBEnergy / n);
    // The half averages the two channels whose energies were added together.
    lastMeters.wetLevel = (float) std::sqrt (wetEnergy * 0.5 / n);
    lastMeters.grainLevel = (float) std::sqrt (grainEnergy * 0.5 / n);
    lastMeters.duckDepthDb = Ducker::gainToDb (lowestDuckGain);
    lastMeters.frozen = freezer.isFrozen();
}

// The channels are input and output at once, so everything needed from the input is copied before
// mix overwrites it. The length must not exceed maxChunkLength, the size of the buffers.
void EngineHost::processPiece (float* left, float* right, int offset, int length) noexcept
{
    float* const inL = left + offset;
    float* const inR = right != nullptr ? right + offset : nullptr;
    const float* const sourceR = inR != nullptr ? inR : inL; // a mono call feeds left to both

    // The raw input is only read by the bypass crossfade, so it is kept only while bypass is or
    // may become non-zero within the piece.
    if (bypass.current != 0.0f || bypass.target != 0.0f)
    {
        // Kept unsanitised, because full bypass has to return the input bit for bit.
        std::copy_n (inL, length, rawL.data());
        std::copy_n (sourceR, length, rawR.data());
    }
    // A bad sample could outlive its block in the recursive state: one infinite input would hold
    // the ducker's peak at infinity.
    const auto sanitiseInto = [length] (const float* from, float* to) {
        for (int i = 0; i < length; ++i)
            to[i] = isNonFinite (from[i]) ? 0.0f : from[i];
    };
    sanitiseInto (inL, cleanL.data());
    sanitiseInto (sourceR, cleanR.data());

    engine.process (cleanL.data(), cleanR.data(), wetL.data(), wetR.data(), length);
    const double pieceLength = length;
    // A squared level times the length is energy again, so pieces of unequal length weigh
    // correctly: 0.5 over 100 samples and 0 over 300 give 25 / 400, a level of 0.25.
    inputEnergy += double (engine.inputRms()) * engine.inputRms() * pieceLength;
    feedbackEnergy += double (engine.feedbackRms()) * engine.feedbackRms() * pieceLength;
    voiceBEnergy += double (engine.voiceBRms()) * engine.voiceBRms() * pieceLength;

    // Freeze, ducking and the mix run as three passes over the piece: each keeps its own state
    // in step sample by sample, and none depends on another's later samples, so the result is
    // the same as one pass while each loop stays simple enough for the compiler.
    float* const wl = wetL.data();
    float* const wr = wetR.data();
    const float* const cl = cleanL.data();
    const float* const cr = cleanR.data();

    // Runs before the ducking, so what the freezer puts into the wet signal is ducked as well.
    grainEnergy += freezer.processBlock (wl, wr, length);

    // With no duck amount every gain would be 1.
    if (ducker.follow (cl, cr, length, glideCoefficient, duckRatio.data(), duckAmounts.data()))
    {
        // The two input buffers hold this piece's values only when follow returned true. The call
        // itself is needed either way, as it keeps the detector in step with the input.
        Ducker::gains (duckRatio.data(), duckAmounts.data(), duckGain.data(), length);
        const float* const gains = duckGain.data();
        float lowestGain = lowestDuckGain;
        for (int i = 0; i < length; ++i)
        {
            if (gains[i] != 1.0f)
            {
                wl[i] *= gains[i];
                wr[i] *= gains[i];
                lowestGain = std::min (lowestGain, gains[i]);
            }
        }
        lowestDuckGain = lowestGain;
    }
    // Measured after ducking but before the wet gain, so the mix setting does not affect this
    // level.
    wetEnergy += engines::addEnergy (0.0, wl, wr, length);

    mix (inL, inR, length);
}

void EngineHost::mix (float* outL, float* outR, int length) noexcept
{
    const float* const wl = wetL.data();
    const float* const wr = wetR.data();
    const float* const cl = cleanL.data();
    const float* const cr = cleanR.data();
    const float* const rl = rawL.data();
    const float* const rr = rawR.data();

    // Compared exactly: a gain even slightly off its target takes the per-sample path below.
    const bool settled = dry.current == dry.target && wet.current == wet.target
                         && output.current == output.target && bypass.current == bypass.target;
    if (settled)
    {
        // No glide moves: the same arithmetic with constant gains, which vectorises.
        const float d = dry.current, w = wet.current, o = output.current, b = bypass.current;
        // Copied rather than blended, since y + (raw - y) can round away from raw, and a
        // non-finite sample in y would spoil it.
        if (b == 1.0f)
        {
            std::memcpy (outL, rl, sizeof (float) * (size_t) length);
            if (outR != nullptr)
                std::memcpy (outR, rr, sizeof (float) * (size_t) length);
            return;
        }
        const auto mixChannel = [&] (float* out, const float* clean, const float* wetSide, const float* raw) {
            for (int i = 0; i < length; ++i)
            {
                // With the wet gain at 0 the wet sample is skipped, because 0 times a non-finite
                // value is NaN.
                float y = d * clean[i] + (w != 0.0f ? w * wetSide[i] : 0.0f);
                if (o != 1.0f)
                    y *= o;
                if (b != 0.0f)
                    y += (raw[i] - y) * b;
                out[i] = y;
            }
        };
        mixChannel (outL, cl, wl, rl);
        if (outR != nullptr)
            mixChannel (outR, cr, wr, rr);
        return;
    }

    const float c = glideCoefficient;
    // The loop glides local copies, which are written back after the last sample.
    GlidedGain dryGain = dry, wetGainNow = wet, outputGain = output, bypassGain = bypass;
    for (int i = 0; i < length; ++i)
    {
        // All four gains move one step before each sample, mono or stereo, so where a block is cut
        // does not alter their course.
        for (auto* gain : { &dryGain, &wetGainNow, &outputGain, &bypassGain })
            gain->current = engines::glideStep (gain->current, gain->target, c, 1.0e-6f);

        float yl = dryGain.current * cl[i] + (wetGainNow.current != 0.0f ? wetGainNow.current * wl[i] : 0.0f);
        float yr = dryGain.current * cr[i] + (wetGainNow.current != 0.0f ? wetGainNow.current * wr[i] : 0.0f);
        if (outputGain.current != 1.0f)
        {
            yl *= outputGain.current;
            yr *= outputGain.current;
        }
        if (bypassGain.current == 1.0f)
        {
            yl = rl[i];
            yr = rr[i];
        }
        else if (bypassGain.current != 0.0f)
        {
            // Crossfade towards the raw input: at 0.25, a y of 0.8 and a raw sample of 0.4 give
            // 0.7.
            yl += (rl[i] - yl) * bypassGain.current;
            yr += (rr[i] - yr) * bypassGain.current;
        }
        outL[i] = yl;
        if (outR != nullptr)
            outR[i] = yr;
    }
    // The next piece continues from these values; without them every piece would repeat the same
    // stretch of the glide.
    dry = dryGain;
    wet = wetGainNow;
    output = outputGain;
    bypass = bypassGain;
}

} // namespace lumeral
