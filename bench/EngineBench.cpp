// Renders a test signal through the whole engine host at its most demanding settings and
// reports how fast that runs against real time, chunk by chunk.
//
//   bench_engine [--seconds S] [--block N]
//
// Settings: interval +24 switched with +19 every 100 ms, voice B +19 at 0 dB, amount 1,
// decay 10 s, tone 20 kHz, density 125 %, mod 200 %, low cut 20 Hz, pre-delay 250 ms,
// bloom 300 ms, duck 100 %, mix 50 %, freeze toggled every 3 s.

#include "WorstCase.h"
#include "processor/EngineHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

struct Options
{
    double seconds = 60.0;
    int block = 512;
};

Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp (argv[i], "--seconds") == 0)
            o.seconds = std::max (1.0, std::atof (argv[i + 1]));
        else if (std::strcmp (argv[i], "--block") == 0)
            o.block = std::max (1, std::atoi (argv[i + 1]));
    }
    return o;
}

/** Noise bursts of 0.4 to 1.2 s with gaps of 0.2 to 1 s between them, made before timing. */
void makeSignal (std::vector<float>& left, std::vector<float>& right)
{
    std::uint32_t x = 0x2545f491u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return (double) x / 4294967296.0;
    };
    size_t i = 0;
    while (i < left.size())
    {
        const size_t burst = (size_t) ((0.4 + 0.8 * next()) * kRate);
        const size_t gap = (size_t) ((0.2 + 0.8 * next()) * kRate);
        for (size_t k = 0; k < burst && i < left.size(); ++k, ++i)
        {
            left[i] = (float) (0.5 * (next() * 2.0 - 1.0));
            right[i] = (float) (0.5 * (next() * 2.0 - 1.0));
        }
        for (size_t k = 0; k < gap && i < left.size(); ++k, ++i)
            left[i] = right[i] = 0.0f;
    }
}

double percentile (std::vector<double> v, double p)
{
    std::sort (v.begin(), v.end());
    const size_t index = std::min (v.size() - 1, (size_t) std::ceil (p * (double) v.size()) - 1);
    return v[index];
}
} // namespace

int main (int argc, char** argv)
{
    const Options options = parse (argc, argv);
    const size_t total = (size_t) (options.seconds * kRate);

    std::vector<float> left (total), right (total);
    makeSignal (left, right);

    auto s = lumeral::worstCaseSnapshot();

    lumeral::EngineHost host;
    host.prepare (kRate, options.block);

    using Clock = std::chrono::steady_clock;
    std::vector<double> chunkSeconds;
    chunkSeconds.reserve (total / (size_t) options.block + 1);

    const size_t intervalPeriod = (size_t) (0.1 * kRate);
    const size_t freezePeriod = (size_t) (3.0 * kRate);
    const auto start = Clock::now();
    for (size_t offset = 0; offset < total; offset += (size_t) options.block)
    {
        const int n = (int) std::min<size_t> ((size_t) options.block, total - offset);
        s.interval = (offset / intervalPeriod) % 2 == 0 ? 24 : 19;
        s.freeze = (offset / freezePeriod) % 2 == 1;
        const auto before = Clock::now();
        host.process (s, left.data() + offset, right.data() + offset, n);
        chunkSeconds.push_back (std::chrono::duration<double> (Clock::now() - before).count());
    }
    const double elapsed = std::chrono::duration<double> (Clock::now() - start).count();

    // A checksum of the output, so that two builds can be seen to compute the same thing.
    std::uint64_t checksum = 1469598103934665603ull;
    for (size_t i = 0; i < total; ++i)
        for (float v : { left[i], right[i] })
        {
            std::uint32_t bits;
            std::memcpy (&bits, &v, sizeof bits);
            checksum = (checksum ^ bits) * 1099511628211ull;
        }

    const double chunkDuration = options.block / kRate;
    double sum = 0.0;
    for (double c : chunkSeconds)
        sum += c;
    const double mean = sum / (double) chunkSeconds.size();
    const double median = percentile (chunkSeconds, 0.5);
    const double worst = *std::max_element (chunkSeconds.begin(), chunkSeconds.end());

    std::printf ("engine host, %.0f s of stereo at 48 kHz in blocks of %d\n", options.seconds, options.block);
    std::printf ("real-time factor   %8.1f x  (audio seconds per CPU second)\n", options.seconds / elapsed);
    std::printf ("mean chunk         %8.3f %% of its duration\n", mean / chunkDuration * 100.0);
    std::printf ("p99 chunk          %8.3f %%\n", percentile (chunkSeconds, 0.99) / chunkDuration * 100.0);
    std::printf ("p99.9 chunk        %8.3f %%\n", percentile (chunkSeconds, 0.999) / chunkDuration * 100.0);
    std::printf ("worst chunk        %8.3f %%  (%.1f x the median)\n", worst / chunkDuration * 100.0, worst / median);
    std::printf ("output checksum    %016llx\n", (unsigned long long) checksum);
    return 0;
}
