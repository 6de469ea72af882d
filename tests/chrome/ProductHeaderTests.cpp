// The product header without a window: its theme, its slots as components come, go, hide and
// die, where it takes the mouse, and the blister's and the underline's outlines.

#include "ChromeFixtures.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Theme.h"
#include "appkit/chrome/ProductHeader.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace keldaworks::appkit;
using namespace keldaworks::appkit::chrome;
using Rect = juce::Rectangle<int>;
using lumeral::testing::kTestBrand;
using lumeral::testing::programTheme;

// Each test gets a 1360 by 50 header with a 30 px strip, a 50 px blister, no left shoulder and
// four registers, plus five plain components to put in its slots. The tests drive the header
// through its public calls and read back child bounds, parents, hit results and paths, so no
// window is opened.
struct Header : ::testing::Test
{
    Header() : header (kTestBrand, {}, programTheme(), { 30.0f, 50.0f, false }, 4)
    {
        // An array of unique_ptr starts out null, so the components have to be made here before a
        // test can hand one to a slot.
        for (auto& s : slots)
            s = std::make_unique<juce::Component>();
        header.setBounds (0, 0, 1360, 50);
        // A JUCE component starts hidden, and getComponentAt finds nothing in a hidden one, so the
        // mouse test depends on this.
        header.setVisible (true);
    }

    void fillRightSlots()
    {
        // These widths include the slot's 2 px inset on each side, so a 30 px slot holds a 26 px
        // component. The fifth component stays free for the left slot and the out-of-range calls.
        const int widths[] = { 110, 160, 30, 30 };
        for (int i = 0; i < 4; ++i)
            header.setRightSlot (i, slots[(size_t) i].get(), widths[i]);
    }

    // Members are destroyed in reverse order, so the slot components die before the header at the
    // end of each test. The header must therefore cope with components that vanish while they
    // still sit in its slots.
    ProductHeader header;
    std::array<std::unique_ptr<juce::Component>, 5> slots;
};

TEST_F (Header, ResolvesTheKitFontAndSetsUpItsMarkAndCells)
{
    EXPECT_EQ (header.theme().font, headerTypeface());
    EXPECT_FLOAT_EQ (header.theme().kerning, 0.06f);
    EXPECT_EQ (header.compareCell().registerCount(), 4);

    auto& mark = header.brandMark();
    EXPECT_TRUE (mark.isCompact());
    EXPECT_TRUE (mark.inBlister);
    EXPECT_FLOAT_EQ (mark.inset, 5.0f);
    EXPECT_EQ (mark.nameColour, theme::lilacBright);
    EXPECT_EQ (mark.productColour, juce::Colours::white);
    EXPECT_EQ (mark.productHoverColour, theme::brandOrange);
    EXPECT_EQ (mark.getParentComponent(), &header.brandBlister());
    EXPECT_EQ (mark.getBounds(), header.brandBlister().getLocalBounds());
    // The blister is the 42 px right shoulder, 10 px of padding and the mark's width at the full
    // 50 px height.
    EXPECT_EQ (header.brandBlister().getWidth(), 42 + 10 + mark.widthForHeight (50));
    EXPECT_EQ (header.chromeUnderline().getBounds(), header.getLocalBounds());

    // A theme with its own typeface keeps it and its spacing.
    ChromeTheme own = programTheme();
    own.font = chromeTypeface();
    own.kerning = 0.0f;
    ProductHeader other (kTestBrand, {}, own, { 30.0f, 50.0f, true }, 12);
    EXPECT_EQ (other.theme().font, chromeTypeface());
    EXPECT_FLOAT_EQ (other.theme().kerning, 0.0f);
    // Twelve registers were asked for, and the cell holds the count at 8.
    EXPECT_EQ (other.compareCell().registerCount(), 8);
    // The usual 5 px inset plus the 42 px left shoulder gives 47.
    EXPECT_FLOAT_EQ (other.brandMark().inset, 47.0f) << "a left shoulder moves the mark in";
}

