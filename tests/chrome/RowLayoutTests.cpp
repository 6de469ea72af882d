// The chrome row and the header's row built on it: where each item goes for given widths, with
// no window. Text widths do not enter here; the cells' own widths are the inputs.

#include "appkit/chrome/ChromeRowLayout.h"
#include "appkit/chrome/HeaderLayout.h"

#include <gtest/gtest.h>

namespace
{
using namespace keldaworks::appkit::chrome;
using Kind = ChromeRowItem::Kind;
using Rect = juce::Rectangle<int>;

TEST (ChromeRow, PlacesRightItemsFromTheEdgeLeftItemsFromTheStartAndSkipsWhatIsMissing)
{
    const std::vector<ChromeRowItem> items {
        { Kind::left, 50, 0, 44, 0, 0, false },
        { Kind::left, 30, 2, 0, 0, 0, true },     // skipped: the next left item takes its place
        { Kind::left, 20, 3, 0, 0, 0, false },
        { Kind::right, 40, 6, 0, 2, 4, false },
        { Kind::right, 99, 6, 0, 2, 4, true },    // skipped: the outer one stays at the edge
        { Kind::right, 30, 6, 0, 2, 4, false },
    };
    const auto placed = layoutChromeRow ({ 10, 0, 600, 30 }, items, {});

    ASSERT_EQ (placed.size(), items.size());
    EXPECT_EQ (placed[0], Rect (10, 0, 50, 44)) << "its own height";
    EXPECT_FALSE (placed[1].has_value());
    EXPECT_EQ (placed[2], Rect (63, 0, 20, 30));
    EXPECT_FALSE (placed[4].has_value());
    // The last right item sits at the edge, insets taken off both sides and top and bottom.
    EXPECT_EQ (placed[5], Rect (610 - 30 + 2, 4, 26, 22));
    EXPECT_EQ (placed[3], Rect (610 - 30 - 6 - 40 + 2, 4, 36, 22));
}

TEST (ChromeRow, CentreGroupSpreadsBetweenItsGapsAndNeverStartsBeforeTheClearance)
{
    struct Case
    {
        const char* what;
        int rowWidth, clearance;
        bool withRightItem;
        int expectedGap, expectedStart;
    };
    // Two centre items of 100 and 60 px; one left item of 50 px.
    const Case cases[] = {
        // Room to spare: the widest gap, the group centred between the left item and the end.
        { "wide", 800, 0, false, 40, 50 + (750 - 200) / 2 },
        // Just enough for more than the smallest gap: all the room but the reserves goes to it.
        { "snug", 50 + 160 + 14 + 20, 0, false, 14 + 20 - 8, 50 + 4 },
        // Less than the smallest gap: the gap goes, nothing else gives way.
        { "tight", 50 + 160 + 10, 0, false, 2, 50 + 4 },
        // A clearance right of the centred start pushes the group right.
        { "clearance", 800, 400, false, 40, 400 },
        // ... but never into the right reserve while a right item is there.
        { "clearance with right item", 800, 700, true, 40, 800 - 30 - 8 - 200 },
    };

    for (const auto& c : cases)
    {
        std::vector<ChromeRowItem> items { { Kind::left, 50 }, { Kind::centre, 100 }, { Kind::centre, 60 } };
        if (c.withRightItem)
            items.push_back ({ Kind::right, 30 });
        ChromeRowSettings settings;
        settings.clearance = c.clearance;
        const auto placed = layoutChromeRow ({ 0, 0, c.rowWidth, 30 }, items, settings);

        ASSERT_TRUE (placed[1] && placed[2]) << c.what;
        EXPECT_EQ (placed[2]->getX() - placed[1]->getRight(), c.expectedGap) << c.what;
        EXPECT_EQ (placed[1]->getX(), c.expectedStart) << c.what;
        EXPECT_EQ (placed[1]->getWidth(), 100) << c.what;
        EXPECT_EQ (placed[2]->getWidth(), 60) << c.what;
    }
}

TEST (ChromeRow, ALoneCentreItemIsCentredAndTheLeftReserveHolds)
{
    std::vector<ChromeRowItem> items { { Kind::centre, 100 } };
    ChromeRowSettings settings;
    EXPECT_EQ (layoutChromeRow ({ 0, 0, 500, 30 }, items, settings)[0], Rect (200, 0, 100, 30));

    // A row too narrow to centre in still keeps the left reserve free.
    settings.leftReserve = 14;
    EXPECT_EQ (layoutChromeRow ({ 0, 0, 100, 30 }, items, settings)[0]->getX(), 14);
}

// The header of this program: strip 30, blister 50, no left shoulder, four registers, the mark
// 150 px wide at the blister's height, all four right slots shown unless a case says otherwise.
HeaderLayout::Input headerInput (int width)
{
    HeaderLayout::Input in;
    in.width = width;
    in.markWidth = 150;
    in.registerCount = 4;
    in.preferredNameWidth = 120;
    in.right = { HeaderLayout::Slot { true, 110 }, { true, 160 }, { true, 30 }, { true, 30 } };
    return in;
}

TEST (HeaderLayout, CellsKeepTheirWidthsBetweenTheBlisterAndTheRightSlots)
{
    const auto layout = HeaderLayout::compute (headerInput (1360));

    EXPECT_EQ (layout.blisterWidth, 42 + 10 + 150);
    EXPECT_EQ (layout.blister, Rect (0, 0, 202, 50));
    EXPECT_EQ (layout.shift, 0);
    EXPECT_EQ (layout.nameWidth, 120);
    EXPECT_EQ (layout.compareCell.getWidth(), 4 * 26 + 56);
    EXPECT_EQ (layout.presetCell.getWidth(), 120 + 48);
    EXPECT_EQ (layout.compareCell.getHeight(), 30);

    // Right slots: left to right, 6 px apart with their 2 px insets, the last 8 px from the edge.
    ASSERT_TRUE (layout.right[3].has_value());
    EXPECT_EQ (layout.right[3]->getRight(), 1360 - 8 - 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (layout.right[(size_t) i + 1]->getX() - layout.right[(size_t) i]->getRight(), 6 + 2 + 2) << i;
    EXPECT_EQ (layout.right[0]->getY(), 4);
    EXPECT_EQ (layout.right[0]->getHeight(), 22);

    // The cells in order, clear of the blister and of the first right slot.
    EXPECT_GE (layout.compareCell.getX(), layout.blister.getRight());
    EXPECT_GE (layout.presetCell.getX() - layout.compareCell.getRight(), 14);
    EXPECT_LE (layout.presetCell.getX() - layout.compareCell.getRight(), 40);
    EXPECT_LE (layout.presetCell.getRight(), layout.right[0]->getX());
}

TEST (HeaderLayout, WithEveryRightSlotHiddenTheCellsSpreadAndCentreButStayRightOfTheBlister)
{
    struct Case
    {
        int width;
        int markWidth;
    };
    for (const auto c : { Case { 1360, 150 }, Case { 900, 150 }, Case { 700, 300 }, Case { 600, 150 } })
    {
        auto in = headerInput (c.width);
        in.markWidth = c.markWidth;
        for (auto& slot : in.right)
            slot.present = false;
        const auto layout = HeaderLayout::compute (in);

        for (const auto& slot : layout.right)
            EXPECT_FALSE (slot.has_value()) << c.width;
        const int gap = layout.presetCell.getX() - layout.compareCell.getRight();
        EXPECT_GE (gap, 14) << c.width;
        EXPECT_LE (gap, 40) << c.width;

        const int groupLeft = layout.compareCell.getX(), groupRight = layout.presetCell.getRight();
        EXPECT_GE (groupLeft, layout.blister.getRight()) << c.width << " mark " << c.markWidth;
        const int centred = (layout.blister.getRight() + (c.width - 8) - (groupRight - groupLeft)) / 2;
        EXPECT_EQ (groupLeft, juce::jmax (centred, layout.blister.getRight())) << c.width << " mark " << c.markWidth;
    }
}

TEST (HeaderLayout, ARowTooNarrowShiftsLeftAndKeepsTheNameAtLeast48)
{
    for (const int width : { 900, 700, 500, 200, 0 })
    {
        const auto layout = HeaderLayout::compute (headerInput (width));
        EXPECT_GE (layout.nameWidth, 48) << width;
        EXPECT_EQ (layout.presetCell.getWidth(), layout.nameWidth + 48) << width;
        EXPECT_EQ (layout.compareCell.getWidth(), 4 * 26 + 56) << width;
        EXPECT_EQ (layout.blister.getWidth(), 202) << width;
        EXPECT_LE (layout.shift, 0) << width;
        // The row moves as a whole: the blister starts where the row starts.
        EXPECT_EQ (layout.blister.getX(), layout.shift) << width;
        // Nothing overlaps, whatever the width.
        EXPECT_LE (layout.blister.getRight(), layout.compareCell.getX()) << width;
        EXPECT_LE (layout.compareCell.getRight(), layout.presetCell.getX()) << width;
        EXPECT_LE (layout.presetCell.getRight(), layout.right[0]->getX()) << width;
    }
    EXPECT_EQ (HeaderLayout::compute (headerInput (1360)).shift, 0);
    EXPECT_LT (HeaderLayout::compute (headerInput (700)).shift, 0);
    EXPECT_EQ (HeaderLayout::compute (headerInput (700)).nameWidth, 48);

    // Less room shrinks the name first, down to 48, before the row shifts.
    int lastName = 1000;
    for (int width = 1400; width >= 600; width -= 20)
    {
        const auto layout = HeaderLayout::compute (headerInput (width));
        EXPECT_LE (layout.nameWidth, lastName) << width;
        if (layout.shift < 0)
        {
            EXPECT_EQ (layout.nameWidth, 48) << width;
        }
        lastName = layout.nameWidth;
    }
}

TEST (HeaderLayout, HiddenSlotsGiveTheirRoomBackAndTheLeftSlotSitsAfterTheBlister)
{
    auto in = headerInput (1000);
    in.preferredNameWidth = 400;
    const auto all = HeaderLayout::compute (in);

    in.right[1].present = false;
    const auto without = HeaderLayout::compute (in);
    EXPECT_FALSE (without.right[1].has_value());
    EXPECT_EQ (without.right[0]->getX(), all.right[1]->getX() + (160 - 110)) << "slot 0 moves right into the room";
    EXPECT_EQ (without.right[2], all.right[2]);
    EXPECT_EQ (without.nameWidth, all.nameWidth + 160 + 6) << "the name takes the freed room";

    in.left = { true, 60 };
    const auto withLeft = HeaderLayout::compute (in);
    ASSERT_TRUE (withLeft.left.has_value());
    EXPECT_EQ (withLeft.left->getX(), withLeft.blister.getRight() + 2);
    EXPECT_EQ (withLeft.left->getWidth(), 60);
    EXPECT_GE (withLeft.compareCell.getX(), withLeft.left->getRight() + 14);
    EXPECT_EQ (withLeft.nameWidth, without.nameWidth - 60 - 2 - 14);

    in.left.present = false;
    EXPECT_FALSE (HeaderLayout::compute (in).left.has_value());
}

TEST (HeaderLayout, ALeftShoulderWidensTheBlisterAndNoMarkLeavesTheShouldersOnly)
{
    auto in = headerInput (1360);
    in.geometry.leftShoulder = true;
    EXPECT_EQ (HeaderLayout::compute (in).blisterWidth, 84 + 10 + 150);
    in.markWidth = -1;
    EXPECT_EQ (HeaderLayout::compute (in).blisterWidth, 84);
    in.geometry.leftShoulder = false;
    EXPECT_EQ (HeaderLayout::compute (in).blisterWidth, 42);
}

} // namespace
