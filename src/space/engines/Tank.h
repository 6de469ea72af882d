#pragma once

#include "space/engines/DelayRing.h"
#include "space/engines/Engine.h"
#include "space/engines/LowCutSection.h"
#include "space/engines/MatchedLowpass.h"
#include "space/engines/VectorWidth.h"
#include "space/engines/WanderGenerator.h"

#include <cstdint>
#include <vector>

namespace keldaworks::space::engines
{

/** One output tap as a tap table gives it: the line it reads (0 to 5), its delay in samples at
    the plate's reference rate of 29761 Hz, its gain in dB and sign, and how far it wanders. */
struct TankTapRow
{
    int line;
    int delay;
    float gainDb;
    float sign;
    float wanderMs;
};

/** What shapes a plate apart from its parameters; copied in at prepare. The plate built here
    always band-limits its input and runs the four input allpasses into the figure-of-eight loop
    with fixed loop allpasses. */
struct TankConfig
{
    double scale = 1.0;                     // stretch of every reference length
    double dampingScale = 0.27;             // damping corner as a share of a bright tone
    double bandLimitScale = 0.18;           // input band-limit as a share of 17780 Hz
    double diffusionScale = 0.5;            // input diffusion at a density of 100 %
    double decayDiffusion1Scale = 0.6;      // share of 0.7 for the loop allpasses
    double inputDiffuserLengthFactor = 1.0; // extra stretch of the input allpasses
    double decayDiffusion2 = 0.3;           // below 0 it follows the decay instead
    double dampingFloorHz = 2000.0;         // lowest damping corner of a bright tone
    const TankTapRow* leftTaps = nullptr;   // tapCount rows each
    const TankTapRow* rightTaps = nullptr;
    int tapCount = 0;
};

/** The plate as the feedback engine runs it: lengths stretched by 1.1 and ten taps a side. */
TankConfig lumeralTankConfig() noexcept;

/** The plate's parameters. The high cut and the size travel with the record because the engine
    derives its own values from them; this plate has no high cut and no size shelf, as the engine
    keeps them at 20000 Hz and 1.0. */
struct TankParameters
{
    double preDelayMs = 10.0;
    double lowCutHz = 150.0;
    double toneHz = 5000.0;
    double density = 1.0;    // fraction; 1.0 is 100 %
    double modulation = 1.0; // fraction
    int lowCutSlope = 12;    // dB per octave: 6, 12 or 24
    double highCutHz = 20000.0;
    int highCutSlope = 6;
    double size = 1.0;
};

/** Every element's length in samples at the prepared rate. */
struct TankLengths
{
    int inputAllpass[4] {};
    int loopAllpass[2] {};  // left half, right half
    int line[6] {};         // 0/1 delays, 2/3 diffusion allpasses, 4/5 delays; even ones left
};

/** The corner (Hz) of the loop's damping for a tone setting: it climbs geometrically from
    1000 Hz at a tone of 1500 Hz to 0.27 x 8890 Hz, then follows the tone in proportion. */
double plateDampingCornerHz (double toneHz, const TankConfig& config) noexcept;

/** A figure-of-eight plate reverb: pre-delay and low cut, a band-limited mono input, four input
    allpasses, a damped loop of two halves that feed each other, and two fixed tables of output
    taps, some of which wander slowly in time. The loop allpasses keep fixed lengths (the engine
    gives them no modulation), and the input is band-limited by the matched first-order low-pass
    alone, the form the engine runs. */
class Tank final : public Engine
{
public:
    /** Computes every length, allocates every ring, builds the taps and resets; the next
        `setParameters` lands without glides. The only call that allocates. */
    void prepare (double sampleRate, const TankConfig& config);

    /** Takes new parameters and the loop gain (the decay calibration's answer). */
    void setParameters (const TankParameters& parameters, double loopGain) noexcept;

    /** Makes the next `setParameters` land at once, without glides. */
    void snapNextChange() noexcept { snap = true; }

