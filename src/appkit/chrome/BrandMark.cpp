/*
 * Draws the maker's picture with two lines of names and acts as a link when there is a page
 * address. Names and their measurements are fixed at construction; the layout is computed from
 * them on demand, from the current height, inset and compact flag. Mouse events only switch the
 * hover state or open the page.
 */
#include "appkit/chrome/BrandMark.h"

#include "appkit/ChromeFonts.h"
#include "appkit/ExternalLinks.h"
#include "appkit/MakerMark.h"

namespace keldaworks::appkit::chrome
{

juce::String withTypographicApostrophes (const juce::String& text)
{
    return text.replace ("'", juce::String::fromUTF8 ("\xe2\x80\x99"));
}

// `measures` is built from `maker` and `product`, so it must stay declared after them. It takes
// the names with their apostrophes already replaced, the same texts that `paint` draws.
BrandMark::BrandMark (const ProductInfo& brand, Painter painterToUse)
    : openPage ([] (const juce::URL& url) { openExternalUrl (url); }),
      maker (withTypographicApostrophes (ProductInfo::text (brand.company))),
      product (withTypographicApostrophes (ProductInfo::text (brand.displayName))),
      key (ProductInfo::text (brand.key)),
      page (ProductInfo::text (brand.page).trim()),
      painter (std::move (painterToUse)),
      measures (BrandMarkMetrics::measure (maker, product))
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    if (isLink())
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void BrandMark::setCompact (bool shouldBeCompact)
{
    if (compact == shouldBeCompact)
        return;
    // This repaints but resizes nothing, though `widthForHeight` now answers differently: the
    // owner has to lay the mark out again.
    compact = shouldBeCompact;
    repaint();
}

int BrandMark::widthForHeight (int height) const
{
    return BrandMarkLayout::widthForHeight (measures, height, compact);
}

std::optional<BrandMarkLayout> BrandMark::currentLayout() const
{
    // `inset` counts only while `inBlister` is set; otherwise the mark starts at 47 whatever
    // `inset` holds.
    return BrandMarkLayout::compute (measures, (float) getHeight(), inBlister ? inset : 47.0f, compact);
}

juce::Colour BrandMark::shown (juce::Colour normal, const std::optional<juce::Colour>& hovered) const
{
    if (! hover)
        return normal;
    return hovered.value_or (normal.brighter (0.3f));
}

void BrandMark::paint (juce::Graphics& g)
{
    const auto layout = currentLayout();
    if (! layout)
        return;

    // Without a picture the names are still drawn in their places.
    if (const auto* mark = tintedMark (tint))
        mark->drawWithin (g, layout->markBox, juce::RectanglePlacement::centred, 1.0f);

    if (painter && ! compact)
        painter (g, layout->painterBox, hover);

    // The line is set at the origin first to measure its ink, then moved. If the ink starts at 2
    // and `textX` is 50, the glyphs move right by 48.
    const auto drawLine = [&] (const juce::String& text, float size, float baseline, juce::Colour colour) {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (chromeFontOrDefault (size), text, 0.0f, 0.0f);
        juce::Path ink;
        glyphs.createPath (ink);
        // The ink's left edge, not the pen's, lines up with the text column.
        glyphs.moveRangeOfGlyphs (0, -1, layout->textX - ink.getBounds().getX(), baseline);
        g.setColour (colour);
        glyphs.draw (g);
    };
    drawLine (maker, layout->size1, layout->baseline1, shown (nameColour, nameHoverColour));
    drawLine (product, layout->size2, layout->baseline2, shown (productColour, productHoverColour));
}

void BrandMark::mouseEnter (const juce::MouseEvent&)
{
    if (! isLink())
        return;
    hover = true;
    repaint();
}

void BrandMark::mouseExit (const juce::MouseEvent&)
{
    // Tests `hover` and not the link: a mark without a page never sets it, so leaving costs no
    // repaint.
    if (! hover)
        return;
    hover = false;
    repaint();
}

void BrandMark::mouseUp (const juce::MouseEvent& e)
{
    // `openPage` is public and may have been emptied, and calling an empty function would throw. A
    // release outside the mark opens nothing.
    if (isLink() && openPage && getLocalBounds().contains (e.getPosition()))
        openPage (juce::URL (page));
}

} // namespace keldaworks::appkit::chrome
