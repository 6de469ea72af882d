#pragma once

// A fingerprint of exact output, for tests that hold a recorded run to the bit.

#include "VectorWidthLimit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lumeral::testing
{

/** 64-bit FNV-1a over the bit patterns of floats: any change of any sample changes it. */
class OutputFingerprint
{
public:
    void add (float v) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        for (int b = 0; b < 4; ++b)
        {
            hash ^= (bits >> (8 * b)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const noexcept { return hash; }

private:
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

/** The fingerprint a run gave at one sample rate when it was recorded, and the widest vector
    form the run is to use now (the plain and the wide forms must both reproduce it). */
struct RecordedFingerprint
{
    double rate;
    std::uint64_t fingerprint;
    VectorWidth widest = VectorWidth::wide;
};

/** The same records, to be run in the plain vector form. */
template <std::size_t N>
std::vector<RecordedFingerprint> inPlainForm (const RecordedFingerprint (&records)[N])
{
    std::vector<RecordedFingerprint> plain (records, records + N);
    for (RecordedFingerprint& r : plain)
        r.widest = VectorWidth::plain;
    return plain;
}

/** Names a test instance after its rate ("48000"). */
inline std::string rateName (const ::testing::TestParamInfo<RecordedFingerprint>& info)
{
    return std::to_string (static_cast<int> (info.param.rate));
}

} // namespace lumeral::testing
