#pragma once

#include "appkit/ProductInfo.h"
#include "appkit/chrome/BlisterMark.h"
#include "appkit/chrome/BrandMarkLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace keldaworks::appkit::chrome
{

/** The maker's mark with the maker's and the product's names beside it, a link to the product's
    page. With no page address it is no link: no hand cursor, no hover, a click opens nothing. */
class BrandMark : public juce::Component, public BlisterMark
{
public:
    /** Draws something of the owner's beside the names (outside compact mode): graphics, the box
        to draw in, whether the mouse is over the mark. */
    using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float>, bool hover)>;

    /** `brand` must outlive the mark (a constant record of the product's). */
    BrandMark (const ProductInfo& brand, Painter painter);

    /** Opens the product page; by default through the kit's one way of opening links. */
    std::function<void (const juce::URL&)> openPage;

    juce::Colour nameColour { juce::Colours::white };
    juce::Colour productColour { juce::Colours::white };
    std::optional<juce::Colour> nameHoverColour, productHoverColour;  // unset: the colour brightened
    juce::Colour tint { juce::Colours::white };                       // the mark's colour

    /** Compact: the names closer to the picture and no painter. */
    void setCompact (bool);
    bool isCompact() const noexcept { return compact; }
    bool isHovered() const noexcept { return hover; }

    const juce::String& makerName() const noexcept { return maker; }
    const juce::String& productName() const noexcept { return product; }
    const juce::String& productKey() const noexcept { return key; }
    /** The product page, or an empty text when the build has none. */
    const juce::String& pageAddress() const noexcept { return page; }
    bool isLink() const noexcept { return page.isNotEmpty(); }

    const BrandMarkMetrics& metrics() const noexcept { return measures; }
    /** The layout at the current size, when there is one that fits. */
    std::optional<BrandMarkLayout> currentLayout() const;

    int widthForHeight (int height) const override;

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Colour shown (juce::Colour normal, const std::optional<juce::Colour>& hovered) const;

    const juce::String maker, product, key, page;
    const Painter painter;
    const BrandMarkMetrics measures;
    bool compact = false;
    bool hover = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrandMark)
};

/** `text` with each straight apostrophe (') replaced by the typographic one (’). */
juce::String withTypographicApostrophes (const juce::String& text);

} // namespace keldaworks::appkit::chrome
