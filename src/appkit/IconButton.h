#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace keldaworks::appkit
{

/** A button that draws one of the kit's line icons, on an optional framed plate.

    Icons by id: 0 tray with an arrow up, 1 (and any id not listed) tray with an arrow down,
    2 circular arrow turning left, 3 circular arrow turning right, 4 gear, 5 bin, 6 disk,
    7 disk with a plus, 8 enter full screen, 9 leave full screen. */
class IconButton : public juce::Button
{
public:
    explicit IconButton (int iconId);

    /** An icon in its 24 x 24 design box: what is stroked (2 units wide, curved joints, round
        ends) and what is filled. */
    struct Shape
    {
        juce::Path stroked;
        juce::Path filled;
    };

    static Shape iconShape (int iconId);

    juce::Colour iconColour { 0xffc0c0c8 };
    juce::Colour plateColour { 0xff1b1b1f };
    bool framed = false;
    const int iconId;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};

} // namespace keldaworks::appkit
