// The decay calibration: the measured grid comes back exactly, the interpolation between rows
// and columns gives the values worked out by hand from the tables, and the edges hold.
#include "space/engines/DecayCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using keldaworks::space::engines::kCalibrationToneFloorHz;
using keldaworks::space::engines::kPlateCalibrationMode;
using keldaworks::space::engines::loopGainForDecay;

// The mode is fixed here, so the cases below vary in decay and tone alone; the tests of other
// modes call loopGainForDecay directly.
double gain (double decay, double tone) { return loopGainForDecay (kPlateCalibrationMode, decay, tone); }

// Decay is in seconds and tone in hertz; the expected value is a linear gain, not decibels.
struct Case
{
    double decay;
    double tone;
    double expected;
};

// The tolerance is a fraction of the expected value, so a gain of 0.005 is held as tightly as one
// of 0.9: at 1e-12 it may be off by 5e-15. An expected value of zero would allow no error at all.
void expectRelativelyNear (double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR (actual, expected, std::fabs (expected) * tolerance) << what;
}

TEST (DecayCalibration, GridPointsGiveTheMeasuredGains)
{
    // Decays such as 1.0506111217615068 are the rows' own positions and need all their digits. A
    // rounded one would fall between two rows, be interpolated and miss the 1e-12 tolerance.
    const std::vector<Case> cases = {
        { 2.0, 1500.0, 0.522662 },
        { 2.0, 20000.0, 0.506993 },
        { 0.4, 1500.0, 0.0268054 },
        { 0.4, 20000.0, 0.0239062 },
        { 10.0, 7500.0, 0.900197 },
        { 10.0, 20000.0, 0.876746 },
        { 1.0506111217615068, 5000.0, 0.267771 },
        { 5.253055608807536, 11000.0, 0.78732 },
        { 0.7614615754863515, 2200.0, 0.160214 },
        { 0.2899118654710782, 3300.0, 0.0171229 },
        { 0.21012222435230138, 16000.0, 0.005 },
        { 0.11037837291689719, 7500.0, 0.005 },
    };
    for (const Case& c : cases)
    {
        const double g = gain (c.decay, c.tone);
        std::printf ("grid  decay %.6f s  tone %7.1f Hz  gain %.9f  table %.9f\n", c.decay, c.tone, g, c.expected);
        expectRelativelyNear (g, c.expected, 1e-12, "grid point");
    }
}

// The product of log-gain and decay changes far less than the gain does. At 1500 Hz the gain grows
// about 19 times from 0.4 s to 2 s, yet ln(gain) x decay moves just from -1.448 to -1.298. The 2 s
// case sits on a row, so it tests the step between columns alone: 0.525629 is about 97 percent of
// the way from 0.524782 at 5000 Hz to 0.525656 at 7500 Hz.
TEST (DecayCalibration, BetweenGridPointsItFollowsTheDecibelsPerSecondRule)
{
    // Worked out separately from the tables: log-gain x decay time interpolated between rows,
    // log-frequency between columns, and never below the shorter row.
    const std::vector<Case> cases = {
        { 3.0, 5000.0, 0.6568444772671982 },
        { 2.0, kCalibrationToneFloorHz, 0.5256292226466307 },
        { 6.0, 13000.0, 0.8095085872009526 },
        { 1.2, 1500.0, 0.317912726377619 },
        { 0.35, 3000.0, 0.022088982972837613 },
        { 0.25, kCalibrationToneFloorHz, 0.010214868898795155 },
    };
    for (const Case& c : cases)
    {
        const double g = gain (c.decay, c.tone);
        std::printf ("between  decay %.3f s  tone %8.1f Hz  gain %.12f\n", c.decay, c.tone, g);
        expectRelativelyNear (g, c.expected, 1e-12, "interpolated point");
    }
}

TEST (DecayCalibration, TheShortestDecayGivesASmallGain)
{
    const double g = gain (0.25, kCalibrationToneFloorHz);
    EXPECT_GT (g, 0.005);
    EXPECT_LT (g, 0.017);
    EXPECT_LT (g, 0.02);
}