TEST_F (Header, SlotsFollowTheirComponentsVisibilityAndReplacement)
{
    fillRightSlots();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (slots[(size_t) i]->getParentComponent(), &header) << i;
        EXPECT_TRUE (slots[(size_t) i]->isVisible()) << i;
    }
    // The last child is the front one in JUCE, so adding slot components must not leave any of
    // them above the underline.
    EXPECT_EQ (header.getChildComponent (header.getNumChildComponents() - 1), &header.chromeUnderline())
        << "the underline stays in front";
    // The row ends 8 px before the header's edge and the component is inset by 2 px more, so its
    // right edge is at 1350.
    EXPECT_EQ (slots[3]->getRight(), 1360 - 8 - 2);
    const auto slot0 = slots[0]->getBounds();
    const auto preset = header.presetCell().getBounds();

    // Hiding a slot lays the row out again without it; showing it brings it back.
    slots[1]->setVisible (false);
    // Slot 1's 160 px and one 6 px gap are freed, so slot 0 moves 166 px to the right.
    EXPECT_EQ (slots[0]->getX(), slot0.getX() + 160 + 6);
    slots[1]->setVisible (true);
    EXPECT_EQ (slots[0]->getBounds(), slot0);
    EXPECT_EQ (header.presetCell().getBounds(), preset);

    // A new component in a slot takes the old one's place; the old one leaves the header.
    juce::Component replacement;
    header.setRightSlot (2, &replacement, 30);
    EXPECT_EQ (slots[2]->getParentComponent(), nullptr);
    EXPECT_EQ (replacement.getParentComponent(), &header);
    EXPECT_EQ (header.rightSlotComponent (2), &replacement);
    slots[2]->setVisible (false);
    EXPECT_EQ (slots[0]->getBounds(), slot0) << "a component no longer in a slot is not watched";

    // Emptying a slot gives its room back.
    header.setRightSlot (2, nullptr, 0);
    EXPECT_EQ (replacement.getParentComponent(), nullptr);
    EXPECT_EQ (slots[0]->getX(), slot0.getX() + 30 + 6);

    // Out-of-range slots are ignored.
    header.setRightSlot (4, slots[4].get(), 50);
    header.setRightSlot (-1, slots[4].get(), 50);
    EXPECT_EQ (slots[4]->getParentComponent(), nullptr);

    // The left slot sits right after the blister.
    header.setLeftSlot (slots[4].get(), 60);
    // Unlike the right slots, the left one has no inset: it keeps its full 60 px and the strip's
    // full 30 px height.
    EXPECT_EQ (slots[4]->getBounds(), Rect (header.brandBlister().getRight() + 2, 0, 60, 30));
    EXPECT_GE (header.compareCell().getX(), slots[4]->getRight() + 14);
}

TEST_F (Header, ASlotComponentDeletedFirstEmptiesItsSlotAndTheRowClosesUp)
{
    fillRightSlots();
    header.setLeftSlot (slots[4].get(), 60);
    const auto slot0 = slots[0]->getBounds();
    const int compareX = header.compareCell().getX();

    // Deleting the component takes it out of its parent, but the slot's own pointer and the row
    // also have to be updated, which the next two checks look at.
    slots[2].reset();
    EXPECT_EQ (header.rightSlotComponent (2), nullptr);
    EXPECT_EQ (slots[0]->getX(), slot0.getX() + 30 + 6);
    // The brand mark is not counted here because it is a child of the blister, not of the header.
    EXPECT_EQ (header.getNumChildComponents(), 4 + 4) << "the cells, blister and underline, three right slots, the left slot";

    slots[4].reset();
    EXPECT_EQ (header.leftSlotComponent(), nullptr);
    EXPECT_LT (header.compareCell().getX(), compareX) << "the row closes up";

    // The header goes first now; the slot components it still watches outlive it unharmed.
    auto early = std::make_unique<ProductHeader> (kTestBrand, BrandMark::Painter(), programTheme(), HeaderGeometry(), 4);
    juce::Component survivor;
    early->setRightSlot (0, &survivor, 40);
    early.reset();
    // The slot made the component visible, so both calls are real changes that notify its
    // listeners. A header that had not unregistered itself would be called here after its
    // deletion.
    survivor.setVisible (false);
    survivor.setVisible (true);
}

TEST_F (Header, TheNameGetsTheRoomThatIsLeftButNeverLessThan48)
{
    fillRightSlots();
    presetmenu::State s;
    s.groups = { "Lumeral" };
    s.presets = { { 0, "A preset with a rather long name indeed" } };
    s.kind = 2;
    s.index = 0;
    s.name = s.presets[0].name;
    ASSERT_TRUE (header.presetCell().update (s));
    // The header's size has not changed, so JUCE would not call this by itself; the direct call
    // lays the row out for the new name.
    header.resized();

    const int widest = header.presetCell().widestName();
    EXPECT_EQ (header.presetCell().nameWidth(), widest);
    EXPECT_EQ (header.presetCell().getWidth(), widest + 48);

    for (const int width : { 900, 760, 400 })
    {
        header.setSize (width, 50);
        EXPECT_GE (header.presetCell().nameWidth(), 48) << width;
        EXPECT_LT (header.presetCell().nameWidth(), widest) << width;
        EXPECT_EQ (header.presetCell().getWidth(), header.presetCell().nameWidth() + 48) << width;
        EXPECT_LE (header.presetCell().getRight(), slots[0]->getX()) << width;
        EXPECT_GE (header.compareCell().getX(), header.brandBlister().getRight()) << width;
    }
    // This reads the loop's last width, 400. Even with a 48 px name the compare cell takes 160,
    // the preset cell 96 and the right slots with gaps and margin 356, which is 612 before the
    // blister is added.
    EXPECT_EQ (header.presetCell().nameWidth(), 48);
    EXPECT_LT (header.brandBlister().getX(), 0) << "at 400 px the whole row starts left of the header";
}

