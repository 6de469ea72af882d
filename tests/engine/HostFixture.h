/*
 * Supplies the test signals, the loop that drives an EngineHost and the level measures the engine
 * tests share. Signals are made as Stereo values, run overwrites them with the host's output, and
 * the rms helpers and toDb turn a stretch of the result into a level.
 */
#pragma once

#include "WorstCase.h"
#include "processor/EngineHost.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace lumeral::testing
{

/** A stereo signal as two plain vectors. */
struct Stereo
{
    // Both must keep the same length, because size() looks only at the left.
    std::vector<float> left, right;

    explicit Stereo (size_t n = 0) : left (n, 0.0f), right (n, 0.0f) {}
    size_t size() const noexcept { return left.size(); }
};

/** Deterministic white noise in [-amplitude, amplitude). */
inline Stereo noise (size_t n, float amplitude, std::uint32_t seed = 12345u)
{
    Stereo s (n);
    // The seed must not be 0: the generator would stay at 0 and yield a constant -amplitude.
    std::uint32_t x = seed;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return (float) ((double) x / 4294967296.0 * 2.0 - 1.0);
    };
    for (size_t i = 0; i < n; ++i)
    {
        s.left[i] = amplitude * next();
        s.right[i] = amplitude * next();
    }
    return s;
}

inline Stereo sine (size_t n, double frequency, double sampleRate, float amplitude)
{
    Stereo s (n);
    for (size_t i = 0; i < n; ++i)
        s.left[i] = s.right[i] = (float) (amplitude * std::sin (2.0 * M_PI * frequency * (double) i / sampleRate));
    return s;
}

/** Runs `signal` through `host` in calls of `callSize` samples with one snapshot, in place. */
inline void run (EngineHost& host, const params::Snapshot& s, Stereo& signal, int callSize)
{
    for (size_t offset = 0; offset < signal.size(); offset += (size_t) callSize)
    {
        const int n = (int) std::min<size_t> ((size_t) callSize, signal.size() - offset);
        host.process (s, signal.left.data() + offset, signal.right.data() + offset, n);
    }
}

inline double rms (const std::vector<float>& v, size_t from, size_t to)
{
    double e = 0.0;
    for (size_t i = from; i < to; ++i)
        e += double (v[i]) * v[i];
    // An empty stretch counts as silence.
    return to > from ? std::sqrt (e / double (to - from)) : 0.0;
}

inline double rmsStereo (const Stereo& s, size_t from, size_t to)
{
    const double l = rms (s.left, from, to), r = rms (s.right, from, to);
    // Averages the channels' energies: 0.5 on one side only gives 0.354.
    return std::sqrt ((l * l + r * r) * 0.5);
}

// The floor makes silence -600 dB instead of minus infinity.
inline double toDb (double x) { return 20.0 * std::log10 (std::max (x, 1e-30)); }

} // namespace lumeral::testing
