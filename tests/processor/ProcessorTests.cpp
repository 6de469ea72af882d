/*
 * Drives LumeralProcessor as a host would: sets parameters or workspace flags, prepares it, runs
 * blocks in place, then reads back the audio, the meters and the snapshot the engine received.
 * Small helpers build the buffers, bus layouts and parameter writes that the tests share. Global
 * operator new and delete are replaced for the whole test program, but allocations are counted
 * only while a flag is up, so one test can check the audio path for them. Each test makes its own
 * processor, so parameter values do not carry over from one to the next.
 */
#include "processor/LumeralProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace lumeral;

// ---------------------------------------------------------------------------------------------
// Counting every allocation of this test program while a test asks for it.

namespace
{
// Flag and counter are atomic because operator new can be called from any thread of the program.
std::atomic<bool> countingAllocations { false };
std::atomic<int> allocations { 0 };

// Takes its memory from malloc, since using new here would call itself without end. A request for
// 0 bytes becomes 1, because malloc (0) may return null and that would be mistaken for running out
// of memory.
void* countedAllocation (std::size_t size)
{
    if (countingAllocations.load())
        allocations.fetch_add (1);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
// Memory from the replaced new comes from malloc, so the matching delete forms must hand it to
// free. The sized forms ignore the size, which free does not need.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

// ---------------------------------------------------------------------------------------------

namespace
{
// Takes a value in the parameter's own unit and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. The id must name an existing parameter, as the pointer is used
// unchecked.
void setPlain (LumeralProcessor& p, const char* id, float plain)
{
    auto* param = p.parameterState().getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
}

void setBypass (LumeralProcessor& p, float normalised)
{
    p.getBypassParameter()->setValueNotifyingHost (normalised);
}

// Gives each channel its own level so that swapped or copied channels show up: filled (3, 64,
// 0.25f) holds 0.25, 0.5 and 0.75.
juce::AudioBuffer<float> filled (int channels, int samples, float value)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, value * (ch + 1));
    return b;
}

void process (LumeralProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

juce::AudioProcessor::BusesLayout layoutOf (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout l;
    // A disabled input is expressed as a layout with no input bus at all, not as a bus with zero
    // channels.
    if (! in.isDisabled())
        l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace

TEST (Processor, AnswersTheWrappersQuestions)
{
    LumeralProcessor p;
    EXPECT_EQ (p.getName(), "Lumeral");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
}

// The expected figures fit 2.5 times the decay plus 0.5 s: 4 s gives 10.5 and 10 s gives 25.5.
TEST (Processor, TailLengthFollowsDecay)
{
    LumeralProcessor p;
    EXPECT_NEAR (p.getTailLengthSeconds(), 10.5, 1e-4); // default decay 4 s
    setPlain (p, "decay", 10.0f);
    EXPECT_NEAR (p.getTailLengthSeconds(), 25.5, 1e-4);

    // A raw value that is no number (a host writing garbage) keeps the tail a number.
    p.parameterState().getRawParameterValue ("decay")->store (std::numeric_limits<float>::quiet_NaN());
    // With the decay unusable just the constant 0.5 s is left, so the comparison can be exact.
    EXPECT_EQ (p.getTailLengthSeconds(), 0.5);
}

// Accepted are mono or stereo in with stereo out; a missing input, a mono output or a surround set
// on either side is refused.
TEST (Processor, BusLayouts)
{
    using S = juce::AudioChannelSet;
    LumeralProcessor p;
    const std::tuple<S, S, bool> cases[] = {
        { S::stereo(), S::stereo(), true },   { S::mono(), S::stereo(), true },
        { S::stereo(), S::mono(), false },    { S::mono(), S::mono(), false },
        { S::disabled(), S::stereo(), false }, { S::create5point1(), S::stereo(), false },
        { S::stereo(), S::create5point1(), false },
    };
    for (const auto& [in, out, accepted] : cases)
        EXPECT_EQ (p.checkBusesLayoutSupported (layoutOf (in, out)), accepted)
            << in.getDescription() << " -> " << out.getDescription();
}

TEST (Processor, FormatNameFromWrapperType)
{
    using W = juce::AudioProcessor::WrapperType;
    const std::pair<W, const char*> cases[] = {
        { W::wrapperType_Standalone, "Standalone" }, { W::wrapperType_VST3, "VST3" },
        { W::wrapperType_AudioUnit, "AU" },          { W::wrapperType_AudioUnitv3, "AUv3" },
        { W::wrapperType_Undefined, "CLAP" },        { W::wrapperType_LV2, "LV2" },
    };
    for (const auto& [type, name] : cases)
    {
        // A processor takes its wrapper type from the wrapper that creates it.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        LumeralProcessor p;
        EXPECT_EQ (p.formatName(), name);
    }
    // The type is static state that later constructors in this program would pick up too, so it is
    // put back once the loop is done.
    juce::AudioProcessor::setTypeOfNextNewPlugin (W::wrapperType_Undefined);
}

// The buffer starts at 0.5 and 1.0, so a magnitude of zero proves that it was cleared and not just
// passed through. Neither the input meter nor the load meter may move for such a block.
TEST (Processor, BlockBeforePrepareIsSilentAndLeavesMeters)
{
    LumeralProcessor p;
    auto buffer = filled (2, 256, 0.5f);
    process (p, buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (p.getMeters().inputLevel.load(), 0.0f);
    EXPECT_EQ (p.getLoadMeter().peak (2), 0.0f);
}

// With 512 prepared, 2000 samples split into three full chunks and a rest of 464 that starts at
// sample 1536. The input meter keeps the level of the latest chunk, so after the call it must show
// the RMS of that rest alone.
TEST (Processor, HostBufferIsCutIntoChunksOfThePreparedBlockSize)
{
    LumeralProcessor p;
    p.prepareToPlay (48000.0, 512);

    // Every sample is different, so the meters of a chunk tell exactly which samples it held.
    juce::AudioBuffer<float> buffer (2, 2000);
    for (int i = 0; i < 2000; ++i)
        buffer.setSample (0, i, (i + 1) / 2000.0f), buffer.setSample (1, i, (i + 1) / 2000.0f);
    process (p, buffer);

    // The rest of the ramp has an RMS of about 0.887, while the whole buffer would read about
    // 0.577, so an uncut buffer cannot pass by accident.
    double energy = 0.0;
    for (int i = 1536; i < 2000; ++i)
        energy += std::pow ((i + 1) / 2000.0, 2.0);
    const float lastChunkRms = (float) std::sqrt (energy / 464.0);
    EXPECT_NEAR (p.getMeters().inputLevel.load(), lastChunkRms, 1e-5f);
}

TEST (Processor, MonoInputIsHeardOnBothSidesAndStereoStaysStereo)
{
    LumeralProcessor p;
    ASSERT_TRUE (p.setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo())));
    p.prepareToPlay (48000.0, 128);
    setBypass (p, 1.0f); // whatever the engine does, bypass passes the input itself

    auto buffer = filled (2, 128, 0.25f);
    // Silences the right side, leaving the signal on the left as the one input channel. The right
    // output can then match the left only if the processor copies it across.
    buffer.clear (1, 0, 128);
    process (p, buffer);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));