TEST_F (Header, TakesTheMouseAcrossTheStripButBelowItOnlyOnTheBlister)
{
    fillRightSlots();
    const auto blister = header.brandBlister().getBounds();
    ASSERT_EQ (blister.getHeight(), 50);
    struct Case
    {
        int x, y;
        bool hit;
    };
    // Rows 0 to 29 hit at any x, and rows 30 to 49 only within the blister's bounds. Its right
    // edge is exclusive, so the column just before it hits and the edge itself does not. The
    // corner at row 49 hits although the drawn shoulder curves away from it: the test is on the
    // rectangle, not the outline.
    const Case cases[] = {
        { 5, 5, true }, { 700, 0, true }, { 1359, 29, true },
        { 10, 30, true }, { blister.getRight() - 1, 49, true },   // the blister below the strip
        { blister.getRight(), 30, false }, { 700, 30, false }, { 1300, 45, false },
        { 10, 50, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (header.hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // The underline lies over everything and never takes a click.
    bool self = true, children = true;
    // Both flags start true, so the checks below pass only if the underline has really switched
    // both off.
    header.chromeUnderline().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (header.getComponentAt (30, 10), &header.brandMark());
    EXPECT_EQ (header.getComponentAt (700, 40), nullptr);
}

TEST_F (Header, TheUnderlineRunsAlongTheStripAndAroundTheBlister)
{
    const auto& underline = header.chromeUnderline();
    const auto blister = header.brandBlister().getBounds().toFloat();

    const auto line = underline.line();
    // The line reaches down to y 49, 1 px above the blister's bottom at 50.
    EXPECT_EQ (line.getBounds(), juce::Rectangle<float> (0.0f, 30.0f, 1360.0f, 19.0f));
    // Without a left shoulder it starts at the blister's bottom at the window edge, runs along
    // the bottom and rises in a shoulder that meets the strip 12 px before the blister's end.
    juce::Path::Iterator it (line);
    // The iterator refers to the path it walks, so the path is kept in a local. Its coordinates
    // are set only after the first next().
    ASSERT_TRUE (it.next());
    EXPECT_EQ (juce::Point<float> (it.x1, it.y1), juce::Point<float> (0.0f, 49.0f));

    // The outline is in the blister's own coordinates. The right shoulder takes up its last 42 px,
    // so a point 43 px from the end is still on the flat bottom.
    const auto outline = header.brandBlister().outline();
    EXPECT_TRUE (outline.contains (10.0f, 10.0f));
    EXPECT_TRUE (outline.contains (10.0f, 45.0f));
    EXPECT_TRUE (outline.contains (blister.getWidth() - 43.0f, 47.0f));
    EXPECT_FALSE (outline.contains (blister.getWidth() - 20.0f, 47.0f)) << "inside the right shoulder's curve";
    EXPECT_FALSE (outline.contains (blister.getWidth() - 5.0f, 35.0f));
    EXPECT_TRUE (outline.contains (blister.getWidth() - 5.0f, 20.0f)) << "the strip part spans the full width";

    // With a left shoulder the line comes along the strip from the left and curves down.
    ProductHeader shouldered (kTestBrand, {}, programTheme(), { 30.0f, 50.0f, true }, 4);
    shouldered.setBounds (0, 0, 1000, 50);
    const auto shoulderedLine = shouldered.chromeUnderline().line();
    juce::Path::Iterator first (shoulderedLine);
    ASSERT_TRUE (first.next());
    EXPECT_EQ (juce::Point<float> (first.x1, first.y1), juce::Point<float> (0.0f, 30.0f));
    // The left shoulder spans the first 42 px, so x 5 near the bottom lies outside the shape and x
    // 60 is past the curve.
    EXPECT_FALSE (shouldered.brandBlister().outline().contains (5.0f, 45.0f)) << "the left shoulder curves in";
    EXPECT_TRUE (shouldered.brandBlister().outline().contains (60.0f, 45.0f));
}

} // namespace