// Exact equality is right here: a value beyond the edge must be replaced by the edge itself, after
// which the arithmetic is the same. The edges are 0.1104 and 10 s, and 1500 and 20000 Hz.
TEST (DecayCalibration, DecayAndToneAreHeldToTheGrid)
{
    for (double tone : { 1500.0, 5000.0, kCalibrationToneFloorHz, 20000.0 })
    {
        EXPECT_EQ (gain (12.0, tone), gain (10.0, tone));
        EXPECT_EQ (gain (1000.0, tone), gain (10.0, tone));
        EXPECT_EQ (gain (0.05, tone), gain (0.11037837291689719, tone));
        EXPECT_EQ (gain (-3.0, tone), gain (0.11037837291689719, tone));
    }
    for (double decay : { 0.3, 1.0, 4.0, 10.0 })
    {
        EXPECT_EQ (gain (decay, 25000.0), gain (decay, 20000.0));
        EXPECT_EQ (gain (decay, 1e9), gain (decay, 20000.0));
        EXPECT_EQ (gain (decay, 800.0), gain (decay, 1500.0));
        EXPECT_EQ (gain (decay, 0.0), gain (decay, 1500.0));
    }
}

TEST (DecayCalibration, TheEnginesToneFloorMakesDarkTonesShareOneGain)
{
    const double atFloor = gain (2.0, kCalibrationToneFloorHz);
    // The caller applies the floor, not loopGainForDecay, which by itself goes on down to 1500 Hz.
    // The 7407 Hz entry also checks that the floor is no lower than that, since a lower one would
    // let the tone through and change the gain.
    for (double tone : { 1500.0, 3000.0, 5000.0, 7000.0, 7407.0 })
        EXPECT_EQ (gain (2.0, std::max (kCalibrationToneFloorHz, tone)), atFloor);
    // The floor sits between the 5000 and 7500 Hz columns of the 2 s row.
    EXPECT_GT (atFloor, 0.524782);
    EXPECT_LT (atFloor, 0.525656);
}

TEST (DecayCalibration, GainNeverFallsAsTheDecayGrows)
{
    for (double tone : { 1500.0, 3000.0, kCalibrationToneFloorHz, 12000.0, 20000.0 })
    {
        double previous = 0.0;
        int falls = 0;
        for (int k = 0; k <= 4000; ++k)
        {
            // Equal ratios of about 0.12 percent per step give short decays as many points as long
            // ones. The sweep starts below the shortest row and ends above the longest, where the
            // gain stays level; a level stretch does not count as a fall.
            const double decay = 0.1 * std::pow (110.0, k / 4000.0); // 0.1 to 11 s
            const double g = gain (decay, tone);
            if (g < previous)
                ++falls;
            previous = g;
        }
        EXPECT_EQ (falls, 0) << "tone " << tone;
        // A constant gain would also never fall, so this asks for a real rise.
        EXPECT_GT (gain (9.0, tone), gain (1.0, tone));
    }
}

TEST (DecayCalibration, ModesWithoutMeasurementsUseTheMeasuredTable)
{
    for (int mode : { 5, 6, 7, 100, -1 })
        for (double decay : { 0.2, 0.4, 2.0, 7.0 })
            EXPECT_EQ (loopGainForDecay (mode, decay, 9000.0), gain (decay, 9000.0)) << "mode " << mode;
}

TEST (DecayCalibration, PlaceholderModesHoldTheirFlatGainOnTheGrid)
{
    for (int mode = 0; mode <= 3; ++mode)
    {
        expectRelativelyNear (loopGainForDecay (mode, 2.0, 5000.0), 0.005, 1e-12, "grid");
        expectRelativelyNear (loopGainForDecay (mode, 10.0, 20000.0), 0.005, 1e-12, "grid");
        // They have no short rows: a short decay counts as 0.4 s.
        EXPECT_EQ (loopGainForDecay (mode, 0.2, 5000.0), loopGainForDecay (mode, 0.4, 5000.0));
    }
}

// A NaN makes every ordered comparison false, so a clamp built on comparisons can let it through.
// The gain need not have a particular value here, but it must be finite.
TEST (DecayCalibration, NotANumberGivesAFiniteGain)
{
    EXPECT_TRUE (std::isfinite (gain (std::nan (""), 5000.0)));
    EXPECT_TRUE (std::isfinite (gain (2.0, std::nan (""))));
}
} // namespace
