// The translation table as a whole, the language the environment asks for, `tr` and the filling
// of placeholders.

#include "appkit/Localisation.h"
#include "appkit/Translations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
using namespace keldaworks::appkit;
namespace tt = keldaworks::appkit::translations;

// The kit's English texts, exactly as its panels write them (the fifth is the kit's own wording).
const char* const kKeys[] = {
    "{product} {version} ({format}). Click for updates",
    "Check for updates",
    "Automatically, once a day",
    "Asks GitHub for the latest release. Nothing is sent to us.",
    "The request goes to GitHub, which sees your IP address and this product's name and version. Nothing reaches us, and the versions are compared here on your machine.",
    "Asks {site} for the latest release.",
    "The request goes to {site}, the maker's site, which sees your IP address and this product's name and version. Nothing else is sent, and the versions are compared here on your machine.",
    "Like the app?",
    "Close",
    "Copy build stamp",
    "copied",
    "Checking for updates",
    "Could not check (offline?)",
    "Up to date",
    "Update available: v{version}, download",
    "Latest release: v{version}, download",
    "Download",
};

// Each {name} of a text, with how often it appears.
std::map<juce::String, int> placeholdersOf (const juce::String& text)
{
    std::map<juce::String, int> names;
    // The search goes on just after each opening brace, not after the closing one, so a brace
    // inside an open pair is looked at too: "{ {version}" gives both " {version" and "version".
    for (int open = text.indexOfChar ('{'); open >= 0; open = text.indexOfChar (open + 1, '{'))
    {
        // indexOfChar gives -1 when no closing brace follows, which fails the comparison, so an
        // unclosed name is not counted.
        const int close = text.indexOfChar (open + 1, '}');
        if (close > open)
            ++names[text.substring (open + 1, close)];
    }
    return names;
}

TEST (Translations, EveryLanguageHasEveryKeyInOrderWithItsPlaceholders)
{
    // The order matters: row r of the table is compared with code r, and English must come first.
    const char* const codes[] = { "en", "de", "uk", "ru", "cs", "es", "fr", "it", "pl", "pt", "ro", "tr" };
    // Both counts are asserted before the loops, which index codes and kKeys by the table's own
    // sizes and would otherwise read past their ends.
    ASSERT_EQ (tt::rowCount(), (int) std::size (codes));
    ASSERT_EQ (tt::keyCount, (int) std::size (kKeys));

    for (int r = 0; r < tt::rowCount(); ++r)
    {
        const auto& row = tt::rows()[r];
        SCOPED_TRACE (row.code);
        EXPECT_STREQ (row.code, codes[r]);
        // The length is stored beside the code, so a changed code needs its length changed with
        // it.
        EXPECT_EQ (row.codeLength, (int) std::strlen (row.code));
        if (r == 0)
        {
            // The English row has no pairs, because its texts are the keys themselves; the checks
            // below are for the other languages.
            EXPECT_EQ (row.pairCount, 0) << "English needs no pairs";
            continue;
        }
        ASSERT_EQ (row.pairCount, tt::keyCount);
        for (int k = 0; k < row.pairCount; ++k)
        {
            const auto& pair = row.pairs[k];
            SCOPED_TRACE (kKeys[k]);
            // Pairs stand in the order of kKeys, so a key added to the kit has to go in at the
            // same position in every language and in this list.
            EXPECT_STREQ (pair.english, kKeys[k]);
            ASSERT_NE (pair.translated, nullptr);
            // The bytes are checked before fromUTF8 decodes them, as that call expects valid
            // UTF-8. The added 1 takes in the terminating zero.
            ASSERT_TRUE (juce::CharPointer_UTF8::isValidString (pair.translated, (int) std::strlen (pair.translated) + 1));
            const auto text = juce::String::fromUTF8 (pair.translated);
            EXPECT_TRUE (text.trim().isNotEmpty());
            // A translation that happens to equal the English text fails too, even if it is the
            // right word in that language.
            EXPECT_NE (text, juce::String (kKeys[k])) << "left in English";
            // Names and their counts must match, but not their order, so a translation may move
            // {version} in front of {product}. A renamed, dropped or doubled placeholder fails.
            EXPECT_EQ (placeholdersOf (text), placeholdersOf (kKeys[k]));
        }
    }
}

// Sets the interface language for one test and puts the old one back.
class InLanguage : public ::testing::Test
{
protected:
    // GoogleTest runs this after a failed assertion as well, so the process-wide override does not
    // leak into the next test.
    void TearDown() override { uiLanguageOverride() = saved; }
    // Assigns through the reference that uiLanguageOverride() returns, so the change holds for the
    // whole process until TearDown.
    void use (const char* code) { uiLanguageOverride() = code; }

private:
    // Initialised when the fixture is built, before the test body can call use(). GoogleTest
    // builds a new fixture for each test, so each one saves the value it found.
    juce::String saved = uiLanguageOverride();
};

TEST_F (InLanguage, TrGivesTheTranslationOfTheInterfaceLanguage)
{
    struct Case { const char* language; const char* key; const char* expected; };
    // The French text has a no-break space (U+00A0) before its question mark; an ordinary space
    // would not compare equal.
    const Case cases[] = {
        { "de", "Check for updates", "Nach Updates suchen" },
        { "de", "Update available: v{version}, download", "Update verfügbar: v{version}, herunterladen" },
        { "de", "Could not check (offline?)", "Prüfung fehlgeschlagen (offline?)" },
        { "uk", "Check for updates", "Перевірити оновлення" },
        { "fr", "Like the app?", "Vous aimez l’application\u00a0?" },
        { "en", "Check for updates", "Check for updates" },
        // A language the table does not have falls back to the English text.
        { "zh", "Check for updates", "Check for updates" },
        // Keys match exactly: other capitals or an extra space are not translated.
        { "de", "check for updates", "check for updates" },
        { "de", "Check for updates ", "Check for updates " },
        { "de", "A text the kit never asks for", "A text the kit never asks for" },
    };
    for (const auto& c : cases)
    {
        // The language has to be set before tr is called, since tr takes it from the override in
        // force at that moment.
        use (c.language);
        EXPECT_EQ (tr (c.key), juce::String::fromUTF8 (c.expected)) << c.language << ": " << c.key;
    }
    // A null key gives an empty string, whatever language the last case left set.
    EXPECT_EQ (tr (nullptr), juce::String());
}

