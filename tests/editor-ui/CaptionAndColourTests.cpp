// The captions' letter spacing and placement, and the voice colours and interval names of the
// stepped knobs.

#include "WidgetTestSupport.h"

#include "appkit/ChromeFonts.h"
#include "editor/ui/Captions.h"
#include "editor/ui/VoiceColours.h"
#include "processor/Snapshot.h"

#include <gtest/gtest.h>

namespace
{
using namespace lumeral::ui;

// The lookup goes by exact semitone count. The table therefore includes near misses: -7 gets
// nothing although 7 is a fifth up, and 36 gets nothing although 12 and 24 are octaves. No colour
// means fully transparent, and no name means empty text.
TEST (VoiceColours, EachIntervalHasItsColourAndNameAndAnyOtherNone)
{
    struct Look
    {
        int semitones;
        juce::uint32 argb;
        const char* name;
    };
    const Look looks[] = {
        { 5, 0xff2e6bff, "fourth up" },    { 7, 0xffff2bd6, "fifth up" },    { 12, 0xffff8a3d, "octave up" },
        { 19, 0xff00e5ff, "octave + fifth" }, { 24, 0xffc6ff1f, "two octaves" }, { -12, 0xff19ff7a, "octave down" },
        { 0, 0x00000000, "" },             { 3, 0x00000000, "" },            { -7, 0x00000000, "" },
        { 36, 0x00000000, "" },
    };
    for (const auto& l : looks)
    {
        EXPECT_EQ (knobVoiceColour (l.semitones).getARGB(), l.argb) << l.semitones;
        EXPECT_EQ (intervalText (l.semitones), l.name) << l.semitones;
    }
    // Every interval the Interval knob can choose is named and coloured.
    for (int semitones : lumeral::params::kIntervalSemitones)
    {
        // This ties the knob's list of choices to the colour and name lookups: an interval added
        // to the list without a colour and a name fails here.
        EXPECT_TRUE (knobVoiceColour (semitones).isOpaque()) << semitones;
        EXPECT_TRUE (intervalText (semitones).isNotEmpty()) << semitones;
    }
}

TEST (VoiceColours, VoiceBsColourFollowsItsChoiceAndIsNoneWhenOffOrMissing)
{
    uitest::LumeralProcessor p;
    auto& voiceB = uitest::parameterOf (p, "voiceb");
    for (int item = 0; item < (int) lumeral::params::kVoiceBSemitones.size(); ++item)
    {
        // The host call takes a value from 0 to 1, so the item's index is converted first.
        voiceB.setValueNotifyingHost (voiceB.convertTo0to1 ((float) item));
        EXPECT_EQ (voiceBColour (&voiceB), knobVoiceColour (lumeral::params::kVoiceBSemitones[(size_t) item])) << item;
    }
    // Zero is the bottom of the normalised range, which is the first item, off. The loop ended on
    // the last item, so this is a real change back.
    voiceB.setValueNotifyingHost (0.0f);
    EXPECT_TRUE (voiceBColour (&voiceB).isTransparent()) << "off has no colour";
    EXPECT_TRUE (voiceBColour (nullptr).isTransparent());
}

// Tracking is a fraction of the font height. At 12 px and 0.16 each step is 1.92 px, so the first
// glyph stays put and the eighth moves by 7 * 1.92 = 13.44 px.
TEST (Captions, EachGlyphMovesRightByItsIndexTimesTheTracking)
{
    const float height = 12.0f, tracking = 0.16f;
    auto tracked = trackedCaption ("PRO MODE", height, tracking);
    juce::GlyphArrangement plainText;
    plainText.addLineOfText (keldaworks::appkit::chromeFontOrDefault (height), "PRO MODE", 0.0f, 0.0f);
    ASSERT_EQ (tracked.getNumGlyphs(), plainText.getNumGlyphs());
    // The space counts as a glyph. The loop below reads both arrangements by the same index, so
    // the counts have to agree before it runs.
    ASSERT_EQ (tracked.getNumGlyphs(), 8);
    for (int i = 0; i < tracked.getNumGlyphs(); ++i)
    {
        EXPECT_NEAR (tracked.getGlyph (i).getLeft() - plainText.getGlyph (i).getLeft(), (float) i * tracking * height, 1e-3f) << i;
        EXPECT_EQ (tracked.getGlyph (i).getBaselineY(), 0.0f);
    }

    const float width = tracked.getBoundingBox (0, -1, true).getWidth();
    EXPECT_EQ (proCaptionWidth(), (int) std::ceil (width));
    // The last glyph's 13.44 px shift is what makes the tracked caption at least 13 px wider than
    // the plain one.
    EXPECT_GT (proCaptionWidth(), (int) plainText.getBoundingBox (0, -1, true).getWidth() + 13);
    EXPECT_EQ (trackedCaption ("", height, tracking).getNumGlyphs(), 0);
}

// The columns and rows of `image` that hold any ink (a pixel with alpha).
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // The edges start inside out, so the first ink pixel sets all four. Alpha of 60 or less does
    // not count, which keeps faint antialiased edges from widening the result.
    int left = image.getWidth(), right = -1, top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 60)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
    // A right edge still at -1 means no ink was found, and the result is empty. The other edges
    // get 1 added because the rectangle's right and bottom are exclusive: a single pixel at (5, 7)
    // gives a 1 by 1 rectangle there.
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

juce::Rectangle<int> drawnInk (const juce::String& text, juce::Rectangle<float> box, juce::Justification justification)
{
    // The image starts transparent and is larger than the box the test uses, so ink that strays
    // outside the box is still measured.
    juce::Image image (juce::Image::ARGB, 300, 60, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    drawCaption (g, text, box, 12.0f, 0.12f, justification);
    return inkBounds (image);
}

TEST (Captions, ACaptionSitsLeftRightOrCentredInItsBoxAndCentredOnItsHeight)
{
    // The box runs from x 40 to 260 and y 10 to 50, so its middle is (150, 30); the expected
    // values below come from these.
    const juce::Rectangle<float> box (40.0f, 10.0f, 220.0f, 40.0f);
    const auto left = drawnInk ("FREEZE", box, juce::Justification::centredLeft);
    const auto right = drawnInk ("FREEZE", box, juce::Justification::centredRight);
    const auto centred = drawnInk ("FREEZE", box, juce::Justification::centred);
    // Without ink every rectangle would be empty, and the comparisons below would say nothing
    // about placement.
    ASSERT_FALSE (left.isEmpty());

    EXPECT_NEAR (left.getX(), 40, 2);
    EXPECT_NEAR (right.getRight(), 260, 4); // the last glyph's advance ends at the edge
    EXPECT_NEAR (centred.getCentreX(), 150, 3);
    EXPECT_NEAR (left.getWidth(), centred.getWidth(), 1); // the same glyphs, a fraction of a pixel apart
    EXPECT_EQ (left.getY(), right.getY());
    // Capitals: their ink is centred on the box's middle within a couple of pixels.
    EXPECT_NEAR (centred.getCentreY(), 30, 2);
    EXPECT_TRUE (drawnInk ("", box, juce::Justification::centred).isEmpty());
}

} // namespace
