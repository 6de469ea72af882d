#pragma once

#include "appkit/InputListStyle.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace keldaworks::appkit::standalone_inputs_held
{

/** How a layout's channels may be chosen. */
enum class LayoutMode : std::uint8_t
{
    mono = 0,       ///< one channel, or two summed
    monoOrPair = 1, ///< as mono, and Alt-click makes a left/right pair
    stereo = 2      ///< always a left/right pair
};

/** How a pick's channels reach the processor's sides. */
enum class PickKind : std::uint8_t
{
    single = 0, ///< `first` on every side
    summed = 1, ///< `first` and `second` at half gain each on every side
    pair = 2    ///< `first` left, `second` right
};

/** The interface inputs that feed the processor, remembered for each interface. */
struct StandaloneInputs
{
    /** One choice of inputs. Channels are 0-based device channels, 0..63; `second` means
        nothing for a single pick. */
    struct Pick
    {
        PickKind kind = PickKind::single;
        int first = 0;
        int second = 0;
    };

    /** One way the processor takes input. */
    struct Layout
    {
        juce::String name;                     ///< suffix of the settings key
        LayoutMode mode = LayoutMode::monoOrPair;
        juce::StringArray hints;               ///< the menu's hint lines; empty for the built-in ones
    };

    /** What the picker is given. The functions live as long as the picker, which outlives every
        editor: none may hold on to an editor or anything else that dies before shutdown. */
    struct Config
    {
        std::vector<Layout> layouts { Layout {} };
        std::function<int (juce::AudioProcessor&)> chooseLayout;
        std::function<Pick (juce::AudioProcessor&, int layoutIndex, std::uint64_t activeMask, int numInputs)> defaultPick;
        std::function<juce::PropertySet* (juce::AudioProcessor&)> settingsFor;
        bool openAllInputs = true;
        InputListStyle style;
    };

    class Picker;
};

} // namespace keldaworks::appkit::standalone_inputs_held