TEST_F (InLanguage, TheOverrideWinsOverTheSystemLanguageOnlyWhenSet)
{
    // An empty override counts as not set, so the environment decides.
    use ("");
    // The expected code is worked out from the same variables at run time, so the test does not
    // depend on the locale it is run under.
    const auto system = languageFromEnvironment (std::getenv ("LC_ALL"), std::getenv ("LC_MESSAGES"), std::getenv ("LANG"));
    EXPECT_EQ (uiLanguage(), system);
    use ("ro");
    EXPECT_EQ (uiLanguage(), "ro");
    EXPECT_EQ (tr ("Close"), juce::String::fromUTF8 ("Închideți"));
}

TEST (Language, LocaleNamesGiveTheTablesCodes)
{
    // The language is what stands before the first "-", "_", "." or "@", with outer spaces dropped
    // and capitals lowered: "  ru_RU.UTF-8 " gives "ru" and "DE_de" gives "de". A language without
    // a row in the table, such as "zh" or "sr", gives "en", as do "C", "POSIX" and an empty name.
    const std::pair<const char*, const char*> cases[] = {
        { "de-AT", "de" },
        { "pt_BR", "pt" },
        { "zh-Hans", "en" },
        { "en-GB", "en" },
        { "uk-UA", "uk" },
        { "de_DE.UTF-8@euro", "de" },
        { "", "en" },
        { "C", "en" },
        { "POSIX", "en" },
        { "C.UTF-8", "en" },
        { "fr_CA.ISO8859-1", "fr" },
        { "  ru_RU.UTF-8 ", "ru" },
        { "DE_de", "de" },
        { "sr_RS@latin", "en" },
        { "tr_TR.UTF-8", "tr" },
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ (languageFromLocaleName (locale), code) << '"' << locale << '"';
}

TEST (Language, TheFirstOfLcAllLcMessagesAndLangThatIsSetCounts)
{
    // A null pointer stands for a variable that is not set, as std::getenv returns it.
    struct Case { const char* lcAll; const char* lcMessages; const char* lang; const char* code; };
    // An empty variable is passed over like an unset one. "C" is a set value and ends the search:
    // with LC_ALL at "C" the result is "en", although LC_MESSAGES asks for French.
    const Case cases[] = {
        { "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "de" },
        { nullptr, "fr_FR.UTF-8", "it_IT.UTF-8", "fr" },
        { "", "fr_FR.UTF-8", "it_IT.UTF-8", "fr" },
        { nullptr, nullptr, "it_IT.UTF-8", "it" },
        { "", "", "", "en" },
        { nullptr, nullptr, nullptr, "en" },
        { "C", "fr_FR.UTF-8", "de_DE.UTF-8", "en" },
        { nullptr, "cs_CZ", "C", "cs" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (languageFromEnvironment (c.lcAll, c.lcMessages, c.lang), c.code)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcMessages ? c.lcMessages : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
}

TEST (Placeholders, NamesAreFilledOnceFromLeftToRight)
{
    // The values are a list of pairs and not a map, so that a case can give the same name twice.
    struct Case { const char* text; std::vector<std::pair<const char*, const char*>> values; const char* expected; };
    // Text put in is not searched again: a product named "{version}" stays as it is while the real
    // {version} becomes 2. Unknown names and unclosed braces are left untouched, names are
    // case-sensitive, and of two values for one name the last counts. In "{ {version}" the inner
    // brace starts the name, which gives "{ 1".
    const Case cases[] = {
        { "{product} {version} ({format})", { { "product", "Lumeral" }, { "version", "v0.1.5" }, { "format", "Standalone" } },
          "Lumeral v0.1.5 (Standalone)" },
        { "Asks {site} about {thing}.", { { "site", "updates.example.com" } }, "Asks updates.example.com about {thing}." },
        { "v{version", { { "version", "1" } }, "v{version" },
        { "{ {version}", { { "version", "1" } }, "{ 1" },
        { "}{version}{", { { "version", "1" } }, "}1{" },
        { "{product} {version}", { { "product", "{version}" }, { "version", "2" } }, "{version} 2" },
        { "{a}", { { "a", "first" }, { "a", "last" } }, "last" },
        { "{A}", { { "a", "x" } }, "{A}" },
        { "Prüfung {version} für {product}", { { "version", "ß" }, { "product", "Перевірка" } }, "Prüfung ß für Перевірка" },
        { "", { { "a", "x" } }, "" },
    };
    for (const auto& c : cases)
    {
        // Filled in the order of the case, which the rule for repeated names depends on.
        std::vector<Placeholder> values;
        for (const auto& [name, value] : c.values)
            values.push_back ({ juce::String::fromUTF8 (name), juce::String::fromUTF8 (value) });
        EXPECT_EQ (fillPlaceholders (juce::String::fromUTF8 (c.text), values), juce::String::fromUTF8 (c.expected)) << c.text;
    }
}

} // namespace
