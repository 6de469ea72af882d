/*
 * Sizes and clears the freeze buffers and switches freeze on or off. Switching only sets states,
 * counters and start positions; the per-sample code in the header then carries out the fades, the
 * bed copy and the grains. `prepare` has to come first, since everything else relies on the
 * lengths and the ring it sets.
 */
#include "processor/FreezeGrains.h"

#include <algorithm>
#include <cmath>

namespace lumeral
{

using keldaworks::space::engines::kPi;
using keldaworks::space::engines::nextPowerOfTwo;

void FreezeGrains::prepare (double sampleRate)
{
    // At 48 kHz this gives 57600 captured samples, grains of 17280 and fades of 1440. A grain is
    // never longer than the capture, which keeps the range of random starts in `nextStart` at one
    // or more.
    captureSamples = std::max (2, (int) std::lround (sampleRate * 1.2));
    grainSamples = std::max (2, std::min (captureSamples, (int) std::lround (sampleRate * 0.36)));
    fadeLength = std::max (1, (int) std::lround (sampleRate * 0.03));

    // A power of two lets a mask wrap positions, negative ones included; 57601 rounds up to 65536.
    const int ringSize = nextPowerOfTwo (captureSamples + 1);
    captureL.assign ((size_t) ringSize, 0.0f);
    captureR.assign ((size_t) ringSize, 0.0f);
    captureMask = ringSize - 1;

    window.resize ((size_t) grainSamples);
    // Half a sine: with the second grain half a grain ahead, the squares of the two weights add up
    // to one.
    for (int k = 0; k < grainSamples; ++k)
        window[(size_t) k] = (float) std::sin (kPi * k / grainSamples);

    for (auto& v : voices)
    {
        v.left.assign ((size_t) captureSamples, 0.0f);
        v.right.assign ((size_t) captureSamples, 0.0f);
    }
    reset();
}

void FreezeGrains::reset() noexcept
{
    std::fill (captureL.begin(), captureL.end(), 0.0f);
    std::fill (captureR.begin(), captureR.end(), 0.0f);
    writePos = 0;
    for (auto& v : voices)
    {
        v.startA = v.posA = v.startB = v.posB = 0;
        v.level = v.step = 0.0f;
        v.state = kSilent;
        v.copied = captureSamples; // nothing to copy: a silent voice reads nothing
        v.sourceBase = 0;
    }
    activeVoice = 0;
    frozen = false;
    tailGain = 1.0f;
    tailState = kTailSteady;
    tailCounter = 0;
    random = 0x9e3779b9u;
}

void FreezeGrains::setFrozen (bool on) noexcept
{
    frozen = on;
    auto& active = voices[activeVoice];

    if (! on)
    {
        if (active.state == kFadingIn || active.state == kHolding)
            active.state = kReleasing;
        if (tailState == kTailFadingOut)
            tailState = kTailFadingIn; // back up from the gain it had reached
        return;
    }

    if (active.state != kSilent)
    {
        active.state = kFadingOut;
        // Scaled to the level reached so far, so a voice caught halfway through its fade-in still
        // takes a full fade length to fall silent.
        active.step = active.level / (float) fadeLength;
    }

    activeVoice = 1 - activeVoice;
    auto& fresh = voices[activeVoice];
    // Its bed is the last K captured samples, oldest first; the copy runs alongside the fade-in.
    fresh.sourceBase = (writePos - captureSamples) & captureMask;
    fresh.copied = 0;
    fresh.startA = nextStart();
    fresh.posA = 0;
    fresh.startB = nextStart();
    fresh.level = 0.0f;
    fresh.state = kFadingIn;
    fresh.posB = grainSamples / 2; // the two grains overlap by half a grain

    tailState = kTailFadingOut;
    // Starts the countdown at the gain already reached: at 0.5 with a fade of 1440 it begins at
    // 720, so the tail continues downwards without a jump.
    tailCounter = std::max (1, (int) std::lroundf ((float) fadeLength * tailGain));
}

} // namespace lumeral
