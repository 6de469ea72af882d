/*
 * Forwards each query to the device last given to `show`, or gives an empty or zero answer while
 * there is none. Only the active input set is altered: it goes through `keepLowest`. The device is
 * borrowed, so once it is gone `show` must be called with null or another device before the next
 * query.
 */
#include "standalone/PlayerDeviceView.h"

namespace lumeral::standalone
{

PlayerDeviceView::PlayerDeviceView() : juce::AudioIODevice ("player view", "view") {}

void PlayerDeviceView::show (juce::AudioIODevice* deviceToShow, int inputLimit) noexcept
{
    device = deviceToShow;
    // A negative limit counts as 0, which reports no active inputs.
    maxInputs = std::max (0, inputLimit);
}

juce::BigInteger PlayerDeviceView::keepLowest (const juce::BigInteger& channels, int limit)
{
    juce::BigInteger kept;
    int count = 0;
    // `findNextSetBit` gives -1 once no bit is left, which ends the loop early when there are
    // fewer than `limit`. Bits keep their positions: with channels 0, 2 and 5 set and a limit of
    // 2, the result has 0 and 2 set.
    for (int bit = channels.findNextSetBit (0); bit >= 0 && count < limit; bit = channels.findNextSetBit (bit + 1))
    {
        kept.setBit (bit);
        ++count;
    }
    return kept;
}

juce::StringArray PlayerDeviceView::getOutputChannelNames() { return device != nullptr ? device->getOutputChannelNames() : juce::StringArray(); }
// The full list of names, not cut to `maxInputs`; only the active set is.
juce::StringArray PlayerDeviceView::getInputChannelNames() { return device != nullptr ? device->getInputChannelNames() : juce::StringArray(); }
juce::Array<double> PlayerDeviceView::getAvailableSampleRates() { return device != nullptr ? device->getAvailableSampleRates() : juce::Array<double>(); }
juce::Array<int> PlayerDeviceView::getAvailableBufferSizes() { return device != nullptr ? device->getAvailableBufferSizes() : juce::Array<int>(); }
int PlayerDeviceView::getDefaultBufferSize() { return device != nullptr ? device->getDefaultBufferSize() : 0; }

juce::String PlayerDeviceView::open (const juce::BigInteger&, const juce::BigInteger&, double, int)
{
    // JUCE takes a non-empty string from `open` as an error, so callers see a failure.
    return "a device view cannot be opened";
}

bool PlayerDeviceView::isOpen() { return device != nullptr && device->isOpen(); }
bool PlayerDeviceView::isPlaying() { return device != nullptr && device->isPlaying(); }
juce::String PlayerDeviceView::getLastError() { return device != nullptr ? device->getLastError() : juce::String(); }
int PlayerDeviceView::getCurrentBufferSizeSamples() { return device != nullptr ? device->getCurrentBufferSizeSamples() : 0; }
double PlayerDeviceView::getCurrentSampleRate() { return device != nullptr ? device->getCurrentSampleRate() : 0.0; }
int PlayerDeviceView::getCurrentBitDepth() { return device != nullptr ? device->getCurrentBitDepth() : 0; }
juce::BigInteger PlayerDeviceView::getActiveOutputChannels() const { return device != nullptr ? device->getActiveOutputChannels() : juce::BigInteger(); }

juce::BigInteger PlayerDeviceView::getActiveInputChannels() const
{
    return device != nullptr ? keepLowest (device->getActiveInputChannels(), maxInputs) : juce::BigInteger();
}

int PlayerDeviceView::getOutputLatencyInSamples() { return device != nullptr ? device->getOutputLatencyInSamples() : 0; }
int PlayerDeviceView::getInputLatencyInSamples() { return device != nullptr ? device->getInputLatencyInSamples() : 0; }

} // namespace lumeral::standalone
