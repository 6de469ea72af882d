#pragma once

#include "appkit/InputListStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit
{

/** How an editor reaches the standalone application's held-inputs picker without knowing the
    standalone: the application installs one seam at start-up, before its window opens, and the
    editor asks it to create the one picker of the process, reads the pick for its caption and
    fills its input menu through it. Outside the standalone application nothing is installed, and
    an editor then has no picker to reach. Message thread only. */
class InputPickerSeam
{
public:
    /** How a pick's channels reach the processor's sides. */
    enum class PickShape
    {
        single, ///< `first` on every side
        summed, ///< `first` and `second` at half gain each on every side
        pair    ///< `first` left, `second` right
    };

    /** The inputs that play now: 0-based device channels; `second` means nothing for a single pick. */
    struct Pick
    {
        PickShape shape = PickShape::single;
        int first = 0;
        int second = 0;
    };

    virtual ~InputPickerSeam() = default;

    /** Creates the process's one picker, drawn with `style`, when none exists yet and the
        application has its holder; otherwise nothing. The picker outlives every editor (JUCE
        deletes it at shutdown), so nothing in `style` may refer to an editor. */
    virtual void start (InputListStyle style) = 0;

    /** Whether the process's picker exists. */
    virtual bool hasPicker() const = 0;
    /** The open interface's input count as the picker sees it; 0 without a picker or an interface. */
    virtual int numInputs() const = 0;
    /** The pick that plays now (a single pick of channel 0 without a picker). */
    virtual Pick published() const = 0;
    /** Adds the picker's input list and its hint lines to `menu`; nothing without a picker. */
    virtual void addTo (juce::PopupMenu& menu, bool upperCaseHints) = 0;

    /** The seam the application installed, or null. */
    static InputPickerSeam* installed() noexcept;
    /** Installs `seam` (null removes it); it must live until it is removed or the process ends. */
    static void install (InputPickerSeam* seam) noexcept;
};

} // namespace keldaworks::appkit