    LumeralProcessor stereo;
    stereo.prepareToPlay (48000.0, 128);
    setBypass (stereo, 1.0f);
    auto pair = filled (2, 128, 0.25f);
    process (stereo, pair);
    EXPECT_EQ (pair.getSample (0, 5), 0.25f);
    // filled puts twice the left level on the right, so 0.5 here shows that the mono copy is not
    // applied to a stereo input.
    EXPECT_EQ (pair.getSample (1, 5), 0.5f);
}

// The third channel goes in at 0.75 and must come out as zeros, even though the layout has just
// two outputs.
TEST (Processor, ChannelsBeyondTheSecondAreSilent)
{
    LumeralProcessor p;
    p.prepareToPlay (48000.0, 64);
    auto buffer = filled (3, 64, 0.25f);
    process (p, buffer);
    EXPECT_EQ (buffer.getMagnitude (2, 0, 64), 0.0f);
}

// The same knob values are set in each case and just the workspace flags differ, so a changed
// result can come only from the gating. A hidden control plays its neutral value while its
// parameter keeps what was set. With PRO off the show flags do not matter: the first case has all
// three up and still gets zeros.
TEST (Processor, ViewGating)
{
    struct Case
    {
        const char* what;
        bool pro, showVoiceB, showBloom, showDuck;
        float predelay, bloom, duck;
        int voiceb;
    };
    // Knobs: pre-delay 40 ms, bloom 120 ms, duck 50 %, voice B +7 (item 3), output +3 dB.
    const Case cases[] = {
        { "PRO off plays the second row's defaults", false, true, true, true, 0.0f, 0.0f, 0.0f, 0 },
        { "PRO on, everything shown", true, true, true, true, 40.0f, 120.0f, 50.0f, 7 },
        { "PRO on, voice B hidden", true, false, true, true, 40.0f, 120.0f, 50.0f, 0 },
        { "PRO on, bloom hidden", true, true, false, true, 40.0f, 0.0f, 50.0f, 7 },
        { "PRO on, duck hidden", true, true, true, false, 40.0f, 120.0f, 0.0f, 7 },
    };
    for (const auto& c : cases)
    {
        LumeralProcessor p;
        setPlain (p, "predelay", 40.0f);
        setPlain (p, "bloom", 120.0f);
        setPlain (p, "duck", 50.0f);
        setPlain (p, "voiceb", 3.0f);
        setPlain (p, "output", 3.0f);
        setPlain (p, "decay", 7.0f);
        setPlain (p, "freeze", 1.0f);
        auto& w = p.getWorkspace();
        w.pro = c.pro;
        w.showVoiceB = c.showVoiceB;
        w.showBloom = c.showBloom;
        w.showDuck = c.showDuck;

        const auto s = p.effectiveSnapshot();
        EXPECT_NEAR (s.predelay, c.predelay, 1e-3f) << c.what;
        EXPECT_NEAR (s.bloom, c.bloom, 1e-3f) << c.what;
        EXPECT_NEAR (s.duck, c.duck, 1e-3f) << c.what;
        EXPECT_EQ (s.voiceb, c.voiceb) << c.what;
        // Output has no show flag of its own; it follows PRO alone.
        EXPECT_NEAR (s.output, c.pro ? 3.0f : 0.0f, 1e-3f) << c.what;
        // Density is not set by this test, so it reads 100 in each case, gated or not.
        EXPECT_NEAR (s.density, 100.0f, 1e-3f) << c.what;
        // The first row and freeze are never gated.
        EXPECT_NEAR (s.decay, 7.0f, 1e-3f) << c.what;
        EXPECT_TRUE (s.freeze) << c.what;

        // What the engine is handed is the same gated snapshot.
        p.prepareToPlay (48000.0, 64);
        auto buffer = filled (2, 64, 0.1f);
        process (p, buffer);
        const auto received = p.getEngineHost().lastSnapshot();
        // Exact comparison is right here: both snapshots come from the same parameters and flags,
        // so a difference would mean that the engine got something other than the gated values.
        EXPECT_EQ (received.predelay, s.predelay) << c.what;
        EXPECT_EQ (received.bloom, s.bloom) << c.what;
        EXPECT_EQ (received.duck, s.duck) << c.what;
        EXPECT_EQ (received.voiceb, s.voiceb) << c.what;
        EXPECT_EQ (received.output, s.output) << c.what;
    }
}

