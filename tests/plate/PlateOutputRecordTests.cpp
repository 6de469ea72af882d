// The plate's exact output over a fixed run, as a fingerprint per sample rate. The run goes
// through every path the plate has: bursts and gaps of unequal noise on the two inputs, block
// sizes from 1 to 300 (so spans end anywhere within the 64-sample housekeeping), every low-cut
// slope with its crossfades, tone, density, modulation and pre-delay changes, a reset with a
// snapped change, a tail into silence, and processing in place.
//
// The fingerprints were taken from the plate written sample by sample, before any of its loops
// were restructured for speed; a faster form must reproduce every output sample to the bit, so
// any change of arithmetic, of evaluation order or of which sample a tap reads shows up here.
#include "space/engines/DecayCalibration.h"
#include "space/engines/Tank.h"

#include "OutputFingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using lumeral::testing::OutputFingerprint;
using lumeral::testing::RecordedFingerprint;
using lumeral::testing::rateName;

using namespace keldaworks::space::engines;

/** One stretch of the run: the settings in force and how long they last. */
struct Stretch
{
    double seconds;
    double toneHz;
    double density;
    double modulation;
    int slope;
    double lowCutHz;
    double preDelayMs;
    double decaySeconds;
    bool resetFirst = false; // reset, then land these settings at once
    bool silent = false;     // no input: the tail rings out
    bool inPlace = false;    // the outputs are the input arrays
};

const Stretch kRun[] = {
    { 0.9, 20000.0, 1.25, 2.0, 12, 20.0, 0.0, 10.0 },
    { 0.3, 3000.0, 1.0, 0.5, 24, 20.0, 0.0, 10.0 },
    { 0.3, 1200.0, 0.0, 0.0, 6, 400.0, 0.0, 4.0 },
    { 0.3, 9000.0, 0.8, 1.0, 12, 150.0, 30.0, 2.0 },
    { 0.4, 20000.0, 1.25, 2.0, 24, 60.0, 0.0, 10.0, true },
    { 0.2, 5000.0, 1.0, 1.5, 6, 60.0, 0.0, 0.5, false, false, true },
    { 1.5, 5000.0, 1.0, 1.5, 6, 60.0, 0.0, 0.25, false, true },
};

TankParameters parametersOf (const Stretch& s)
{
    TankParameters p;
    p.preDelayMs = s.preDelayMs;
    p.lowCutHz = s.lowCutHz;
    p.toneHz = s.toneHz;
    p.density = s.density;
    p.modulation = s.modulation;
    p.lowCutSlope = s.slope;
    return p;
}

/** Noise bursts of 50 to 250 ms with gaps of up to 100 ms, different on each side. */
void makeInput (std::vector<float>& left, std::vector<float>& right, unsigned seed)
{
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> noise (-0.7f, 0.7f);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    const std::size_t n = left.size();
    std::size_t i = 0;
    while (i < n)
    {
        const auto burst = static_cast<std::size_t> ((0.05 + 0.2 * unit (random)) * 48000.0);
        for (std::size_t k = 0; k < burst && i < n; ++k, ++i)
        {
            left[i] = noise (random);
            right[i] = 0.5f * noise (random);
        }
        const auto gap = static_cast<std::size_t> (0.1 * unit (random) * 48000.0);
        for (std::size_t k = 0; k < gap && i < n; ++k, ++i)
            left[i] = right[i] = 0.0f;
    }
}

std::uint64_t fingerprintAt (double rate)
{
    Tank tank;
    tank.prepare (rate, lumeralTankConfig());
    std::minstd_rand blocks (11);
    std::uniform_int_distribution<int> blockSize (1, 300);
    OutputFingerprint print;
    std::vector<float> inL, inR, outL, outR;
    for (const Stretch& s : kRun)
    {
        if (s.resetFirst)
        {
            tank.reset();
            tank.snapNextChange();
        }
        const double tone = std::max (kCalibrationToneFloorHz, s.toneHz);
        tank.setParameters (parametersOf (s), loopGainForDecay (kPlateCalibrationMode, s.decaySeconds, tone));

        const auto n = static_cast<std::size_t> (s.seconds * rate);
        inL.assign (n, 0.0f);
        inR.assign (n, 0.0f);
        if (! s.silent)
            makeInput (inL, inR, static_cast<unsigned> (n));
        outL.assign (n, 0.0f);
        outR.assign (n, 0.0f);
        for (std::size_t at = 0; at < n;)
        {
            const int count = static_cast<int> (std::min (static_cast<std::size_t> (blockSize (blocks)), n - at));
            if (s.inPlace)
                tank.process (inL.data() + at, inR.data() + at, inL.data() + at, inR.data() + at, count);
            else
                tank.process (inL.data() + at, inR.data() + at, outL.data() + at, outR.data() + at, count);
            at += static_cast<std::size_t> (count);
        }
        const std::vector<float>& left = s.inPlace ? inL : outL;
        const std::vector<float>& right = s.inPlace ? inR : outR;
        for (std::size_t i = 0; i < n; ++i)
        {
            print.add (left[i]);
            print.add (right[i]);
        }
    }
    return print.value();
}

class PlateOutputRecord : public ::testing::TestWithParam<RecordedFingerprint>
{
};

TEST_P (PlateOutputRecord, EverySampleIsAsRecorded)
{
    const auto& r = GetParam();
    const lumeral::testing::VectorWidthLimit limit (r.widest);
    const std::uint64_t got = fingerprintAt (r.rate);
    std::printf ("plate output at %.0f Hz: fingerprint %016" PRIx64 "\n", r.rate, got);
    EXPECT_EQ (got, r.fingerprint);
}

const RecordedFingerprint kRecorded[] = {
    { 8000.0, 0xad55b897aca873aeull },
    { 44100.0, 0x8e648d730300b1a0ull },
    { 48000.0, 0xc90e31dc614e1869ull },
    { 96000.0, 0x101daeff30fa7642ull },
    { 192000.0, 0x1c3bbed644fe4ec3ull },
};
INSTANTIATE_TEST_SUITE_P (Rates, PlateOutputRecord, ::testing::ValuesIn (kRecorded), rateName);
INSTANTIATE_TEST_SUITE_P (PlainVectors, PlateOutputRecord, ::testing::ValuesIn (lumeral::testing::inPlainForm (kRecorded)),
                          rateName);
} // namespace
