#pragma once

#include <random>
#include <vector>

namespace plate_tests
{

/** Uniform white noise in -amplitude..amplitude, the same for the same seed. */
inline std::vector<float> noise (int n, unsigned seed, float amplitude)
{
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    std::vector<float> v (static_cast<std::size_t> (n));
    for (float& x : v)
        x = dist (random);
    return v;
}

} // namespace plate_tests
