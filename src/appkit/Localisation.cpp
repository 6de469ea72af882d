/*
 * Picks the interface language and looks texts up in a compiled-in table, falling back to English
 * at each step. tr() asks uiLanguage() on every call, which prefers the override to the system
 * language; the latter is worked out once from the environment. Codes from the environment are
 * reduced to ones the table has, whereas the override is used exactly as set. fillPlaceholders()
 * is a separate step for the text that tr() returns.
 */
#include "appkit/Localisation.h"

#include "appkit/Translations.h"

#include <cstdlib>
#include <cstring>

namespace keldaworks::appkit
{

namespace
{
// Lengths are compared first, so memcmp stays within both codes and "d" cannot match "de". The
// result points into the table, not into `code`, so it outlives a temporary argument.
const translations::Row* rowFor (const juce::String& code)
{
    const auto* utf8 = code.toRawUTF8();
    const auto length = (int) std::strlen (utf8);
    for (int i = 0; i < translations::rowCount(); ++i)
    {
        const auto& row = translations::rows()[i];
        if (row.codeLength == length && std::memcmp (row.code, utf8, (size_t) length) == 0)
            return &row;
    }
    return nullptr;
}

const juce::String& systemLanguage()
{
    // Initialised on the first call only; later changes to the environment have no effect.
    static const juce::String language = languageFromEnvironment (std::getenv ("LC_ALL"),
                                                                  std::getenv ("LC_MESSAGES"),
                                                                  std::getenv ("LANG"));
    return language;
}
} // namespace

juce::String tr (const char* englishUtf8)
{
    if (englishUtf8 == nullptr)
        return {};

    // A language without a row and a row without the text both end in the English return below.
    if (const auto* row = rowFor (uiLanguage()))
        for (int i = 0; i < row->pairCount; ++i)
            if (std::strcmp (row->pairs[i].english, englishUtf8) == 0)
                return juce::String::fromUTF8 (row->pairs[i].translated);

    return juce::String::fromUTF8 (englishUtf8);
}

juce::String uiLanguage()
{
    const auto& chosen = uiLanguageOverride();
    return chosen.isNotEmpty() ? chosen : systemLanguage();
}

juce::String& uiLanguageOverride()
{
    // Setting this affects the next tr() call, not texts already fetched. It is not normalised:
    // "de_DE" or "DE" would not match a row coded "de", and the texts would come out in English.
    static juce::String language;
    return language;
}

juce::String languageFromLocaleName (const juce::String& localeName)
{
    // Codeset and modifier go before the comparison, so that "C.UTF-8" is recognised as "C".
    auto name = localeName.trim().upToFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("@", false, false);
    if (name == "C" || name == "POSIX")
        return "en";

    const auto code = name.upToFirstOccurrenceOf ("-", false, false)
                          .upToFirstOccurrenceOf ("_", false, false)
                          .toLowerCase();
    return rowFor (code) != nullptr ? code : juce::String ("en");
}

juce::String languageFromEnvironment (const char* lcAll, const char* lcMessages, const char* lang)
{
    // The first value that is set decides, even if the table lacks its language: the result is
    // then "en" and the later variables are not consulted.
    for (const char* value : { lcAll, lcMessages, lang })
        if (value != nullptr && *value != 0)
            return languageFromLocaleName (juce::String::fromUTF8 (value));
    return "en";
}

juce::String fillPlaceholders (const juce::String& text, const std::vector<Placeholder>& placeholders)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8() + 16);

    for (int i = 0; i < text.length();)
    {
        if (text[i] == '{')
        {
            const int close = text.indexOfChar (i + 1, '}');
            if (close > i)
            {
                const auto name = text.substring (i + 1, close);
                const Placeholder* match = nullptr;
                // Runs on after a match, which is what makes the last entry of a name win.
                for (const auto& p : placeholders)
                    if (p.name == name)
                        match = &p;
                if (match != nullptr)
                {
                    out += match->value;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied when nothing matched, so the search resumes inside the
        // braces: in "{a{n}" the name "a{n" is unknown, yet "{n}" is still filled.
        out += text[i];
        ++i;
    }
    return out;
}

} // namespace keldaworks::appkit
