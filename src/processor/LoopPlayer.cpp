#include "processor/LoopPlayer.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace lumeral
{

namespace
{
constexpr double kFallbackRate = 48000.0;

double usableRate (double rate) noexcept
{
    return (rate > 0.0 && std::isfinite (rate)) ? rate : kFallbackRate;
}

/** Brings a read position back inside a buffer of `length` samples. A step longer than the whole
    file would leave one subtraction short, so the remainder is taken; a position that is no
    number at all (an absurd rate ratio) restarts the loop rather than indexing with it. */
double wrapPosition (double position, double length) noexcept
{
    if (position >= length)
        position = std::fmod (position, length);
    return (position >= 0.0 && position < length) ? position : 0.0;
}
} // namespace

LoopPlayer::~LoopPlayer()
{
    release();
}

bool LoopPlayer::load (const juce::File& file)
{
    try
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        return load (std::move (reader), file.getFileNameWithoutExtension());
    }
    catch (const std::exception&)
    {
        // A decoder that runs out of memory or trips over a broken file leaves the loop as it was.
        return false;
    }
}

bool LoopPlayer::load (std::unique_ptr<juce::AudioFormatReader> reader, const juce::String& newName)
{
    if (reader == nullptr)
        return false;

    const auto length = reader->lengthInSamples;
    const int channels = static_cast<int> (std::min<juce::uint32> (2, reader->numChannels));
    if (channels < 1 || length < 1 || length > maxLengthInSamples)
        return false;

    juce::AudioBuffer<float> decoded;
    try
    {
        // Up to 2 GiB: a machine that cannot give that much says so with bad_alloc.
        decoded.setSize (channels, static_cast<int> (length));
        if (! reader->read (&decoded, 0, static_cast<int> (length), 0, true, channels > 1))
            return false;
    }
    catch (const std::exception&)
    {
        return false;
    }

    juce::String displayName (newName);
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        std::swap (audio, decoded);
        fileRate = usableRate (reader->sampleRate);
        position = 0.0;
        name.swapWith (displayName);
    }
    // The previous file's memory goes here, with the audio thread free to play the new one.
    return true;
}

void LoopPlayer::play (const juce::Array<juce::File>& loops)
{
    if (currentName().isEmpty() && ! loops.isEmpty())
        load (loops.getFirst());
    if (currentName().isNotEmpty())
        active.store (true, std::memory_order_relaxed);
}

void LoopPlayer::stop()
{
    active.store (false, std::memory_order_relaxed);
    const juce::SpinLock::ScopedLockType hold (lock);
    position = 0.0;
}

juce::String LoopPlayer::currentName() const
{
    const juce::SpinLock::ScopedLockType hold (lock);
    return name;
}

void LoopPlayer::release()
{
    // With nothing loaded there is nothing to play.
    active.store (false, std::memory_order_relaxed);

    juce::AudioBuffer<float> oldAudio;
    juce::String oldName;
    {
        const juce::SpinLock::ScopedLockType hold (lock);
        std::swap (audio, oldAudio);
        name.swapWith (oldName);
        position = 0.0;
    }
}

void LoopPlayer::prepare (double deviceSampleRate)
{
    const juce::SpinLock::ScopedLockType hold (lock);
    deviceRate = usableRate (deviceSampleRate);
    position = 0.0;
}

void LoopPlayer::render (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (! isActive() || channels == nullptr || numChannels <= 0 || numSamples <= 0)
        return;

    const juce::SpinLock::ScopedTryLockType hold (lock);
    if (! hold.isLocked())
        return;

    const int length = audio.getNumSamples();
    const int sourceChannels = audio.getNumChannels();
    if (length < 2 || sourceChannels < 1)
        return;

    // Output channel 0 takes the file's first channel, every further one its last: a mono file
    // plays on both sides.
    const float* left = audio.getReadPointer (0);
    const float* right = audio.getReadPointer (sourceChannels - 1);
    const double step = fileRate / deviceRate;
    const double end = static_cast<double> (length);
    double pos = position;

    for (int i = 0; i < numSamples; ++i)
    {
        const int i0 = static_cast<int> (pos);
        const int i1 = (i0 + 1 < length) ? i0 + 1 : 0;
        const double f = pos - i0;

        for (int c = 0; c < numChannels; ++c)
        {
            if (float* out = channels[c])
            {
                const float* s = (c == 0) ? left : right;
                out[i] = static_cast<float> (s[i0] + (static_cast<double> (s[i1]) - s[i0]) * f);
            }
        }

        pos = wrapPosition (pos + step, end);
    }

    position = pos;
}

juce::Array<juce::File> loopFolders()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return { home.getChildFile ("samples/Lumeral"), home.getChildFile ("Samples/Lumeral"),
             home.getChildFile ("keldaworks/Lumeral"), home.getChildFile ("Keldaworks/Lumeral") };
}

namespace
{
struct NaturalPathOrder
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareNatural (b.getFullPathName());
    }
};

/** The folder's path with every link and "." or ".." resolved, so that two names of one folder
    compare equal; the path as given when it cannot be resolved. */
std::string realPathOf (const juce::File& folder)
{
    std::error_code error;
    const auto real = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    return error ? folder.getFullPathName().toStdString() : real.string();
}
} // namespace

juce::Array<juce::File> scanLoopFolders (const juce::Array<juce::File>& folders)
{
    juce::Array<juce::File> found;
    std::set<std::string> seen;

    for (const auto& folder : folders)
    {
        if (! folder.isDirectory() || ! seen.insert (realPathOf (folder)).second)
            continue;

        // Wildcards match case-sensitively on some systems, so the extension is checked apart.
        auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*");
        files.removeIf ([] (const juce::File& f) { return ! f.hasFileExtension ("wav;aif;aiff;flac"); });

        NaturalPathOrder order;
        files.sort (order, true);
        found.addArray (files);
    }
    return found;
}

} // namespace lumeral
