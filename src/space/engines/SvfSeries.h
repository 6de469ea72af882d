#pragma once

#include "space/engines/SvfSection.h"
#include "space/engines/VectorWidth.h"

namespace keldaworks::space::engines
{

/**
    Runs a block through up to four `SvfSection`s in series (channel 0 of each), with the sections
    side by side in the lanes of a vector.

    A section's next sample depends on its own last one, so one section cannot be spread over
    lanes; but the sections of a series can run together if each lane works one sample behind
    the lane before it: at step t, section j takes sample t - j, whose input the section before
    it produced at step t - 1. Every lane does exactly what `SvfSection::step` does, so the
    outputs are the same to the bit as running the sections one after the other.
*/
class SvfSeries
{
public:
    static constexpr int kMaxSections = 4;

    /** `count` sections (1 to 4), in the order the signal passes them; they must outlive this. */
    SvfSeries (SvfSection* const* sections, int count, VectorWidth width) noexcept;

    /** n samples of `in` through every section into `out` (which may be `in`), each section's
        states taken from it before and put back after. */
    void run (const double* in, double* out, int n) noexcept;

private:
    /** What a step needs of one section, and its states (float, as the section keeps them). */
    struct Lane
    {
        SvfSection::Coefficients c;
        float s1, s2;
    };

    void runSteps (const double* in, double* out, int n) noexcept;
    void runPair (int firstSection, const double* in, double* out, int n) noexcept;
    void runWide (const double* in, double* out, int n) noexcept;
    static double step (Lane& lane, double x) noexcept;

    SvfSection* const* sections;
    int count;
    bool wideVectors;
    Lane lanes[kMaxSections];
};

} // namespace keldaworks::space::engines
