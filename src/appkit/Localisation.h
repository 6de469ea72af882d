#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The kit's texts in the user's language: `tr` looks an English text up in the compiled-in
    translations (appkit/Translations.h) for the interface language, and `fillPlaceholders` puts
    the values into a text's {name} placeholders afterwards, wherever the translator moved them.
    Message thread. */
namespace keldaworks::appkit
{

/** The text for the interface language, or `englishUtf8` itself when there is no translation
    (null counts as empty). Matching is exact: same bytes, same length. */
juce::String tr (const char* englishUtf8);

/** The interface language: the override when it is not empty, else the system's language. */
juce::String uiLanguage();

/** The process-wide override of the interface language, empty by default. */
juce::String& uiLanguageOverride();

/** The table's code for a locale name such as "de_DE.UTF-8@euro", "pt_BR" or "de-AT": without
    its ".codeset" and "@modifier", cut at the first "-" and then the first "_", in lower case;
    "en" for "C", "POSIX", an empty name and a language the table does not have. */
juce::String languageFromLocaleName (const juce::String& localeName);

/** The language the environment asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set
    and not empty, as `languageFromLocaleName` reads it. The system language is this, read once
    from the process environment. (JUCE's SystemStats::getDisplayLanguage is not used: on Linux it
    gives English names such as "German-Germany" rather than codes, and it sets the process
    locale as a side effect, which changes how numbers are formatted everywhere.) */
juce::String languageFromEnvironment (const char* lcAll, const char* lcMessages, const char* lang);

/** One value for a text's {name} placeholder. */
struct Placeholder
{
    juce::String name;   // without the braces
    juce::String value;
};

/** `text` with each {name} whose name is in `placeholders` replaced by its value (the last entry
    of that name wins). Unknown names and a "{" without a closing "}" stay as they are; values are
    not searched again, so braces inside a value stay too. */
juce::String fillPlaceholders (const juce::String& text, const std::vector<Placeholder>& placeholders);

} // namespace keldaworks::appkit
