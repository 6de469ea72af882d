// The whole engine host at 48 kHz, measured two ways.
//
//   bench_engine [--seconds S] [--block N] [--passes P]
//       Real time: noise bursts through the most demanding settings, with the interval switched
//       between +24 and +19 every 100 ms and freeze toggled every 3 s; prints the real-time
//       factor of the fastest pass and each chunk's fastest time over the passes (default 60 s
//       in blocks of 512, 3 passes).
//
//   bench_engine --count-instructions [--seconds S] [--block N]
//       Instructions per stereo frame: runs this program again under valgrind's callgrind on
//       pink noise at the worst-case and at the default settings, counting only what the
//       engine host's process calls execute (default 20 s in blocks of 512). Unlike the clock,
//       the count is the same on a busy machine and a quiet one.
//
//   bench_engine --render worst|defaults [--seconds S] [--block N]
//       What the count runs: the pink noise through one of the two settings, and its checksum.
//
//   --plain-vectors, with any of them, keeps the DSP to its plain vector forms (no AVX2).
//
// Every mode prints a checksum of the output, so two builds can be seen to compute the same.

#include "WorstCase.h"
#include "processor/EngineHost.h"
#include "space/engines/VectorWidth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr double kRate = 48000.0;

struct Options
{
    enum class Mode { realTime, countInstructions, render };
    Mode mode = Mode::realTime;
    std::string setting; // for render: "worst" or "defaults"
    double seconds = 0.0; // 0: the mode's own default
    int block = 512;
    int passes = 3;
    bool plainVectors = false;
    bool valid = true;
};

Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count-instructions")
            o.mode = Options::Mode::countInstructions;
        else if (arg == "--render" && hasValue)
        {
            o.mode = Options::Mode::render;
            o.setting = argv[++i];
        }
        else if (arg == "--seconds" && hasValue)
            o.seconds = std::max (1.0, std::atof (argv[++i]));
        else if (arg == "--block" && hasValue)
            o.block = std::max (1, std::atoi (argv[++i]));
        else if (arg == "--passes" && hasValue)
            o.passes = std::max (1, std::atoi (argv[++i]));
        else if (arg == "--plain-vectors")
            o.plainVectors = true;
        else
            o.valid = false;
    }
    if (o.seconds == 0.0)
        o.seconds = o.mode == Options::Mode::realTime ? 60.0 : 20.0;
    return o;
}

/** 32-bit xorshift as a uniform value in [0, 1). */
class Uniform
{
public:
    explicit Uniform (std::uint32_t seed) : x (seed) {}
    double operator()() noexcept
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return (double) x / 4294967296.0;
    }

private:
    std::uint32_t x;
};

