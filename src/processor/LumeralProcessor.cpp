/*
 * Connects the plugin host to the DSP core. Each block is brought into a stereo shape, optionally
 * replaced by the loop player, and run through the engine in chunks no longer than the prepared
 * size, with levels and timing published for display. The settings come from one snapshot per
 * block, built from the raw parameter values and the workspace's visibility switches. Until
 * `prepareToPlay` has run, blocks come out silent.
 */
#include "processor/LumeralProcessor.h"

#include "update/ProductUpdateConfig.h"

#include <chrono>
#include <cmath>

namespace lumeral
{

namespace
{
using SteadyClock = std::chrono::steady_clock;

double secondsBetween (SteadyClock::time_point from, SteadyClock::time_point to) noexcept
{
    return static_cast<double> (std::chrono::duration_cast<std::chrono::nanoseconds> (to - from).count()) / 1e9;
}

constexpr int kDecayIndex = 2;
} // namespace

LumeralProcessor::LumeralProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Lumeral", params::layout()),
      workspace (*this, parameters),
      settings (Settings::shared()),
      updateChecker (productUpdateConfig (kCurrentVersion, [s = settings.get()]() -> juce::PropertiesFile* { return &s->file(); }))
{
    // Fills the value pointers and defaults that `effectiveSnapshot` and `getTailLengthSeconds`
    // read later.
    params::bindRawValues (rawValues, defaults, parameters);

    // Bypass is added to the processor directly, not through the layout of `parameters`.
    // `addParameter` takes ownership, so the member is just a plain pointer for reading.
    auto ownedBypass = std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "bypass", 1 }, "Bypass", false);
    bypass = ownedBypass.get();
    addParameter (ownedBypass.release());

    loops = scanLoopFolders (loopFolders());
}

LumeralProcessor::~LumeralProcessor() = default;

void LumeralProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // At least 1, because `processBlock` advances by this amount and a step of zero would never
    // end.
    blockSize = std::max (1, samplesPerBlock);
    engineHost.prepare (sampleRate, blockSize);
    // A rate that is not positive and finite reaches the load meter as 0.
    loadMeter.prepare ((sampleRate > 0.0 && std::isfinite (sampleRate)) ? sampleRate : 0.0, blockSize);
    loopPlayer.prepare (sampleRate);
    meters.clear();
    prepared = true;
}

params::Snapshot LumeralProcessor::effectiveSnapshot() const noexcept
{
    // The changes below touch this copy only; the parameters keep their values, so a hidden
    // control takes effect again with its old setting once it is shown.
    auto s = params::readSnapshot (rawValues);

    if (! workspace.showVoiceB.load())
        s.voiceb = 0;
    if (! workspace.showBloom.load())
        s.bloom = 0.0f;
    if (! workspace.showDuck.load())
        s.duck = 0.0f;
    // Runs after the single switches and so has the last word: with PRO off, voice B, bloom and
    // duck take their defaults even if a switch above has just zeroed them.
    if (! workspace.pro.load())
    {
        // Without the PRO row the second row plays its defaults; the first row and freeze never change.
        s.output = defaults.output;
        s.predelay = defaults.predelay;
        s.bloom = defaults.bloom;
        s.density = defaults.density;
        s.mod = defaults.mod;
        s.lowcut = defaults.lowcut;
        s.voiceb = defaults.voiceb;
        s.voiceblevel = defaults.voiceblevel;
        s.duck = defaults.duck;
    }

    s.bypass = bypass != nullptr && bypass->get();
    return s;
}

void LumeralProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto start = SteadyClock::now();

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();
    const int outputChannels = getTotalNumOutputChannels();

    // Clearing matters because the buffer may still hold input, which would otherwise pass
    // straight to the output.
    if (! prepared.load() || outputChannels == 0 || numChannels == 0)
    {
        buffer.clear();
        return;
    }

    const int inputChannels = getTotalNumInputChannels();
    // Without an input the buffer's content is undefined, so it is silenced. A mono input is
    // copied to the second channel so that the engine gets the same signal on both sides; a buffer
    // already marked as cleared needs no copy.
    if (inputChannels == 0)
        buffer.clear();
    else if (inputChannels == 1 && numChannels >= 2 && numSamples > 0 && ! buffer.hasBeenCleared())
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    // Comes after the input handling because the loop overwrites the input. If the player cannot
    // get its lock, the block simply keeps the live input.
    if (loopPlayer.isActive())
        loopPlayer.render (buffer.getArrayOfWritePointers(), std::min (2, numChannels), numSamples);

    const auto snapshot = effectiveSnapshot();

    float* left = buffer.getWritePointer (0);
    float* right = (numChannels >= 2 && outputChannels >= 2) ? buffer.getWritePointer (1) : nullptr;

    double engineSeconds = 0.0;
    // A block may be longer than announced: with a size of 512, 1200 samples run as 512, 512 and
    // 176. All chunks share one snapshot.
    for (int offset = 0; offset < numSamples; offset += blockSize)
    {
        const int length = std::min (blockSize, numSamples - offset);
        const auto chunkStart = SteadyClock::now();
        engineHost.process (snapshot, left + offset, right != nullptr ? right + offset : nullptr, length);
        engineSeconds += secondsBetween (chunkStart, SteadyClock::now());

        const auto& m = engineHost.meters();
        // Overwritten by every chunk, so after a long block the levels of its last chunk remain.
        meters.inputLevel = m.inputLevel;
        meters.wetLevel = m.wetLevel;
        meters.climbLevel = m.feedbackLevel;
        meters.voiceBLevel = m.voiceBLevel;
        meters.duckDepthDb = m.duckDepthDb;
        meters.grainLevel = m.grainLevel;
        meters.frozen = m.frozen;
    }

    // Only the first two channels carry the effect; anything beyond stays silent.
    for (int ch = 2; ch < numChannels; ++ch)
        buffer.clear (ch, 0, numSamples);

    const double total = secondsBetween (start, SteadyClock::now());
    // The second stage is everything outside the engine. The clamp keeps rounding in the summed
    // chunk times from making it negative.
    const double stages[2] = { engineSeconds, std::max (0.0, total - engineSeconds) };
    loadMeter.addBlock (stages, total, numSamples);
}

double LumeralProcessor::getTailLengthSeconds() const
{
    const auto* decay = rawValues[kDecayIndex];
    if (decay == nullptr)
        return 0.5;
    // A decay of 4 s reports a tail of 10.5 s.
    const float seconds = decay->load (std::memory_order_relaxed);
    // A value that is no number must not turn the tail into one.
    return std::isfinite (seconds) ? seconds * 2.5 + 0.5 : 0.5;
}

void LumeralProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    workspace.save (destination);
}

void LumeralProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    workspace.restore (data, sizeInBytes);
}

bool LumeralProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.inputBuses.isEmpty() || layouts.outputBuses.isEmpty())
        return false;
    const auto in = layouts.getMainInputChannelSet();
    // The output must be stereo even for a mono input, which `processBlock` spreads over both
    // channels.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo()
           && (in == juce::AudioChannelSet::mono() || in == juce::AudioChannelSet::stereo());
}

juce::String LumeralProcessor::formatName() const
{
    switch (wrapperType)
    {
        case wrapperType_VST3: return "VST3";
        case wrapperType_AudioUnit: return "AU";
        case wrapperType_AudioUnitv3: return "AUv3";
        case wrapperType_Standalone: return "Standalone";
        // An instance created outside any plugin wrapper also has the undefined type and gets this
        // name too.
        case wrapperType_Undefined: return "CLAP";
        default: return getWrapperTypeDescription (wrapperType);
    }
}

} // namespace lumeral

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The caller takes ownership of the new processor.
    return new lumeral::LumeralProcessor();
}
