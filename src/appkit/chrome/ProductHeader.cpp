/*
 * Owns the header's fixed cells and arranges them, with up to five borrowed components, in one
 * row. Changes to a slot, to a slot component's visibility or to the header's size all end in
 * resized, which gathers the inputs, has HeaderLayout compute the rectangles and applies them. The
 * preset cell's widest name is read only there, so the owner must trigger a layout when that
 * cell's update returns true. Slot components are watched as a listener for as long as a slot
 * holds them.
 */
#include "appkit/chrome/ProductHeader.h"

#include "appkit/ChromeFonts.h"
#include "appkit/Theme.h"

namespace keldaworks::appkit::chrome
{

namespace
{
// Kerning is replaced only together with the typeface; a theme that brings its own typeface keeps
// its own kerning.
ChromeTheme withFontResolved (ChromeTheme theme)
{
    if (theme.font == nullptr)
    {
        theme.font = headerTypeface();
        theme.kerning = 0.06f;
    }
    return theme;
}
} // namespace

// Members are initialised in the order the class declares them, so `resolved` and `sizes` must
// stay ahead of the cells built from them, `mark` ahead of `blister`, and `blister` ahead of
// `underline`.
ProductHeader::ProductHeader (const ProductInfo& brand, BrandMark::Painter markPainter, const ChromeTheme& chromeTheme,
                              HeaderGeometry geometry, int registerCount)
    : resolved (withFontResolved (chromeTheme)),
      sizes (geometry),
      mark (brand, std::move (markPainter)),
      blister (sizes, resolved, mark),
      compare (registerCount, resolved),
      preset (resolved),
      underline (sizes, resolved, blister),
      menus (resolved)
{
    mark.inBlister = true;
    mark.inset = sizes.leftShoulder ? 47.0f : 5.0f;
    mark.nameColour = theme::lilacBright;
    mark.productColour = juce::Colours::white;
    mark.nameHoverColour = theme::lilacBright;
    mark.productHoverColour = theme::brandOrange;
    mark.tint = juce::Colours::white;
    mark.setCompact (true);

    addAndMakeVisible (blister);
    addAndMakeVisible (compare);
    addAndMakeVisible (preset);
    addAndMakeVisible (underline);
}

// The slot components belong to the owner and may outlive the header, so they must not keep a
// pointer to it as their listener.
ProductHeader::~ProductHeader()
{
    for (auto* slot : { &leftSlot, &rightSlots[0], &rightSlots[1], &rightSlots[2], &rightSlots[3] })
        if (slot->component != nullptr)
            slot->component->removeComponentListener (this);
}

juce::Component* ProductHeader::rightSlotComponent (int index) const noexcept
{
    return index >= 0 && index < rightSlotCount ? rightSlots[(size_t) index].component : nullptr;
}

void ProductHeader::setLeftSlot (juce::Component* component, int width)
{
    placeInSlot (leftSlot, component, width);
}

void ProductHeader::setRightSlot (int index, juce::Component* component, int width)
{
    if (index >= 0 && index < rightSlotCount)
        placeInSlot (rightSlots[(size_t) index], component, width);
}

// One component may sit in two slots while being a single child with a single listener
// registration. Emptying one of those slots must therefore leave it attached for the other.
bool ProductHeader::heldByAnotherSlot (const Slot& slot, const juce::Component* component) const
{
    if (&leftSlot != &slot && leftSlot.component == component)
        return true;
    for (const auto& other : rightSlots)
        if (&other != &slot && other.component == component)
            return true;
    return false;
}

void ProductHeader::placeInSlot (Slot& slot, juce::Component* component, int width)
{
    // Placing the same component again updates only the width, so one that the owner has hidden
    // stays hidden.
    if (slot.component != component)
    {
        if (auto* old = slot.component; old != nullptr && ! heldByAnotherSlot (slot, old))
        {
            old->removeComponentListener (this);
            removeChildComponent (old);
        }
        slot.component = component;
        if (component != nullptr)
        {
            addAndMakeVisible (component);
            // Registered after the component is made visible, so that a newly added one does not
            // set off a layout with the slot's old width.
            component->addComponentListener (this);
            // A new child lands on top of the others, so the underline is raised again; false
            // keeps it from taking the focus.
            underline.toFront (false);
        }
    }
    slot.width = width;
    resized();
}

void ProductHeader::componentVisibilityChanged (juce::Component&)
{
    resized();
}

void ProductHeader::componentBeingDeleted (juce::Component& component)
{
    // There is no early exit, as several slots may hold the component. They are emptied before the
    // layout runs, so resized does not touch a component that is being destroyed.
    for (auto* slot : { &leftSlot, &rightSlots[0], &rightSlots[1], &rightSlots[2], &rightSlots[3] })
        if (slot->component == &component)
            *slot = {};
    resized();
}

HeaderLayout::Input ProductHeader::layoutInput() const
{
    // A hidden component is reported as absent, though its width is still passed on.
    const auto slotOf = [] (const Slot& s) {
        return HeaderLayout::Slot { s.component != nullptr && s.component->isVisible(), s.width };
    };

    HeaderLayout::Input in;
    in.width = getWidth();
    in.geometry = sizes;
    in.markWidth = mark.widthForHeight ((int) sizes.blisterHeight);
    in.registerCount = compare.registerCount();
    in.preferredNameWidth = preset.widestName();
    in.left = slotOf (leftSlot);
    for (size_t i = 0; i < rightSlots.size(); ++i)
        in.right[i] = slotOf (rightSlots[i]);
    return in;
}

void ProductHeader::resized()
{
    const auto layout = HeaderLayout::compute (layoutInput());

    // Set apart from the cell's bounds, because the name's room can change while the cell's size
    // does not.
    if (layout.nameWidth != preset.nameWidth())
        preset.setNameWidth (layout.nameWidth);

    blister.setBounds (layout.blister);
    compare.setBounds (layout.compareCell);
    preset.setBounds (layout.presetCell);
    // A slot that the layout gives no rectangle keeps its previous bounds.
    if (leftSlot.component != nullptr && layout.left)
        leftSlot.component->setBounds (*layout.left);
    for (size_t i = 0; i < rightSlots.size(); ++i)
        if (rightSlots[i].component != nullptr && layout.right[i])
            rightSlots[i].component->setBounds (*layout.right[i]);

    underline.setBounds (getLocalBounds());
}

void ProductHeader::paint (juce::Graphics& g)
{
    g.setColour (resolved.background);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) getWidth(), sizes.stripHeight));
}

// JUCE asks a parent before its children, so a miss here also keeps the underline, which spans the
// whole header, from catching the mouse below the strip.
bool ProductHeader::hitTest (int x, int y)
{
    return (float) y < sizes.stripHeight || blister.getBounds().contains (x, y);
}

} // namespace keldaworks::appkit::chrome
