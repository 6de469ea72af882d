// The product's shifter scores its candidates side by side from a copied lattice, ahead of
// need; the plain shifter scores each one from the ring when the search asks. Both must give
// the same output to the bit, through interval changes, resets and changing channel counts.
#include "ReferenceShifter.h"
#include "SignalAnalysis.h"
#include "space/engines/SpliceLattice.h"

#include "VectorWidthLimit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

using keldaworks::space::engines::PitchShifter;
using keldaworks::space::engines::SpliceLattice;
using keldaworks::space::engines::VectorWidth;
using lumeral::testing::VectorWidthLimit;
using namespace shifter_test;

namespace
{
// Noise, a tone and silence taking turns, so that the search meets every kind of signal.
std::vector<float> testSignal (int n, double sr, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-0.4f, 0.4f);
    std::vector<float> out (static_cast<size_t> (n));
    const double toneHz = 200.0 + 30.0 * seed;
    for (int i = 0; i < n; ++i)
    {
        // At 48000 Hz a part lasts 14400 samples, so samples 43200 to 57599 are part 3. No branch
        // takes that part: v keeps its 0 and the stretch is exact silence.
        const int part = (i / static_cast<int> (sr * 0.3)) % 4;
        const double tone = 0.5 * std::sin (6.283185307179586 * toneHz * i / sr);
        float v = 0.0f;
        if (part == 0)
            v = uniform (random);
        else if (part == 1)
            v = static_cast<float> (tone);
        else if (part == 2)
            v = static_cast<float> (tone) + 0.05f * uniform (random);
        out[static_cast<size_t> (i)] = v;
    }
    return out;
}

struct Segment
{
    int samples;
    int channels;      // how many channels this stretch hands over
    float semitones;   // set before the stretch
    bool reset = false; // reset before the stretch
};

// The segments run in order on one pair of shifters, and state carries over from one to the next
// unless a segment asks for a reset.
struct Scenario
{
    const char* name;
    double sampleRate;
    // A segment may hand over fewer channels than this, even none, but not more: process refuses a
    // count above the prepared one and the test would stop.
    int preparedChannels;
    std::vector<Segment> segments;
    int largestBlock = 64; // calls hand over 1 to this many samples
    VectorWidth widest = VectorWidth::wide; // the product's shifter in its plain or wide form
};

class AgainstThePlainShifter : public ::testing::TestWithParam<Scenario>
{
};

TEST_P (AgainstThePlainShifter, GivesTheSameOutputToTheBit)
{
    const Scenario& scenario = GetParam();
    // Declared ahead of both shifters, so the limit stands before they are prepared and, by the
    // order of destruction, until they are gone.
    const VectorWidthLimit limit (scenario.widest);
    PitchShifter fast;
    ReferenceShifter plain;
    ASSERT_TRUE (fast.prepare (scenario.sampleRate, scenario.largestBlock, scenario.preparedChannels));
    ASSERT_TRUE (plain.prepare (scenario.sampleRate, scenario.largestBlock, scenario.preparedChannels));

    int total = 0;
    for (const auto& segment : scenario.segments)
        total += segment.samples;
    std::vector<float> signal[2] = { testSignal (total, scenario.sampleRate, 1),
                                     testSignal (total, scenario.sampleRate, 2) };
    std::vector<float> fastOut[2] = { signal[0], signal[1] };
    std::vector<float> plainOut[2] = { signal[0], signal[1] };

    std::mt19937 blocks (5);
    std::uniform_int_distribution<int> blockSize (1, scenario.largestBlock);
    int pos = 0;
    long compared = 0, differing = 0;
    for (const auto& segment : scenario.segments)
    {
        if (segment.reset)
        {
            fast.reset();
            plain.reset();
        }
        fast.setSemitones (segment.semitones);
        plain.setSemitones (segment.semitones);
        for (const int end = pos + segment.samples; pos < end;)
        {
            // Both shifters get the same random split. The cut at the segment's end makes the next
            // interval or reset fall on its exact sample: with 10 samples left, a drawn size of 50
            // becomes 10.
            const int n = std::min (blockSize (blocks), end - pos);
            float* f[] = { fastOut[0].data() + pos, fastOut[1].data() + pos };
            float* p[] = { plainOut[0].data() + pos, plainOut[1].data() + pos };
            ASSERT_TRUE (fast.process (f, segment.channels, n));
            ASSERT_TRUE (plain.process (p, segment.channels, n));
            // A segment with 0 channels still makes its process calls, which must succeed, but
            // adds nothing to the counts.
            for (int ch = 0; ch < segment.channels; ++ch)
            {
                // Comparing bytes is stricter than ==: it tells 0.0 from -0.0. A differing block
                // counts once per channel, however many of its samples differ.
                differing += std::memcmp (f[ch], p[ch], static_cast<size_t> (n) * sizeof (float)) != 0;
                compared += n;
            }
            pos += n;
        }
    }
    std::printf ("shifter against the plain form, %s: %ld samples compared, %ld blocks differ\n", scenario.name,
                 compared, differing);
    EXPECT_EQ (differing, 0);
}

