#include "appkit/ChromeFonts.h"

#include "KitFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace keldaworks::appkit
{

namespace
{
// JUCE 7.0.5 hands font bytes to FreeType and then reads the face's character maps without
// checking that FreeType could open it, so bytes that are no font crash it. They are tried here
// first, with FreeType itself.
bool freeTypeOpensFace (const void* data, size_t size)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType (&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool usable = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) == 0;
    if (usable)
    {
        usable = face->family_name != nullptr && face->num_charmaps > 0;
        FT_Done_Face (face);
    }
    FT_Done_FreeType (library);
    return usable;
}

// The decoded typefaces live in one object that JUCE deletes at shutdown, so no typeface
// outlives the font machinery it was made with.
class KitTypefaces : private juce::DeletedAtShutdown
{
public:
    KitTypefaces()
        : header (typefaceFromPieces (fontdata::header_font_ttfPieces, fontdata::header_font_ttfPieceCount)),
          chrome (typefaceFromPieces (fontdata::chrome_font_ttfPieces, fontdata::chrome_font_ttfPieceCount))
    {
    }

    ~KitTypefaces() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr header, chrome;

    JUCE_DECLARE_SINGLETON (KitTypefaces, false)
};

JUCE_IMPLEMENT_SINGLETON (KitTypefaces)
} // namespace

juce::Typeface::Ptr typefaceFromPieces (const char* const* pieces, int count)
{
    if (pieces == nullptr || count <= 0)
        return {};

    std::string text;
    for (int i = 0; i < count; ++i)
        if (pieces[i] != nullptr)
            text += pieces[i];

    juce::MemoryOutputStream bytes;
    if (! juce::Base64::convertFromBase64 (bytes, text.c_str()) || bytes.getDataSize() == 0)
        return {};
    if (! freeTypeOpensFace (bytes.getData(), bytes.getDataSize()))
        return {};

    auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getDataSize());
    if (typeface == nullptr || typeface->getName().isEmpty())
        return {};
    return typeface;
}

juce::Typeface::Ptr headerTypeface()
{
    return KitTypefaces::getInstance()->header;
}

juce::Typeface::Ptr chromeTypeface()
{
    return KitTypefaces::getInstance()->chrome;
}

juce::Font fontOrDefault (const juce::Typeface::Ptr& typeface, float height, bool boldWithoutTypeface)
{
    if (typeface == nullptr)
        return juce::Font (height, boldWithoutTypeface ? juce::Font::bold : juce::Font::plain);
    return juce::Font (typeface).withHeight (height);
}

juce::Font chromeFontOrDefault (float height)
{
    return fontOrDefault (headerTypeface(), height, true);
}

juce::Font chromeFont (float height)
{
    return fontOrDefault (chromeTypeface(), height, false);
}

} // namespace keldaworks::appkit