// The switch point is 0.5 inclusive: 0.49 still plays and 0.5 bypasses. It is checked in the
// snapshot and again in what the engine received.
TEST (Processor, BypassFromHalf)
{
    const std::pair<float, bool> cases[] = { { 0.0f, false }, { 0.49f, false }, { 0.5f, true }, { 1.0f, true } };
    for (const auto& [value, bypassed] : cases)
    {
        LumeralProcessor p;
        setBypass (p, value);
        EXPECT_EQ (p.effectiveSnapshot().bypass, bypassed) << value;
        p.prepareToPlay (48000.0, 32);
        auto buffer = filled (2, 32, 0.1f);
        process (p, buffer);
        EXPECT_EQ (p.getEngineHost().lastSnapshot().bypass, bypassed) << value;
    }
}

TEST (Processor, PrepareClearsMetersAndSetsTheLoadMeter)
{
    LumeralProcessor p;
    // A block size of 0 is raised to 1, and the load meter is given the raised value too.
    p.prepareToPlay (48000.0, 0);
    EXPECT_EQ (p.preparedBlockSize(), 1);
    EXPECT_EQ (p.getLoadMeter().sampleRate(), 48000.0);
    EXPECT_EQ (p.getLoadMeter().blockSize(), 1);

    p.prepareToPlay (44100.0, 256);
    auto buffer = filled (2, 256, 0.5f);
    process (p, buffer);
    EXPECT_GT (p.getMeters().inputLevel.load(), 0.0f);
    EXPECT_GT (p.getLoadMeter().peak (2), 0.0f);

    // Preparing again wipes the level left by the previous block. A sample rate that is no number
    // reaches the load meter as 0.
    p.prepareToPlay (std::numeric_limits<double>::quiet_NaN(), 256);
    EXPECT_EQ (p.getMeters().inputLevel.load(), 0.0f);
    EXPECT_EQ (p.getLoadMeter().sampleRate(), 0.0);
}

TEST (Processor, ProcessBlockAllocatesNothingAfterTheFirstBlock)
{
    LumeralProcessor p;
    p.prepareToPlay (48000.0, 512);
    auto small = filled (2, 100, 0.1f);
    auto large = filled (2, 2000, 0.1f);
    juce::MidiBuffer midi;
    // One short block runs before counting starts, so first-use allocations are left out. The
    // 2000-sample buffer is not warmed up: its first pass, cut into chunks of 512, already counts.
    p.processBlock (small, midi);

    allocations = 0;
    countingAllocations = true;
    for (int i = 0; i < 20; ++i)
    {
        p.processBlock (small, midi);
        p.processBlock (large, midi);
    }
    // Counting stops before the check, so that nothing the test framework allocates is added to
    // the figure.
    countingAllocations = false;
    EXPECT_EQ (allocations.load(), 0);
}
