// The engine host's exact output and meters over a fixed run, as a fingerprint per sample rate.
// The run goes through every path the host and the engine have: the default and the most
// demanding settings, every interval with voice B on, off and changing, pre-delay and bloom
// changes, mix, output and bypass glides, ducking, freeze held, released, released during its
// tail fade and frozen again, mono calls, input that is not a number, calls of 1 to 700 samples
// (longer than the largest chunk, so calls are cut into pieces), and a tail into silence.
//
// The fingerprints were taken before the host and the engine were restructured for speed; a
// faster form must reproduce every output sample and every meter to the bit.
#include "HostFixture.h"

#include "OutputFingerprint.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace lumeral;

namespace
{
using lumeral::testing::OutputFingerprint;
using lumeral::testing::RecordedFingerprint;
using lumeral::testing::rateName;

enum class Input { bursts, silence, burstsWithNonFinite };

/** One stretch of the run: the settings in force, how long they last and what comes in. */
struct Stretch
{
    double seconds;
    params::Snapshot settings;
    Input input = Input::bursts;
    bool mono = false;
};

params::Snapshot with (params::Snapshot s, void (*change) (params::Snapshot&))
{
    change (s);
    return s;
}

std::vector<Stretch> theRun()
{
    const params::Snapshot defaults;
    const params::Snapshot worst = worstCaseSnapshot();
    // clang-format off
    return {
        { 0.6, defaults },
        { 0.8, worst },
        { 0.4, with (worst, [] (params::Snapshot& s) { s.interval = 19; s.voiceb = 7; s.predelay = 40.0f; s.bloom = 120.0f; }) },
        { 0.4, with (defaults, [] (params::Snapshot& s) { s.interval = -12; s.voiceb = -12; s.mix = 100.0f; s.output = 12.0f; s.duck = 40.0f; }) },
        { 0.3, with (defaults, [] (params::Snapshot& s) { s.interval = 5; s.voiceb = 12; s.voiceblevel = -20.0f; s.mix = 75.0f; }) },
        { 0.3, with (defaults, [] (params::Snapshot& s) { s.interval = 7; s.voiceb = 0; s.decay = 0.25f; s.tone = 1500.0f; s.density = 0.0f; s.mod = 0.0f; }) },
        // freeze held with new notes over the bed, released, frozen again within the tail fade
        { 1.2, with (defaults, [] (params::Snapshot& s) { s.freeze = true; s.duck = 100.0f; }) },
        { 0.4, with (defaults, [] (params::Snapshot& s) { s.duck = 100.0f; }) },
        { 0.01, with (defaults, [] (params::Snapshot& s) { s.freeze = true; }) },
        { 0.3, defaults },
        { 0.2, with (defaults, [] (params::Snapshot& s) { s.freeze = true; s.interval = 24; }), Input::silence },
        { 0.2, with (defaults, [] (params::Snapshot& s) { s.freeze = false; s.interval = 24; }) },
        { 0.3, with (defaults, [] (params::Snapshot& s) { s.freeze = true; s.interval = 12; s.decay = 10.0f; }) },
        { 0.5, with (defaults, [] (params::Snapshot& s) { s.decay = 10.0f; }) },
        // bypass in and out, with values that are not numbers in the input
        { 0.1, with (defaults, [] (params::Snapshot& s) { s.bypass = true; }), Input::burstsWithNonFinite },
        { 0.2, defaults, Input::burstsWithNonFinite },
        { 0.3, with (worst, [] (params::Snapshot& s) { s.output = -24.0f; s.mix = 0.0f; }), Input::bursts, true },
        { 0.3, with (worst, [] (params::Snapshot& s) { s.amount = 0.0f; s.voiceb = 0; }), Input::bursts, true },
        { 1.5, with (defaults, [] (params::Snapshot& s) { s.decay = 0.5f; }), Input::silence },
    };
    // clang-format on
}

/** Noise bursts of 30 to 200 ms with gaps of up to 80 ms, different on each side. */
void makeInput (Input kind, std::vector<float>& left, std::vector<float>& right, double rate, unsigned seed)
{
    std::fill (left.begin(), left.end(), 0.0f);
    std::fill (right.begin(), right.end(), 0.0f);
    if (kind == Input::silence)
        return;
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> noise (-0.6f, 0.6f);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    const std::size_t n = left.size();
    std::size_t i = 0;
    while (i < n)
    {
        const auto burst = static_cast<std::size_t> ((0.03 + 0.17 * unit (random)) * rate);
        for (std::size_t k = 0; k < burst && i < n; ++k, ++i)
        {
            left[i] = noise (random);
            right[i] = 0.7f * noise (random);
        }
        i += static_cast<std::size_t> (0.08 * unit (random) * rate);
    }
    if (kind == Input::burstsWithNonFinite)
        for (std::size_t k = 0; k + 1 < n; k += n / 7 + 1)
        {
            left[k] = std::numeric_limits<float>::quiet_NaN();
            right[k + 1] = -std::numeric_limits<float>::infinity();
        }
}

std::uint64_t fingerprintAt (double rate)
{
    EngineHost host;
    host.prepare (rate, 512);
    std::minstd_rand calls (23);
    std::uniform_int_distribution<int> callSize (1, 700);
    OutputFingerprint print;
    std::vector<float> left, right;
    unsigned seed = 1;
    for (const Stretch& s : theRun())
    {
        const auto n = static_cast<std::size_t> (s.seconds * rate);
        left.resize (n);
        right.resize (n);
        makeInput (s.input, left, right, rate, seed++);
        for (std::size_t at = 0; at < n;)
        {
            const int count = static_cast<int> (std::min (static_cast<std::size_t> (callSize (calls)), n - at));
            host.process (s.settings, left.data() + at, s.mono ? nullptr : right.data() + at, count);
            const EngineMeters& m = host.meters();
            for (float v : { m.inputLevel, m.wetLevel, m.feedbackLevel, m.voiceBLevel, m.duckDepthDb, m.grainLevel })
                print.add (v);
            print.add (m.frozen ? 1.0f : 0.0f);
            at += static_cast<std::size_t> (count);
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            print.add (left[i]);
            print.add (right[i]);
        }
    }
    return print.value();
}

class HostOutputRecord : public ::testing::TestWithParam<RecordedFingerprint>
{
};

TEST_P (HostOutputRecord, EverySampleAndMeterIsAsRecorded)
{
    const auto& r = GetParam();
    const lumeral::testing::VectorWidthLimit limit (r.widest);
    const std::uint64_t got = fingerprintAt (r.rate);
    std::printf ("engine host output at %.0f Hz: fingerprint %016" PRIx64 "\n", r.rate, got);
    EXPECT_EQ (got, r.fingerprint);
}

const RecordedFingerprint kRecorded[] = {
    { 44100.0, 0xa952f60dd82e95d9ull },
    { 48000.0, 0xed28a612d01a9dffull },
    { 96000.0, 0x04a6b57aeb5f6a0bull },
};
INSTANTIATE_TEST_SUITE_P (Rates, HostOutputRecord, ::testing::ValuesIn (kRecorded), rateName);
INSTANTIATE_TEST_SUITE_P (PlainVectors, HostOutputRecord, ::testing::ValuesIn (lumeral::testing::inPlainForm (kRecorded)), rateName);
} // namespace