    void reset() noexcept override;

    /** inL/inR are mixed to mono; the outputs may be the input arrays. */
    void process (const float* inL, const float* inR, float* outL, float* outR, int n) noexcept override;

    const TankLengths& lengths() const noexcept { return elementLengths; }
    double sampleRate() const noexcept { return rate; }

private:
    static constexpr int kHousekeepingPeriod = 64;

    /** One row of a side's sum: `gain` x the value `delay` samples before the newest one in
        `ring`, or, for a wandering tap, its interpolated values of the span. */
    struct TapRow
    {
        const float* ring;
        std::uint32_t mask;
        std::uint32_t delay;
        float gain;
        int wanderingIndex; // -1 for a fixed tap
    };

    struct WanderingTap
    {
        const float* ring;
        std::uint32_t mask;
        double delay;
        double wanderSamples;
        WanderGenerator wander;
        float span[kHousekeepingPeriod];
    };

    struct TapSide
    {
        std::vector<TapRow> rows;
        std::vector<WanderingTap> wandering;
    };

    struct TapPlan
    {
        int line;
        int delay;
        float gain;
        double wanderSamples;
        std::uint32_t seed;
    };

    template <bool SlopeGliding>
    void runLoop (const float* inL, const float* inR, int n, double* depths) noexcept;
    template <typename V>
    void runStages (const float* input, const float* dampedLeft, const float* dampedRight, std::uint32_t at, int count) noexcept;
    template <typename V>
    void enterHalf (int side, const float* u, const float* feedback, std::uint32_t at, int count) noexcept;
    template <typename V>
    void leaveHalf (int side, const float* damped, std::uint32_t at, int count) noexcept;
    // The taps' sums in the plain or the wide vector form (VectorWidth.h), one body for both.
    static void sumSide (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept;
    static void sumSideWide (TapSide& side, std::uint32_t first, int n, const double* depths, float* out) noexcept;
    template <bool Wide>
    [[gnu::always_inline]] static void sumSideIn (TapSide& side, std::uint32_t first, int n, const double* depths,
                                                  float* out) noexcept;
    /** A wandering tap's values over a span, from its walk and the depth at each sample. */
    static void interpolateSpan (WanderingTap& tap, std::uint32_t first, int n, const double* walk, const double* depths) noexcept;
    static void interpolateSpanWide (WanderingTap& tap, std::uint32_t first, int n, const double* walk,
                                     const double* depths) noexcept;
    static void interpolateRest (WanderingTap& tap, std::uint32_t first, int from, int n, const double* walk,
                                 const double* depths) noexcept;

    void buildTaps (const TankTapRow* rows, std::uint32_t firstSeed, std::vector<TapPlan>& plans);
    void placeTaps (const std::vector<TapPlan>& plans, TapSide& side);

    TankConfig config;
    double rate = 48000.0;
    double lengthScale = 1.0;

    LowCutSection lowCut;
    MatchedLowpass bandLimit;

    // The plate's coefficients.
    float loopGain = 0.0f;
    float decayDiffusion1 = 0.0f;
    float decayDiffusion2 = 0.0f;
    float inputDiffusion1 = 0.0f;
    float inputDiffusion2 = 0.0f;
    float damping = 0.0f;

    DelayRing inputAllpass[4];
    DelayRing loopAllpass[2];
    DelayRing lines[6];
    TankLengths elementLengths;
    std::uint32_t position = 0; // every ring is written once per sample, all at this position
    int chunkLimit = 1;         // longest span: no element of the loop is shorter

    float dampStateLeft = 0.0f;
    float dampStateRight = 0.0f;

    TapSide left;
    TapSide right;
    double depthInForce = 0.0;
    double depthTarget = 0.0;
    double depthGlide = 0.0;

    bool snap = false;
    int housekeeping = 0;
    bool wideVectors = false; // the taps are read in the wide vector form
};

} // namespace keldaworks::space::engines
