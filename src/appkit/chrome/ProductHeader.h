#pragma once

#include "appkit/ProductInfo.h"
#include "appkit/chrome/BrandBlister.h"
#include "appkit/chrome/BrandMark.h"
#include "appkit/chrome/ChromeTheme.h"
#include "appkit/chrome/ChromeUnderline.h"
#include "appkit/chrome/CompareCell.h"
#include "appkit/chrome/HeaderLayout.h"
#include "appkit/chrome/MenuLook.h"
#include "appkit/chrome/PresetSlotCell.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace keldaworks::appkit::chrome
{

/** The strip across the top of the editor: the brand mark in its blister at the left, the
    compare and preset cells in the middle, a slot for one of the owner's components beside the
    mark and four at the right, and a thin underline around it all. It only lays out and paints;
    its cells report to the owner through their callbacks, and the owner keeps the slot
    components (a slot whose component is deleted empties itself). Below the strip only the
    blister takes the mouse. */
class ProductHeader : public juce::Component, private juce::ComponentListener
{
public:
    static constexpr int rightSlotCount = 4;

    /** A theme without a typeface gets the kit's header typeface and a letter spacing of 0.06. */
    ProductHeader (const ProductInfo& brand, BrandMark::Painter markPainter, const ChromeTheme& theme,
                   HeaderGeometry geometry, int registerCount);
    ~ProductHeader() override;

    /** Puts `component` (the owner's, may be null) beside the mark, `width` pixels wide. */
    void setLeftSlot (juce::Component* component, int width);
    /** Puts `component` into right slot `index` (0..3, left to right; others are ignored). */
    void setRightSlot (int index, juce::Component* component, int width);

    juce::Component* leftSlotComponent() const noexcept { return leftSlot.component; }
    juce::Component* rightSlotComponent (int index) const noexcept;

    CompareCell& compareCell() noexcept { return compare; }
    PresetSlotCell& presetCell() noexcept { return preset; }
    MenuLook& menuLook() noexcept { return menus; }
    BrandMark& brandMark() noexcept { return mark; }
    const BrandBlister& brandBlister() const noexcept { return blister; }
    const ChromeUnderline& chromeUnderline() const noexcept { return underline; }

    /** The theme as the header and its cells use it (typeface resolved). */
    const ChromeTheme& theme() const noexcept { return resolved; }
    const HeaderGeometry& geometry() const noexcept { return sizes; }

    void paint (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;

private:
    struct Slot
    {
        juce::Component* component = nullptr;
        int width = 0;
    };

    /** What the row layout is given at the current width. */
    HeaderLayout::Input layoutInput() const;
    void placeInSlot (Slot& slot, juce::Component* component, int width);
    bool heldByAnotherSlot (const Slot& slot, const juce::Component* component) const;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    const ChromeTheme resolved;
    const HeaderGeometry sizes;
    BrandMark mark;
    BrandBlister blister;
    CompareCell compare;
    PresetSlotCell preset;
    ChromeUnderline underline;
    MenuLook menus;
    Slot leftSlot;
    std::array<Slot, rightSlotCount> rightSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductHeader)
};

} // namespace keldaworks::appkit::chrome