/** Noise bursts of 0.4 to 1.2 s with gaps of 0.2 to 1 s between them, made before timing. */
void makeBursts (std::vector<float>& left, std::vector<float>& right)
{
    Uniform next (0x2545f491u);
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

/** Pink noise (3 dB per octave down) on one channel: white noise through a sum of seven
    first-order low-passes spread over the audio band (Paul Kellet's well-known weighting),
    brought to an RMS of `rms`. */
void makePink (std::vector<float>& out, std::uint32_t seed, double rms)
{
    Uniform next (seed);
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    std::vector<double> pink (out.size());
    double energy = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double white = next() * 2.0 - 1.0;
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        pink[i] = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
        b6 = white * 0.115926;
        energy += pink[i] * pink[i];
    }
    const double gain = rms / std::sqrt (energy / (double) out.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (float) (pink[i] * gain);
}

std::uint64_t checksumOf (const std::vector<float>& left, const std::vector<float>& right)
{
    std::uint64_t checksum = 1469598103934665603ull;
    for (size_t i = 0; i < left.size(); ++i)
        for (float v : { left[i], right[i] })
        {
            std::uint32_t bits;
            std::memcpy (&bits, &v, sizeof bits);
            checksum = (checksum ^ bits) * 1099511628211ull;
        }
    return checksum;
}

const char* vectorFormName()
{
    using keldaworks::space::engines::VectorWidth;
    return keldaworks::space::engines::chosenVectorWidth() == VectorWidth::wide ? "wide (AVX2)" : "plain";
}

double percentile (std::vector<double> v, double p)
{
    std::sort (v.begin(), v.end());
    const size_t index = std::min (v.size() - 1, (size_t) std::ceil (p * (double) v.size()) - 1);
    return v[index];
}

int runRealTime (const Options& options)
{
    const size_t total = (size_t) (options.seconds * kRate);
    std::vector<float> input[2] = { std::vector<float> (total), std::vector<float> (total) };
    makeBursts (input[0], input[1]);

    // Each pass runs the same signal through a fresh host, so every chunk does the same work in
    // every pass; a chunk's fastest time leaves out what other programs took from it.
    using Clock = std::chrono::steady_clock;
    const size_t chunks = (total + (size_t) options.block - 1) / (size_t) options.block;
    std::vector<double> chunkSeconds (chunks, 1.0e30);
    double fastestPass = 1.0e30;
    std::vector<float> left, right;
    for (int pass = 0; pass < options.passes; ++pass)
    {
        left = input[0];
        right = input[1];
        auto s = lumeral::worstCaseSnapshot();
        lumeral::EngineHost host;
        host.prepare (kRate, options.block);

        const size_t intervalPeriod = (size_t) (0.1 * kRate);
        const size_t freezePeriod = (size_t) (3.0 * kRate);
        const auto start = Clock::now();
        for (size_t chunk = 0; chunk < chunks; ++chunk)
        {
            const size_t offset = chunk * (size_t) options.block;
            const int n = (int) std::min<size_t> ((size_t) options.block, total - offset);
            s.interval = (offset / intervalPeriod) % 2 == 0 ? 24 : 19;
            s.freeze = (offset / freezePeriod) % 2 == 1;
            const auto before = Clock::now();
            host.process (s, left.data() + offset, right.data() + offset, n);
            const double took = std::chrono::duration<double> (Clock::now() - before).count();
            chunkSeconds[chunk] = std::min (chunkSeconds[chunk], took);
        }
        fastestPass = std::min (fastestPass, std::chrono::duration<double> (Clock::now() - start).count());
    }

    const double chunkDuration = options.block / kRate;
    double sum = 0.0;
    for (double c : chunkSeconds)
        sum += c;
    const double mean = sum / (double) chunkSeconds.size();
    const double median = percentile (chunkSeconds, 0.5);
    const auto worst = std::max_element (chunkSeconds.begin(), chunkSeconds.end());
    const double worstAt = (double) (worst - chunkSeconds.begin()) * options.block / kRate;

    std::printf ("engine host, %.0f s of stereo at 48 kHz in blocks of %d, %s vectors, fastest of %d passes\n",
                 options.seconds, options.block, vectorFormName(), options.passes);
    std::printf ("real-time factor   %8.1f x  (audio seconds per CPU second)\n", options.seconds / fastestPass);
    std::printf ("mean chunk         %8.3f %% of its duration\n", mean / chunkDuration * 100.0);
    std::printf ("p99 chunk          %8.3f %%\n", percentile (chunkSeconds, 0.99) / chunkDuration * 100.0);
    std::printf ("p99.9 chunk        %8.3f %%\n", percentile (chunkSeconds, 0.999) / chunkDuration * 100.0);
    std::printf ("worst chunk        %8.3f %%  (%.1f x the median, at %.3f s)\n", *worst / chunkDuration * 100.0,
                 *worst / median, worstAt);
    std::printf ("output checksum    %016llx\n", (unsigned long long) checksumOf (left, right));
    return 0;
}

/** The pink noise through the host at fixed settings; prints only the checksum, which the
    counting run reads back. */
int runRender (const Options& options)
{
    lumeral::params::Snapshot s;
    if (options.setting == "worst")
        s = lumeral::worstCaseSnapshot();
    else if (options.setting != "defaults")
    {
        std::fprintf (stderr, "bench_engine: --render takes worst or defaults\n");
        return 2;
    }

    const size_t total = (size_t) (options.seconds * kRate);
    std::vector<float> left (total), right (total);
    makePink (left, 0x1f123bb5u, 0.1);
    makePink (right, 0x6c8e9cf5u, 0.1);

    lumeral::EngineHost host;
    host.prepare (kRate, options.block);
    for (size_t offset = 0; offset < total; offset += (size_t) options.block)
    {
        const int n = (int) std::min<size_t> ((size_t) options.block, total - offset);
        host.process (s, left.data() + offset, right.data() + offset, n);
    }
    std::printf ("%016llx\n", (unsigned long long) checksumOf (left, right));
    return 0;
}

/** Runs `arguments` (a program found on the path) and returns its exit status, with its
    standard output in `output`. */
int runAndRead (const std::vector<std::string>& arguments, std::string& output)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose (&actions, pipeEnds[0]);

    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back (const_cast<char*> (a.c_str()));
    argv.push_back (nullptr);

    pid_t child = 0;
    const int spawned = posix_spawnp (&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    close (pipeEnds[1]);
    if (spawned != 0)
    {
        close (pipeEnds[0]);
        return -1;
    }
    char buffer[256];
    ssize_t got;
    while ((got = read (pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append (buffer, (size_t) got);
    close (pipeEnds[0]);
    int status = 0;
    waitpid (child, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

/** The events callgrind collected, from the "summary:" line of its output file (0 if none). */
double collectedInstructions (const std::string& path)
{
    std::ifstream in (path);
    std::string line;
    while (std::getline (in, line))
        if (line.rfind ("summary:", 0) == 0)
            return std::atof (line.c_str() + 8);
    return 0.0;
}

int runCountInstructions (const Options& options)
{
    char self[4096];
    const ssize_t length = readlink ("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
    {
        std::fprintf (stderr, "bench_engine: cannot find its own program file\n");
        return 1;
    }
    self[length] = '\0';

    char outFile[] = "/tmp/bench_engine_callgrind_XXXXXX";
    const int fd = mkstemp (outFile);
    if (fd < 0)
    {
        std::fprintf (stderr, "bench_engine: cannot make a temporary file\n");
        return 1;
    }
    close (fd);

    const double frames = std::floor (options.seconds * kRate);
    std::printf ("engine host under callgrind, %.0f s of pink noise at 48 kHz in blocks of %d, %s vectors\n",
                 options.seconds, options.block, vectorFormName());
    std::printf ("instructions per stereo frame, counting only the host's process calls\n");
    int result = 0;
    for (const char* setting : { "worst", "defaults" })
    {
        std::string output;
        // Only the host's process call and what it calls are counted; the pattern names its
        // argument list so that no other member beginning with "process" toggles the count.
        std::vector<std::string> command { "valgrind", "--tool=callgrind", "-q", "--callgrind-out-file=" + std::string (outFile),
                                           "--collect-atstart=no", "--toggle-collect=lumeral::EngineHost::process(*",
                                           self, "--render", setting, "--seconds", std::to_string (options.seconds),
                                           "--block", std::to_string (options.block) };
        if (options.plainVectors)
            command.push_back ("--plain-vectors");
        const int status = runAndRead (command, output);
        const double instructions = collectedInstructions (outFile);
        if (status != 0 || instructions <= 0.0)
        {
            std::fprintf (stderr, "bench_engine: callgrind run of %s failed (is valgrind installed?)\n", setting);
            result = 1;
            continue;
        }
        output.erase (output.find_last_not_of ('\n') + 1);
        std::printf ("%-9s %8.1f   (output checksum %s)\n", setting, instructions / frames, output.c_str());
    }
    std::remove (outFile);
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    const Options options = parse (argc, argv);
    if (options.plainVectors)
        keldaworks::space::engines::limitVectorWidth (keldaworks::space::engines::VectorWidth::plain);
    if (! options.valid)
    {
        std::fprintf (stderr, "usage: bench_engine [--count-instructions | --render worst|defaults] [--seconds S] [--block N] [--passes P] [--plain-vectors]\n");
        return 2;
    }
    switch (options.mode)
    {
        case Options::Mode::countInstructions: return runCountInstructions (options);
        case Options::Mode::render: return runRender (options);
        case Options::Mode::realTime: break;
    }
    return runRealTime (options);
}
