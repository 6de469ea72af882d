#include "processor/EngineHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumeral
{

namespace engines = keldaworks::space::engines;

namespace
{
bool isNonFinite (float x) noexcept
{
    // All exponent bits set: infinity or NaN. Read from the bits so no flag or mode can hide it.
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return (bits & 0x7f800000u) == 0x7f800000u;
}

float keepIfFinite (float value, float last) noexcept
{
    return std::isfinite (value) ? value : last;
}

constexpr float kDecibelToLog = 0.11512925464970229f; // ln(10) / 20
} // namespace

bool EngineHost::prepare (double newSampleRate, int newMaxChunk)
{
    if (! std::isfinite (newSampleRate) || newSampleRate < 8000.0 || newSampleRate > 768000.0)
    {
        prepared = false;
        lastMeters = {};
        return false;
    }

    sampleRate = newSampleRate;
    maxChunkLength = std::max (1, newMaxChunk);
    engine.prepare (sampleRate);

    for (auto* buffer : { &rawL, &rawR, &wetL, &wetR, &cleanL, &cleanR })
        buffer->assign ((size_t) maxChunkLength, 0.0f);

    freezer.prepare (sampleRate);
    glideCoefficient = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.008)));
    ducker.prepare (sampleRate);

    applied = params::Snapshot {};
    prepared = true;
    firstBlock = true;
    applyAndReset();
    return true;
}

void EngineHost::applyAndReset() noexcept
{
    applySettings (applied, true);
    engine.reset();
    freezer.reset();
    ducker.reset();
    lastMeters = {};
}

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

void EngineHost::applySettings (const params::Snapshot& s, bool snap) noexcept
{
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
    freezer.setReleaseMultiplier ((float) std::pow (10.0, -3.0 / (decay * sampleRate)));

    if (snap)
    {
        for (auto* gain : { &dry, &wet, &output, &bypass })
            gain->current = gain->target;
        ducker.snap();
    }
    applied = s;
}

void EngineHost::process (const params::Snapshot& snapshot, float* left, float* right, int numSamples) noexcept
{
    lastMeters = {};
    if (! prepared || left == nullptr || numSamples <= 0)
        return;

    const auto s = sanitise (snapshot);
    applySettings (s, firstBlock);
    firstBlock = false;

    if (s.freeze != freezer.isFrozen())
        freezer.setFrozen (s.freeze);

    inputEnergy = feedbackEnergy = voiceBEnergy = wetEnergy = grainEnergy = 0.0;
    lowestDuckDb = 0.0f;

    for (int offset = 0; offset < numSamples;)
    {
        int length = std::min (maxChunkLength, numSamples - offset);
        // A fade-out of the live tail ends exactly at a piece boundary, where the engine is reset.
        if (freezer.tailFadingOut())
            length = std::min (length, std::max (1, freezer.tailSamplesLeft()));

        processPiece (left, right, offset, length);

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
    lastMeters.wetLevel = (float) std::sqrt (wetEnergy * 0.5 / n);
    lastMeters.grainLevel = (float) std::sqrt (grainEnergy * 0.5 / n);
    lastMeters.duckDepthDb = lowestDuckDb;
    lastMeters.frozen = freezer.isFrozen();
}

void EngineHost::processPiece (float* left, float* right, int offset, int length) noexcept
{
    float* const inL = left + offset;
    float* const inR = right != nullptr ? right + offset : nullptr;

    for (int i = 0; i < length; ++i)
    {
        const float l = inL[i];
        const float r = inR != nullptr ? inR[i] : l;
        rawL[(size_t) i] = l;
        rawR[(size_t) i] = r;
        cleanL[(size_t) i] = isNonFinite (l) ? 0.0f : l;
        cleanR[(size_t) i] = isNonFinite (r) ? 0.0f : r;
    }

    engine.process (cleanL.data(), cleanR.data(), wetL.data(), wetR.data(), length);
    const double pieceLength = length;
    inputEnergy += double (engine.inputRms()) * engine.inputRms() * pieceLength;
    feedbackEnergy += double (engine.feedbackRms()) * engine.feedbackRms() * pieceLength;
    voiceBEnergy += double (engine.voiceBRms()) * engine.voiceBRms() * pieceLength;

    const float c = glideCoefficient;
    for (int i = 0; i < length; ++i)
    {
        const auto idx = (size_t) i;
        float wL = wetL[idx];
        float wR = wetR[idx];

        grainEnergy += freezer.process (wL, wR);

        const float duckDb = ducker.process (std::fmax (std::fabs (cleanL[idx]), std::fabs (cleanR[idx])), c);
        if (duckDb != 0.0f)
        {
            const float gain = std::exp (duckDb * kDecibelToLog);
            wL *= gain;
            wR *= gain;
            lowestDuckDb = std::min (lowestDuckDb, duckDb);
        }
        wetEnergy += double (wL) * wL + double (wR) * wR;

        for (auto* gain : { &dry, &wet, &output, &bypass })
            gain->current = engines::glideStep (gain->current, gain->target, c, 1.0e-6f);

        float outL = dry.current * cleanL[idx] + (wet.current != 0.0f ? wet.current * wL : 0.0f);
        float outR = dry.current * cleanR[idx] + (wet.current != 0.0f ? wet.current * wR : 0.0f);
        if (output.current != 1.0f)
        {
            outL *= output.current;
            outR *= output.current;
        }
        if (bypass.current == 1.0f)
        {
            outL = rawL[idx];
            outR = rawR[idx];
        }
        else if (bypass.current != 0.0f)
        {
            outL += (rawL[idx] - outL) * bypass.current;
            outR += (rawR[idx] - outR) * bypass.current;
        }

        inL[i] = outL;
        if (inR != nullptr)
            inR[i] = outR;
    }
}

} // namespace lumeral