// In the interval changes, the 500 samples at +24 are shorter than the 2400-sample window at 48000
// Hz, so the change to +5 arrives before the glide from -24 has ended.
const Scenario scenarios[] = {
    { "48k up 24", 48000.0, 1, { { 240000, 1, 24.0f } } },
    { "48k interval changes", 48000.0, 1,
      { { 30000, 1, 12.0f }, { 7000, 1, 7.0f }, { 9000, 1, -12.0f }, { 20000, 1, 0.0f }, { 15000, 1, 19.0f },
        { 3000, 1, -24.0f }, { 500, 1, 24.0f }, { 40000, 1, 5.0f } } },
    { "44.1k stereo, channels come and go", 44100.0, 2,
      { { 40000, 2, 5.0f }, { 20000, 1, 12.0f }, { 5000, 0, 12.0f }, { 30000, 2, -12.0f }, { 700, 1, 7.0f },
        { 20000, 2, 7.0f } } },
    { "48k resets", 48000.0, 2,
      { { 20000, 2, 12.0f }, { 20000, 2, 7.0f, true }, { 3000, 1, -5.0f }, { 20000, 2, -5.0f, true } } },
    { "88.2k, centre off the fine grid", 88200.0, 1,
      { { 60000, 1, 12.0f }, { 60000, 1, -12.0f }, { 60000, 1, 7.0f } } },
    { "96k refinement", 96000.0, 2, { { 80000, 2, 12.0f }, { 80000, 1, -12.0f }, { 80000, 2, 7.0f } } },
    { "192k up 24", 192000.0, 1, { { 200000, 1, 24.0f }, { 50000, 1, 3.0f } } },
    { "8k up 24", 8000.0, 1, { { 40000, 1, 24.0f }, { 20000, 1, -7.0f } } },
    { "48k fractional and tiny intervals", 48000.0, 1,
      { { 60000, 1, 0.5f }, { 60000, 1, -0.5f }, { 20000, 1, 1.0e-6f }, { 30000, 1, 23.99f }, { 20000, 1, -0.001f } } },
    { "48k blocks up to 1000", 48000.0, 2,
      { { 60000, 2, 24.0f }, { 30000, 1, 19.0f }, { 30000, 2, -12.0f }, { 30000, 2, 7.0f } },
      1000 },
};

// GoogleTest takes only letters, digits and underscores in a parameter name, and the names in a
// suite must be unique. "48k up 24" becomes 48k_up_24; two scenarios whose names differ only in
// punctuation would clash.
std::string scenarioName (const ::testing::TestParamInfo<Scenario>& param)
{
    std::string name;
    for (const char* c = param.param.name; *c != 0; ++c)
        name += std::isalnum (static_cast<unsigned char> (*c)) ? *c : '_';
    return name;
}

std::vector<Scenario> inPlainForm (const std::vector<Scenario>& all)
{
    std::vector<Scenario> plain = all;
    for (Scenario& s : plain)
        s.widest = VectorWidth::plain;
    return plain;
}

