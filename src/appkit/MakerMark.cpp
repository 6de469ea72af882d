/*
 * Recolours the embedded mark and draws the product icon from it. A single MarkStore parses the
 * drawing on first use, then keeps one tinted copy per colour and one icon image. Tinting works by
 * matching the three greys exactly, so it has to start from a copy of the parsed original; both
 * users of tintShapes() make one first.
 */
#include "appkit/MakerMark.h"

#include "appkit/Theme.h"

#include "KitResources.h"

#include <map>

namespace keldaworks::appkit
{

namespace
{
const juce::Colour kWhite { 0xffffffff };
const juce::Colour kMid { 0xff999999 };
const juce::Colour kDark { 0xff444444 };

// Each shape takes its new colour from its own original grey, so a tint that happens to equal
// one of the greys never gets tinted a second time.
void tintShapes (juce::Component& node, juce::Colour white, juce::Colour mid, juce::Colour dark)
{
    // The comparison includes alpha, so a half-transparent white keeps its colour, as do gradients
    // and other greys.
    const auto mapped = [&] (const juce::FillType& fill) -> juce::FillType {
        if (! fill.isColour())
            return fill;
        if (fill.colour == kWhite) return juce::FillType (white);
        if (fill.colour == kMid) return juce::FillType (mid);
        if (fill.colour == kDark) return juce::FillType (dark);
        return fill;
    };

    if (auto* shape = dynamic_cast<juce::DrawableShape*> (&node))
    {
        shape->setFill (mapped (shape->getFill()));
        shape->setStrokeFill (mapped (shape->getStrokeFill()));
    }
    // Groups are not shapes themselves, so the recursion runs whether or not the cast succeeded.
    for (auto* child : node.getChildren())
        tintShapes (*child, white, mid, dark);
}

juce::Image drawProductIcon (const juce::Drawable& mark)
{
    constexpr int size = 1024, art = 824;
    juce::Image icon (juce::Image::ARGB, size, size, true);
    juce::Graphics g (icon);

    // Leaves a margin of (1024 - 824) / 2 = 100 pixels on each side, transparent because the image
    // is created cleared.
    const auto plate = juce::Rectangle<float> ((float) (size - art) / 2, (float) (size - art) / 2, (float) art, (float) art);
    const float corner = art * 0.22f;
    g.setGradientFill (juce::ColourGradient (theme::bgRaised, plate.getCentreX(), plate.getY(),
                                             theme::bgWell, plate.getCentreX(), plate.getBottom(), false));
    g.fillRoundedRectangle (plate, corner);
    g.setColour (theme::accentGlowStrong);
    // The 6-pixel stroke is centred on its path, so an inset of 3 puts its outer edge on the
    // plate's edge; the radius shrinks by 3 to keep the corners concentric.
    g.drawRoundedRectangle (plate.reduced (3.0f), corner - 3.0f, 6.0f);

    if (auto tinted = mark.createCopy())
    {
        tintShapes (*tinted, theme::lilacBright, markTint (theme::lilacBright, 0.8f), markTint (theme::brandViolet, 0.45f));
        tinted->drawWithin (g, plate.reduced (art * 0.12f), juce::RectanglePlacement::centred, 1.0f);
    }
    return icon;
}

class MarkStore : private juce::DeletedAtShutdown
{
public:
    MarkStore()
        : parsed (juce::Drawable::createFromImageData (kitdata::mark_svg, (size_t) kitdata::mark_svgSize))
    {
    }

    // Resets the singleton pointer, which would otherwise still refer to the deleted store.
    ~MarkStore() override { clearSingletonInstance(); }

    const juce::Drawable* inColour (juce::Colour colour)
    {
        // White skips tinting, which would change the greys: #999999 would become 255 x 0.8 = 204
        // (#cccccc). A failed parse gives null here too.
        if (parsed == nullptr || colour == kWhite)
            return parsed.get();

        // The key includes alpha, so the same colour at two opacities makes two copies. Entries
        // are never removed, so returned pointers last as long as the store, and each new colour
        // adds a drawing.
        auto& copy = tinted[colour.getARGB()];
        if (copy == nullptr)
        {
            copy = parsed->createCopy();
            tintShapes (*copy, markTint (colour, 1.0f), markTint (colour, 0.8f), markTint (colour, 0.45f));
        }
        return copy.get();
    }

    juce::Image icon()
    {
        if (iconImage.isNull() && parsed != nullptr)
            iconImage = drawProductIcon (*parsed);
        // A juce::Image shares its pixels when copied, so drawing into the returned image would
        // alter the cached icon. It is a null image if the mark could not be parsed.
        return iconImage;
    }

    // This variant takes no lock, so all use has to stay on one thread.
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (MarkStore)

private:
    const std::unique_ptr<juce::Drawable> parsed;
    std::map<juce::uint32, std::unique_ptr<juce::Drawable>> tinted;
    juce::Image iconImage;
};

JUCE_IMPLEMENT_SINGLETON (MarkStore)
} // namespace

juce::Colour markTint (juce::Colour colour, float scale)
{
    const auto channel = [scale] (juce::uint8 c) {
        // The limit matters for scales above 1: 200 x 1.5 = 300 becomes 255 instead of wrapping
        // round in a uint8.
        return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) c * scale));
    };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

const juce::Drawable* tintedMark (juce::Colour colour)
{
    // The store keeps ownership; callers must not delete the drawing.
    return MarkStore::getInstance()->inColour (colour);
}

juce::Image productIcon()
{
    return MarkStore::getInstance()->icon();
}

} // namespace keldaworks::appkit
