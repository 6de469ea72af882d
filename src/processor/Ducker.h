#pragma once

#include "space/engines/FastMath.h"
#include "space/engines/Glide.h"

#include <cfloat>
#include <cmath>

namespace lumeral
{

/** Ducking: an envelope follower on the dry input is compared with a threshold that rides
    15 dB below the input's recent peak; the wet gain falls by up to 24 dB times the duck amount
    when the envelope stands 20 dB above the threshold. A steady tone sits at the peak, which is
    15 dB over the threshold: it ducks by 24 x 0.75 = 18 dB at full amount. */
class Ducker
{
public:
    static constexpr float kOctavesInADecade = 3.32192809f; // log2 (10)

    void prepare (double sampleRate) noexcept
    {
        holdLength = (int) std::lround (sampleRate * 0.08);
        attack = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.005)));
        release = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.4)));
        peakRelease = (float) std::pow (10.0, -0.15 / sampleRate); // the peak falls 3 dB a second
    }

    void reset() noexcept
    {
        envelope = 0.0f;
        peak = 0.0f;
        threshold = 0.001f;
        holdCounter = 0;
    }

    void setTarget (float amount) noexcept { targetAmount = amount; }
    /** Jumps the amount to its target (the first block after prepare). */
    void snap() noexcept { currentAmount = targetAmount; }
    float amount() const noexcept { return currentAmount; }

    /** Follows `n` samples of the dry input (the detector sees the larger magnitude of the two
        channels) and moves the amount one step a sample with the host's level glide
        coefficient. For each sample it writes the envelope's ratio to the threshold and the
        amount, from which `gains` makes the wet gains. False when the amount is 0 throughout:
        then no gain differs from 1 and nothing is written. */
    bool follow (const float* left, const float* right, int n, float glideCoefficient, float* ratio, float* amounts) noexcept
    {
        if (currentAmount == 0.0f && targetAmount == 0.0f)
        {
            // The amount stays at 0 for the whole run; the detector still follows the input,
            // so that a duck turned up later starts from the input's true envelope.
            for (int i = 0; i < n; ++i)
                detect (left[i], right[i]);
            return false;
        }
        for (int i = 0; i < n; ++i)
        {
            detect (left[i], right[i]);
            currentAmount = keldaworks::space::engines::glideStep (currentAmount, targetAmount, glideCoefficient, 1.0e-4f);
            ratio[i] = (envelope + 1.0e-9f) / threshold;
            amounts[i] = currentAmount;
        }
        return true;
    }

    /** The wet gain for each sample: 1 while the amount is 0 or the envelope is not above the
        threshold; otherwise -24 dB x amount x log10 of the ratio (limited to 0..1, so full
        depth at 20 dB over the threshold). As a gain, 10^(-1.2 x amount x log10 r) is
        r^(-1.2 x amount), computed in base 2. The samples are independent, so this runs four
        at a time where the processor allows; both forms give the same bits. */
    static void gains (const float* ratio, const float* amounts, float* gain, int n) noexcept;

    /** One sample of `gains`. */
    static float gainFor (float ratio, float amount) noexcept
    {
        if (amount == 0.0f || ! (ratio > 1.0f))
            return 1.0f;
        const float octaves = ratio >= 10.0f ? kOctavesInADecade : keldaworks::space::engines::fastLog2 (ratio);
        return keldaworks::space::engines::fastExp2 (-1.2f * amount * octaves);
    }

    /** The depth in dB that a gain from `gains` stands for. */
    static float gainToDb (float gain) noexcept { return gain < 1.0f ? 20.0f * std::log10 (gain) : 0.0f; }

    int holdSamples() const noexcept { return holdLength; }

private:
    /** std::fmax and std::fmin as the C library computes them, written out so that they stay
        inline: an argument that is not a number loses, otherwise the larger (smaller) one
        wins, and a tie gives the second. */
    static float maxOf (float a, float b) noexcept { return a > b || b != b ? a : b; }
    static float minOf (float a, float b) noexcept { return a < b || b != b ? a : b; }

    /** One sample of the detector: peak, threshold and the envelope with its hold. */
    void detect (float left, float right) noexcept
    {
        const float x = maxOf (std::fabs (left), std::fabs (right));
        peak = x > peak ? x : peak * peakRelease;
        threshold = maxOf (0.001f, peak * 0.17782794f);

        if (x > envelope)
        {
            holdCounter = holdLength;
            envelope += (x - envelope) * attack;
        }
        else if (holdCounter > 0)
            --holdCounter;
        else
            envelope += (x - envelope) * release;

        envelope = minOf (envelope, 10.0f * threshold);
        if (envelope < FLT_MIN)
            envelope = 0.0f;
        if (peak < FLT_MIN)
            peak = 0.0f;
    }

    float envelope = 0.0f, peak = 0.0f, threshold = 0.001f;
    int holdCounter = 0;
    int holdLength = 0;
    float attack = 0.0f, release = 0.0f, peakRelease = 1.0f;
    float currentAmount = 0.0f, targetAmount = 0.0f;
};

} // namespace lumeral