INSTANTIATE_TEST_SUITE_P (Scenarios, AgainstThePlainShifter, ::testing::ValuesIn (scenarios), scenarioName);
// The two pointers choose the vector's range constructor, so the braces copy the whole table.
INSTANTIATE_TEST_SUITE_P (PlainVectors, AgainstThePlainShifter,
                          ::testing::ValuesIn (inPlainForm ({ std::begin (scenarios), std::end (scenarios) })), scenarioName);

// The lattice's scores, one by one against a plain loop over the ring, for both directions,
// both orders of candidates, several strides and every channel count.
void checkLatticeScoresAgainstPlainLoops (VectorWidth widest)
{
    const VectorWidthLimit limit (widest);
    // The size is a power of two, so & mask wraps an index into the ring, negative ones too: -3 &
    // 4095 is 4093.
    constexpr int ringSize = 4096, mask = ringSize - 1;
    std::vector<float> rings[2] = { whiteNoise (ringSize, 61), whiteNoise (ringSize, 62) };
    const float* ringData[] = { rings[0].data(), rings[1].data() };

    SpliceLattice lattice;
    // These are the largest count, length and channel count that the trials below can draw.
    lattice.allocate (64, 40, 2);
    std::mt19937 random (3);
    int checked = 0, differing = 0;
    for (int trial = 0; trial < 400; ++trial)
    {
        const int anchor = static_cast<int> (random() % ringSize);
        // Direction and order repeat every 4 trials, the stride every 7 and the channel count
        // every 3. These periods share no factor, so 84 trials meet every combination and 400 go
        // through them more than four times.
        const bool up = (trial & 1) != 0;
        const bool grow = (trial & 2) != 0;
        const int stride = 1 + trial % 7;
        const int length = 4 + static_cast<int> (random() % 37);
        const int count = 1 + static_cast<int> (random() % 64);
        const int channels = trial % 3;
        // Keeps every jump above zero. With a stride of 3 and a count of 4, growing jumps are 10,
        // 13, 16, 19 and shrinking ones 22, 19, 16, 13.
        const int firstJump = grow ? 10 : 10 + stride * count;

        lattice.layOut (anchor, up, firstJump, grow, stride, length, count);
        lattice.gather (ringData, channels, mask);
        const auto check = [&] (int q) {
            const int jump = firstJump + (grow ? stride : -stride) * q;
            const int candidate = up ? anchor - jump : anchor + jump;
            // A product of two floats is exact in double, so only the additions round. Their
            // order, channel by channel and k upwards, is therefore part of the expected bits.
            double cross = 0.0, energy = 0.0;
            for (int ch = 0; ch < channels; ++ch)
                for (int k = 0; k < length; ++k)
                {
                    const double a = rings[ch][static_cast<size_t> ((anchor - k * stride) & mask)];
                    const double c = rings[ch][static_cast<size_t> ((candidate - k * stride) & mask)];
                    cross += a * c;
                    energy += c * c;
                }
            // The square of cross keeps its sign, so a candidate in opposite phase scores below
            // zero: cross -2 and energy 4 give -1. With no channels or a silent candidate, energy
            // is 0 and the score must be 0 rather than NaN.
            const double expected = energy > 0.0 ? cross * std::fabs (cross) / energy : 0.0;
            const double got = lattice.score (q);
            differing += std::memcmp (&expected, &got, sizeof got) != 0;
            ++checked;
        };
        // Backwards with gaps, each score starting a batch of its own; then forwards, as a search
        // asks, so that every lane of every batch is read.
        for (int q = count - 1; q >= 0; q -= 1 + static_cast<int> (random() % 3))
            check (q);
        // Candidates already scored on the way back are asked for again here, and must give the
        // same bits a second time.
        for (int q = 0; q < count; ++q)
            check (q);
    }
    std::printf ("splice lattice: %d scores checked, %d differ\n", checked, differing);
    EXPECT_EQ (differing, 0);
}

TEST (SpliceLatticeScores, EqualPlainLoopsOverTheRing)
{
    checkLatticeScoresAgainstPlainLoops (VectorWidth::wide);
}

TEST (SpliceLatticeScores, InThePlainFormEqualPlainLoopsOverTheRing)
{
    checkLatticeScoresAgainstPlainLoops (VectorWidth::plain);
}
} // namespace
