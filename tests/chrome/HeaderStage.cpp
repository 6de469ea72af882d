/*
 * Builds a column of product headers for GUI tests to click and photograph. Each row gets a click
 * counter as wide as the stage, then a header above it in z-order, so a click the header's hit
 * test refuses lands on the counter. The stage grows by one row height per header, and its paint
 * takes each row's backdrop width from that row's header.
 */
#include "HeaderStage.h"

#include "ChromeFixtures.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Theme.h"
#include "appkit/TrackedText.h"

namespace lumeral::testing
{

namespace theme = keldaworks::appkit::theme;
using namespace keldaworks::appkit;
using namespace keldaworks::appkit::chrome;

namespace
{
/** Right-aligned tracked text in the header's font, standing where the version stamp and the
    load figures will be. */
struct SlotText : juce::Component
{
    // Takes no mouse clicks, so a press on this text goes to whatever lies behind it.
    explicit SlotText (juce::String t) : text (std::move (t)) { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override
    {
        g.setColour (theme::textDim);
        drawTracked (g, chromeFontOrDefault (11.0f), text, getLocalBounds().toFloat(), juce::Justification::centredRight, 0.06f);
    }
    juce::String text;
};
} // namespace

StagedHeader::StagedHeader (int width, bool rightSlotsShown)
    : header (kTestBrand, {}, programTheme(), { 30.0f, 50.0f, false }, 4),
      stamp (std::make_unique<SlotText> (juce::String::fromUTF8 ("v0.1.5 \xc2\xb7 Standalone"))),
      loadRun (std::make_unique<SlotText> ("IN 1 + IN 2     DSP 3.1 %"))
{
    const auto iconColour = theme::textDim.withMultipliedAlpha (1.2195122f);
    fullScreen.iconColour = iconColour;
    gear.iconColour = iconColour;
    header.setRightSlot (0, stamp.get(), 125);
    header.setRightSlot (1, loadRun.get(), 170);
    header.setRightSlot (2, &fullScreen, 30);
    header.setRightSlot (3, &gear, 30);
    if (! rightSlotsShown)
        for (juce::Component* c : { stamp.get(), loadRun.get(), (juce::Component*) &fullScreen, (juce::Component*) &gear })
            c->setVisible (false);
    // Sizing comes last because it triggers the layout at once, which then finds the slots filled
    // and their visibility settled.
    header.setSize (width, 50);
}

StagedHeader& HeaderStage::addRow (int headerWidth, bool rightSlotsShown)
{
    // Counted before the new row is stored: the third row gets y = 2 * 76 = 152, and its header
    // spans 158 to 208.
    const int y = (int) rows.size() * rowHeight;
    auto counter = std::make_unique<ClickCounter>();
    counter->setBounds (0, y, width, rowHeight);
    addAndMakeVisible (*counter);
    below.push_back (std::move (counter));

    // Held by pointer, so references returned for earlier rows stay valid when the vector grows.
    rows.push_back (std::make_unique<StagedHeader> (headerWidth, rightSlotsShown));
    auto& staged = *rows.back();
    staged.header.setTopLeftPosition (0, y + 6);
    addAndMakeVisible (staged.header);
    setSize (width, (int) rows.size() * rowHeight);
    return staged;
}

juce::Rectangle<int> HeaderStage::headerBounds (size_t i) const
{
    return rows[i]->header.getBounds();
}

void HeaderStage::paint (juce::Graphics& g)
{
    // Dusk over the editor's background: where the sky will show through the strip.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const float top = (float) (i * rowHeight);
        const float headerWidth = (float) rows[i]->header.getWidth();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff241d3e), 0.0f, top,
                                                 theme::bgEditor, 0.0f, top + (float) rowHeight, false));
        // Stops at the header's width, so a 760 pixel row leaves 600 of the 1360 pixels to the
        // black fill below.
        g.fillRect (0.0f, top, headerWidth, (float) rowHeight);
        // A low sun's warmth off to the right, as the sky behind will have.
        g.setGradientFill (juce::ColourGradient (theme::warm.withAlpha (0.10f), headerWidth * 0.7f, top,
                                                 theme::warm.withAlpha (0.0f), headerWidth * 0.7f + 260.0f, top, true));
        // The glow is radial, centred on the row's top edge: for a width of 1360 it starts at x =
        // 952 and fades out by 1212.
        g.fillRect (0.0f, top, headerWidth, (float) rowHeight);
        // Where a narrow window ends.
        g.setColour (juce::Colours::black);
        g.fillRect (headerWidth, top, (float) width - headerWidth, (float) rowHeight);
    }
}

} // namespace lumeral::testing
