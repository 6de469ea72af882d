#pragma once

#include "space/engines/DspMath.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumeral
{

/** Freeze: while on, the last 1.2 s of the wet signal play on as two overlapping grains at
    random places, the live reverb fades out (and is then cleared by the host) and new input
    builds a fresh reverb over the held bed. When freeze is released the bed dies away with the
    reverb's decay time. Two voices let a new freeze crossfade from the old bed to the new one. */
class FreezeGrains
{
public:
    /** Sizes every buffer for the rate; allocates. */
    void prepare (double sampleRate);
    /** Clears the capture, both voices, the tail fade and the random state. */
    void reset() noexcept;

    /** Per-sample factor of the bed's release: a 60 dB fall over the decay time. */
    void setReleaseMultiplier (float multiplier) noexcept { releaseMultiplier = multiplier; }

    void setFrozen (bool on) noexcept;
    bool isFrozen() const noexcept { return frozen; }

    /** While the live tail fades out, the samples until it is silent; the host ends a piece
        there so the engine reset falls exactly on a piece boundary. */
    bool tailFadingOut() const noexcept { return tailState == kTailFadingOut; }
    int tailSamplesLeft() const noexcept { return tailCounter; }

    /** End of a piece: true once a fade-out has run its course; the host then resets the
        engine and calls `endTailFade`. */
    bool tailFadeFinished() const noexcept { return tailState == kTailFadingOut && tailCounter <= 0; }
    void endTailFade() noexcept
    {
        tailGain = 1.0f;
        tailState = kTailSteady;
        tailCounter = 0;
    }

    /** `n` samples of the wet signal, the same as `process` on each in turn; returns the sum of
        their grain energies (in double, sample by sample). */
    double processBlock (float* wetL, float* wetR, int n) noexcept
    {
        if (isIdle())
        {
            captureBlock (wetL, wetR, n);
            // What `process` does to the wet when no grain sounds: adding a zero sum, which
            // turns -0 into +0.
            for (int i = 0; i < n; ++i)
            {
                wetL[i] += 0.0f;
                wetR[i] += 0.0f;
            }
            return 0.0;
        }
        double energy = 0.0;
        for (int i = 0; i < n; ++i)
            energy += process (wetL[i], wetR[i]);
        return energy;
    }

    /** One sample of the wet signal: capture, tail fade, grains added. Returns the grain sum's
        energy (left² + right²) for the grain meter. */
    float process (float& wetL, float& wetR) noexcept
    {
        if (! frozen)
        {
            captureL[(size_t) writePos] = wetL;
            captureR[(size_t) writePos] = wetR;
            writePos = (writePos + 1) & captureMask;
        }

        if (tailState == kTailFadingOut)
        {
            --tailCounter;
            tailGain = tailCounter < 1 ? 0.0f : (float) tailCounter / (float) fadeLength;
        }
        else if (tailState == kTailFadingIn)
        {
            tailGain += 1.0f / (float) fadeLength;
            if (tailGain >= 1.0f)
            {
                tailGain = 1.0f;
                tailState = kTailSteady;
            }
        }
        if (tailGain != 1.0f)
        {
            wetL *= tailGain;
            wetR *= tailGain;
        }

        for (auto& v : voices)
            if (v.copied < captureSamples)
                copySlice (v, kCopyPerSample);

        float sumL = 0.0f, sumR = 0.0f;
        for (auto& v : voices)
            if (v.state != kSilent)
                addVoice (v, sumL, sumR);

        wetL += sumL;
        wetR += sumR;
        return sumL * sumL + sumR * sumR;
    }

    int captureLength() const noexcept { return captureSamples; }
    int grainLength() const noexcept { return grainSamples; }
    int fadeSamples() const noexcept { return fadeLength; }
    int captureRingSize() const noexcept { return (int) captureL.size(); }

private:
    enum VoiceState { kSilent = 0, kFadingIn = 1, kHolding = 2, kReleasing = 3, kFadingOut = 4 };
    enum TailState { kTailSteady = 0, kTailFadingOut = 1, kTailFadingIn = 2 };

    struct Voice
    {
        std::vector<float> left, right;
        int startA = 0, posA = 0, startB = 0, posB = 0;
        float level = 0.0f, step = 0.0f;
        int state = kSilent;
        // The bed is copied out of the capture ring a little every sample rather than all at
        // once when freeze starts, which would cost one audio block a whole 1.2 s copy. Until the
        // copy is done the rest is read from the ring itself. That is safe: the ring stands still
        // while frozen, and once capture resumes it overwrites the bed from its oldest sample on,
        // one slot a sample, while the copy runs from the same end several slots a sample.
        int copied = 0;     // leading samples of the bed already in left/right
        int sourceBase = 0; // ring slot of the bed's first sample
    };

    /** Nothing but capture to do: not frozen, the tail steady, both voices silent with nothing
        left to copy. Most of the time the effect runs like this. */
    bool isIdle() const noexcept
    {
        return ! frozen && tailState == kTailSteady && tailGain == 1.0f && voices[0].state == kSilent
               && voices[1].state == kSilent && voices[0].copied == captureSamples && voices[1].copied == captureSamples;
    }

    /** The capture of `process` for a run of samples, copied in stretches up to the rings' end. */
    void captureBlock (const float* wetL, const float* wetR, int n) noexcept
    {
        for (int done = 0; done < n;)
        {
            const int count = std::min (n - done, captureMask + 1 - writePos);
            std::copy_n (wetL + done, count, captureL.data() + writePos);
            std::copy_n (wetR + done, count, captureR.data() + writePos);
            writePos = (writePos + count) & captureMask;
            done += count;
        }
    }

    /** Samples copied into a fresh bed per processed sample: done within 150 ms at 48 kHz. */
    static constexpr int kCopyPerSample = 8;

    void copySlice (Voice& v, int count) noexcept
    {
        const int end = std::min (captureSamples, v.copied + count);
        for (int k = v.copied; k < end; ++k)
        {
            const auto slot = (size_t) ((v.sourceBase + k) & captureMask);
            v.left[(size_t) k] = captureL[slot];
            v.right[(size_t) k] = captureR[slot];
        }
        v.copied = end;
    }

    float bedSample (const Voice& v, const std::vector<float>& bed, const std::vector<float>& ring, int k) const noexcept
    {
        return k < v.copied ? bed[(size_t) k] : ring[(size_t) ((v.sourceBase + k) & captureMask)];
    }

    int nextStart() noexcept
    {
        random = keldaworks::space::engines::xorshift32 (random);
        return (int) (random % (std::uint32_t) (captureSamples - grainSamples + 1));
    }

    void addVoice (Voice& v, float& sumL, float& sumR) noexcept
    {
        switch (v.state)
        {
            case kFadingIn:
                v.level += 1.0f / (float) fadeLength;
                if (v.level >= 1.0f)
                {
                    v.level = 1.0f;
                    v.state = kHolding;
                }
                break;
            case kReleasing:
                v.level *= releaseMultiplier;
                if (v.level < 1.0e-4f)
                {
                    v.level = 0.0f;
                    v.state = kSilent;
                }
                break;
            case kFadingOut:
                v.level -= v.step;
                if (v.level <= 0.0f)
                {
                    v.level = 0.0f;
                    v.state = kSilent;
                }
                break;
            default:
                break;
        }

        const float wA = window[(size_t) v.posA];
        const float wB = window[(size_t) v.posB];
        const int a = v.startA + v.posA;
        const int b = v.startB + v.posB;
        if (v.copied == captureSamples)
        {
            sumL += (v.left[(size_t) a] * wA + v.left[(size_t) b] * wB) * v.level;
            sumR += (v.right[(size_t) a] * wA + v.right[(size_t) b] * wB) * v.level;
        }
        else
        {
            sumL += (bedSample (v, v.left, captureL, a) * wA + bedSample (v, v.left, captureL, b) * wB) * v.level;
            sumR += (bedSample (v, v.right, captureR, a) * wA + bedSample (v, v.right, captureR, b) * wB) * v.level;
        }

        if (++v.posA == grainSamples)
        {
            v.startA = nextStart();
            v.posA = 0;
        }
        if (++v.posB == grainSamples)
        {
            v.startB = nextStart();
            v.posB = 0;
        }
    }

    int captureSamples = 2;
    int grainSamples = 2;
    int fadeLength = 1;
    std::vector<float> captureL, captureR;
    int captureMask = 0;
    int writePos = 0;
    std::vector<float> window;
    Voice voices[2];
    int activeVoice = 0;
    bool frozen = false;
    float tailGain = 1.0f;
    int tailState = kTailSteady;
    int tailCounter = 0;
    float releaseMultiplier = 1.0f;
    std::uint32_t random = 0x9e3779b9u;
};

} // namespace lumeral
