// The editor's menus as they are built, without a window: each menu is a juce::PopupMenu made from
// plain facts, read back item by item (ids, texts, enabled and ticked states); the input caption
// and menu through a seam of the test's own; and the sky's status line.
#include "editor/EditorMenus.h"
#include "editor/SkyStatus.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <map>

using namespace lumeral;
using keldaworks::appkit::InputPickerSeam;

namespace
{

// A plain copy of what a test reads from a menu entry, so a check can go on after the iterator has
// moved. The flags start false, and itemsOf fills them by position.
struct Item
{
    juce::String text;
    bool enabled = false, ticked = false, header = false, separator = false;
};

/** The menu's items in order; section headers and separators keep the id 0 they have. */
std::vector<std::pair<int, Item>> itemsOf (const juce::PopupMenu& menu)
{
    // A vector keeps the menu's own order and its entries with id 0. Tests that look at the last
    // entries or at the headers need both, which the map in byId can't give.
    std::vector<std::pair<int, Item>> items;
    // The iterator starts before the first entry, so next() must run before getItem(). Without its
    // recursive option it stays at the top level: entries of a submenu would not be listed.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& i = it.getItem();
        // The braces fill Item in the order of its fields. Four of them are neighbouring bools, so
        // a field moved in Item without moving it here would still compile and swap the flags.
        items.push_back ({ i.itemID, { i.text, i.isEnabled, i.isTicked, i.isSectionHeader, i.isSeparator } });
    }
    return items;
}

/** The items with a non-zero id, by id. */
std::map<int, Item> byId (const juce::PopupMenu& menu)
{
    // An id that occurs twice keeps only its last entry, and iteration runs by id, not by place in
    // the menu. Negative ids stay in, so disabled information lines can be looked up too. A test
    // that calls at() with an absent id fails on the exception.
    std::map<int, Item> found;
    for (const auto& [id, item] : itemsOf (menu))
        if (id != 0)
            found[id] = item;
    return found;
}

// Headers share the id 0 with separators, so they are told apart by their flag. They come back in
// menu order, which lets one comparison check texts, order and number together.
juce::StringArray headersOf (const juce::PopupMenu& menu)
{
    juce::StringArray headers;
    for (const auto& [id, item] : itemsOf (menu))
        if (item.header)
            headers.add (item.text);
    return headers;
}

// The middle dot between the parts of a footer or status line. It goes through fromUTF8 because
// juce::String's constructor from a plain char pointer is meant for ASCII.
const juce::String kDot = juce::String::fromUTF8 ("\xc2\xb7");

//==============================================================================
TEST (SetupMenu, TheWindowSizesAreEnabledByTheScreenSpaceAndTickedWithinThreePixels)
{
    struct Case
    {
        SizePair space;
        int editorHeight;
        bool enabled[5];
        int ticked; // index of the ticked size, -1 for none
    };
    // The sizes are multiples of 1360 x 765: 75 % is 574 high after rounding, 150 % is 1148, 200 %
    // is 2720 x 1530. A size is enabled when both sides fit, and equality is enough, as the last
    // row shows for 200 %. A height ticks a size when it is less than three pixels off: 767 - 765
    // = 2 ticks 100 %, 768 - 765 = 3 ticks nothing. One zero side, as in 3000 x 0, already counts
    // as no known space.
    const Case cases[] {
        { { 1800, 1000 }, 765, { true, true, true, false, false }, 1 },   // 125 % is 1700 x 956
        { { 1700, 956 }, 956, { true, true, true, false, false }, 2 },    // fits exactly
        { { 1699, 956 }, 767, { true, true, false, false, false }, 1 },   // one pixel short; 767 is within 2
        { { 500, 300 }, 768, { true, false, false, false, false }, -1 },  // 75 % always; 768 is 3 off
        { { 0, 0 }, 574, { true, true, true, true, true }, 0 },           // no space known: all
        { { 3000, 0 }, 1530, { true, true, true, true, true }, 4 },
        { { 2720, 1530 }, 1148, { true, true, true, true, true }, 3 },
    };
    for (const auto& c : cases)
    {
        SetupFacts facts;
        facts.screenSpace = c.space;
        facts.editorHeight = c.editorHeight;
        const auto items = byId (setupMenu (facts));
        const char* texts[] { "75 %", "100 %", "125 %", "150 %", "200 %" };
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (juce::String (c.space.first) + " x " + juce::String (c.space.second) + ", height "
                          + juce::String (c.editorHeight) + ", item " + texts[i]);
            // The ids run from 40 in the order of the texts. The assertion comes before at(), so a
            // missing size is reported with the trace above instead of ending in an exception.
            ASSERT_EQ (items.count (40 + i), 1u);
            const auto& item = items.at (40 + i);
            EXPECT_EQ (item.text, texts[i]);
            EXPECT_EQ (item.enabled, c.enabled[i]);
            // With ticked at -1 no index matches, so the same line also demands that none of the
            // five is ticked.
            EXPECT_EQ (item.ticked, i == c.ticked);
        }
    }
    // The way back from a chosen id to a scale, checked at both ends of the range and one step
    // outside it. 0.75 and 2.0 are exact in binary, so plain equality holds.
    EXPECT_EQ (scaleOfSizeItem (40), 0.75);
    EXPECT_EQ (scaleOfSizeItem (44), 2.0);
    EXPECT_FALSE (scaleOfSizeItem (39).has_value());
    EXPECT_FALSE (scaleOfSizeItem (45).has_value());
}

TEST (SetupMenu, TheSkyItemsFollowTheModeAndAForcedPictureSkyDisablesThem)
{
    // What the setup menu is told about the sky, and what it must then show. The texts of the auto
    // and live items don't vary, so only the pictures item has its text here.
    struct Case
    {
        bool forced;
        int mode;
        const char* reason;
        bool enabled;         // the three sky items
        bool ticks[3];        // auto, live, pictures
        bool fallbackLine;    // and "Try the live sky again"
        const char* picturesText;
    };
    // The fall-back line needs three things at once: a reason, a sky that is not forced, and a
    // mode other than pictures. Row four has the reason but mode 2, so no line; row five has it
    // but is forced. When forced, the stored mode no longer counts: mode 1 in the last row still
    // ticks pictures.
    const Case cases[] {
        { false, 0, "", true, { true, false, false }, false, "Sky: pictures (no GL)" },
        { false, 0, "a software renderer: llvmpipe", true, { true, false, false }, true, "Sky: pictures (no GL)" },
        { false, 1, "a shader did not build", true, { false, true, false }, true, "Sky: pictures (no GL)" },
        { false, 2, "a software renderer: llvmpipe", true, { false, false, true }, false, "Sky: pictures (no GL)" },
        { true, 0, "a software renderer: llvmpipe", false, { false, false, true }, false,
          "Sky: pictures (no GL), forced by LUMERAL_SKY" },
        { true, 1, "", false, { false, false, true }, false, "Sky: pictures (no GL), forced by LUMERAL_SKY" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("forced ") + (c.forced ? "yes" : "no") + ", mode " + juce::String (c.mode) + ", reason \""
                      + c.reason + "\"");
        SetupFacts facts;
        facts.skyForced = c.forced;
        facts.skyMode = c.mode;
        facts.fallbackReason = c.reason;
        const auto items = byId (setupMenu (facts));
        EXPECT_EQ (items.at (16).text, "Sky: auto (live where GL works)");
        EXPECT_EQ (items.at (14).text, "Sky: live (GL)");
        EXPECT_EQ (items.at (15).text, c.picturesText);
        // Ids in the order of the ticks column: auto, live, pictures. They don't follow the mode
        // numbers, as mode 0 is item 16, so the mapping must not be computed from the id.
        const int ids[] { 16, 14, 15 };
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (items.at (ids[i]).enabled, c.enabled) << ids[i];
            EXPECT_EQ (items.at (ids[i]).ticked, c.ticks[i]) << ids[i];
        }
        // The explanation and the retry item appear and vanish together. Their absence is checked
        // as well, so count() is used rather than at().
        EXPECT_EQ (items.count (-2), c.fallbackLine ? 1u : 0u);
        EXPECT_EQ (items.count (17), c.fallbackLine ? 1u : 0u);
        if (c.fallbackLine)
        {
            EXPECT_EQ (items.at (-2).text, juce::String ("GL fell back on this machine: ") + c.reason);
            // The line only informs, so it is disabled and has a negative id; the retry item below
            // it is the one that can be chosen.
            EXPECT_FALSE (items.at (-2).enabled);
            EXPECT_EQ (items.at (17).text, "Try the live sky again");
            EXPECT_TRUE (items.at (17).enabled);
        }
    }
    // The reverse of the ids above. Item 17 is an action rather than a mode, so it must give no
    // value, or a retry would be taken for a choice of sky.
    EXPECT_EQ (skyModeOfItem (14), 1);
    EXPECT_EQ (skyModeOfItem (15), 2);
    EXPECT_EQ (skyModeOfItem (16), 0);
    EXPECT_FALSE (skyModeOfItem (17).has_value());
}

TEST (SetupMenu, TheViewFlagsAreTickedAndTheFooterClosesTheMenuDisabled)
{
    SetupFacts facts;
    // The middle flag differs from its neighbours, so a tick taken from the flag next to it would
    // fail.
    facts.showVoiceB = true;
    facts.showBloom = false;
    facts.showDuck = true;
    facts.footer = setupFooter ("lumeral-dsp", "1a2b3c4");
    const auto menu = setupMenu (facts);
    const auto items = byId (menu);
    EXPECT_EQ (items.at (11).text, "Show VOICE B (off: no voice B in the sound)");
    EXPECT_EQ (items.at (12).text, "Show BLOOM (off: the loop's delay as before)");
    EXPECT_EQ (items.at (13).text, "Show DUCK (off: no ducking)");
    EXPECT_TRUE (items.at (11).ticked);
    EXPECT_FALSE (items.at (12).ticked);
    EXPECT_TRUE (items.at (13).ticked);
    for (int id : { 11, 12, 13 })
        EXPECT_TRUE (items.at (id).enabled);

    EXPECT_EQ (headersOf (menu), juce::StringArray ({ "Setup (this instance, kept with the session)", "Sky (this machine)", "Window size" }));
    // Position matters from here on, and so does the separator with its id 0, so the full list is
    // read and not the map.
    const auto all = itemsOf (menu);
    ASSERT_FALSE (all.empty());
    EXPECT_EQ (all.back().first, -1);
    EXPECT_FALSE (all.back().second.enabled);
    // The version is spelled out in this text and in the one at the end of the test; both must
    // change together with the version that setupFooter prints.
    EXPECT_EQ (all.back().second.text, "Lumeral v0.1.5  " + kDot + "  lumeral-dsp 1a2b3c4");
    EXPECT_TRUE (all[all.size() - 2].second.separator);
    // A build without a stamp ends on the label.
    EXPECT_EQ (setupFooter ("lumeral-dsp", ""), "Lumeral v0.1.5  " + kDot + "  lumeral-dsp");
}

//==============================================================================
TEST (PresetAndRegisterMenus, EachRegisterCopiesToTheOthersAndThePresetMenuTicksTheLoadedOne)
{
    // A copy item's id is the target register's index plus one, so B, index 1, is always id 2
    // whichever register the menu belongs to. The source's own id is left out: the menu of B has
    // 1, 3 and 4.
    struct Case
    {
        int registerIndex;
        const char* header;
        std::map<int, const char*> copies;
    };
    const Case cases[] {
        { 0, "Register A", { { 2, "Copy to B" }, { 3, "Copy to C" }, { 4, "Copy to D" } } },
        { 1, "Register B", { { 1, "Copy to A" }, { 3, "Copy to C" }, { 4, "Copy to D" } } },
        { 3, "Register D", { { 1, "Copy to A" }, { 2, "Copy to B" }, { 3, "Copy to C" } } },
    };
    for (const auto& c : cases)
    {
        const auto menu = registerMenu (c.registerIndex, 4);
        EXPECT_EQ (headersOf (menu), juce::StringArray (c.header));
        const auto items = byId (menu);
        // The loop below only looks for the expected ids; this comparison of sizes is what catches
        // an additional one, such as a register offering a copy to itself.
        ASSERT_EQ (items.size(), c.copies.size()) << c.header;
        for (const auto& [id, text] : c.copies)
        {
            ASSERT_EQ (items.count (id), 1u) << c.header << " id " << id;
            EXPECT_EQ (items.at (id).text, text);
            EXPECT_TRUE (items.at (id).enabled);
            EXPECT_FALSE (items.at (id).ticked);
        }
    }

    // No preset loaded, the first one, and one further on. With -1 the comparison in the loop is
    // false for each index, so nothing may be ticked.
    for (int loaded : { -1, 0, 2 })
    {
        const auto menu = presetMenu (loaded, kFactoryPresetCount);
        EXPECT_EQ (headersOf (menu), juce::StringArray ("Factory"));
        const auto items = byId (menu);
        ASSERT_EQ ((int) items.size(), kFactoryPresetCount);
        for (int i = 0; i < kFactoryPresetCount; ++i)
        {
            // Ids start at one because a juce::PopupMenu reports 0 when it is dismissed without a
            // choice; preset 0 is therefore item 1.
            EXPECT_EQ (items.at (i + 1).text, factoryPresetName (i));
            EXPECT_TRUE (items.at (i + 1).enabled);
            EXPECT_EQ (items.at (i + 1).ticked, i == loaded) << "preset " << i << " with " << loaded << " loaded";
        }
    }
}

TEST (LoopMenu, EveryLoopFileByItsNameWithTheLoadedOneTicked)
{
    // The files need not exist: juce::File only holds the path here. The names are deliberately
    // not in alphabetical order, and the ids 100, 101, 102 follow the array, so an id minus 100 is
    // the index into it.
    const juce::Array<juce::File> loops { juce::File ("/loops/samples/Lumeral/Clean strum.wav"),
                                          juce::File ("/loops/samples/Lumeral/arpeggio.flac"),
                                          juce::File ("/loops/keldaworks/Lumeral/pad 10.aiff") };
    // The loaded loop is given by its name without the extension, the same form as the item texts.
    const auto menu = loopMenu (loops, "arpeggio");
    EXPECT_EQ (headersOf (menu), juce::StringArray ("A loop in place of the input"));
    const auto items = byId (menu);
    ASSERT_EQ (items.size(), 3u);
    EXPECT_EQ (items.at (100).text, "Clean strum");
    EXPECT_EQ (items.at (101).text, "arpeggio");
    EXPECT_EQ (items.at (102).text, "pad 10");
    EXPECT_FALSE (items.at (100).ticked);
    EXPECT_TRUE (items.at (101).ticked);
    EXPECT_FALSE (items.at (102).ticked);

    // Without loops no item with an id is left, and with loops but no loaded name none is ticked.
    EXPECT_TRUE (byId (loopMenu ({}, {})).empty());
    for (const auto& [id, item] : byId (loopMenu (loops, {})))
        EXPECT_FALSE (item.ticked) << id;
}

//==============================================================================
/** A picker seam of the test's own: it adds one item of its own where the list would be. */
struct FakeSeam : InputPickerSeam
{
    void start (keldaworks::appkit::InputListStyle) override { ++starts; }
    bool hasPicker() const override { return picker; }
    int numInputs() const override { return inputs; }
    Pick published() const override { return pick; }
    void addTo (juce::PopupMenu& menu, bool upperCase) override
    {
        // The id lies far above those the editor's own menus use in these tests, so finding it
        // proves that addTo was called.
        menu.addItem (0x7f000000, "the list", true, false);
        upperCaseAsked = upperCase;
    }

    bool picker = true;
    int inputs = 4;
    Pick pick;
    int starts = 0;
    // Starts as true, the opposite of what the test expects, so the check can pass only if addTo
    // ran and was given false.
    bool upperCaseAsked = true;
};

TEST (InputMenu, TheListUnderItsHeaderOnlyWhileThePickerSeesAnInput)
{
    const juce::String none ("No audio interface is open: choose one in Options, Audio/MIDI Settings");
    FakeSeam seam;
    // Two separate reasons for no list: no picker although four inputs are reported, and a picker
    // that sees none.
    for (const auto& [picker, inputs] : std::vector<std::pair<bool, int>> { { false, 4 }, { true, 0 } })
    {
        seam.picker = picker;
        seam.inputs = inputs;
        const auto items = itemsOf (inputMenu (&seam));
        // itemsOf also counts headers and separators, so a size of one means the notice stands
        // alone, without the input header.
        ASSERT_EQ (items.size(), 1u);
        EXPECT_EQ (items[0].first, -1);
        EXPECT_EQ (items[0].second.text, none);
        EXPECT_FALSE (items[0].second.enabled);
    }
    EXPECT_EQ (itemsOf (inputMenu (nullptr)).size(), 1u);

    // The loop above left the seam with no inputs, so both values are set again before the list is
    // expected.
    seam.picker = true;
    seam.inputs = 2;
    const auto menu = inputMenu (&seam);
    EXPECT_EQ (headersOf (menu), juce::StringArray ("Input (kept for each interface on this machine)"));
    EXPECT_EQ (byId (menu).count (0x7f000000), 1u);
    EXPECT_FALSE (seam.upperCaseAsked) << "the editor's hints are not in capitals";
}

TEST (InputMenu, TheCaptionNamesThePickedInputsFromOne)
{
    using Shape = InputPickerSeam::PickShape;
    struct Case
    {
        InputPickerSeam::Pick pick;
        const char* caption;
    };
    // Inputs count from zero in a pick and from one in the caption: 11 becomes IN 12. A single
    // pick ignores its second number, as the 5 in the first row shows. Summed inputs are joined by
    // a plus, a pair by a comma, and a pair of the same input still names it twice.
    const Case cases[] {
        { { Shape::single, 0, 5 }, "IN 1" },
        { { Shape::single, 11, 0 }, "IN 12" },
        { { Shape::summed, 0, 1 }, "IN 1 + IN 2" },
        { { Shape::pair, 2, 3 }, "IN 3, IN 4" },
        { { Shape::pair, 63, 63 }, "IN 64, IN 64" },
    };
    FakeSeam seam;
    for (const auto& c : cases)
    {
        // Checked twice: the wording by itself, then the path on which the seam's published pick
        // reaches the caption.
        EXPECT_EQ (pickCaption (c.pick), c.caption);
        seam.pick = c.pick;
        EXPECT_EQ (inputCaptionFor (&seam), c.caption);
    }

    const auto dash = juce::String::fromUTF8 ("IN \xe2\x80\x93");
    EXPECT_EQ (inputCaptionFor (nullptr), dash);
    // The seam still publishes the last pick of the table, so the dash must come from the missing
    // input and not from an empty pick. Next the inputs return and only the picker is gone.
    seam.inputs = 0;
    EXPECT_EQ (inputCaptionFor (&seam), dash) << "no input seen";
    seam.inputs = 2;
    seam.picker = false;
    EXPECT_EQ (inputCaptionFor (&seam), dash) << "no picker";
}

//==============================================================================
TEST (SkyStatus, TheLineAndTipOfEachSky)
{
    const juce::String dot = "  " + kDot + "  ";
    struct Case
    {
        const char* what;
        SkyStatusFacts facts;
        juce::String status, tip;
    };
    // Sets each field by name, so the rows can stay short. A negative GPU or CPU time stands for
    // no measurement and is shown as a dash.
    auto facts = [] (SkyKind kind, int frames, double now, double lastTime, int lastFrames, float gpu, float cpu,
                     const char* refusal, const char* reason) {
        SkyStatusFacts f;
        f.kind = kind;
        f.frames = frames;
        f.now = now;
        f.lastTime = lastTime;
        f.lastFrames = lastFrames;
        f.gpuMs = gpu;
        f.composeMs = cpu;
        f.refusal = refusal;
        f.fallbackReason = reason;
        return f;
    };
    const juce::String chosenTip = "The sky without GL: pictures the GL sky rendered ahead of time (Setup: Sky)";
    // The rate is the frames since the last reading over the milliseconds between: (115 - 100) /
    // 0.5 s = 30 fps, and 3 / 0.5 s = 6 fps. A last time of 0 is no base, and an equal time would
    // divide by zero; both give 0 fps. Times are rounded to one decimal, 3.46 to 3.5. The still
    // shows neither rate nor time, and its tip gives the refusal even when a fall-back reason is
    // set.
    const Case cases[] {
        { "live, half a second after the last", facts (SkyKind::live, 115, 2500.0, 2000.0, 100, 3.46f, -1.0f, "", ""),
          "30 fps" + dot + "GPU 3.5 ms", "" },
        { "live, no GPU time yet", facts (SkyKind::live, 3, 2500.0, 2000.0, 0, -1.0f, -1.0f, "", ""), "6 fps" + dot + "GPU -", "" },
        { "just rebuilt: no base", facts (SkyKind::live, 40, 2500.0, 0.0, 0, 2.0f, -1.0f, "", ""), "0 fps" + dot + "GPU 2.0 ms", "" },
        { "no time passed", facts (SkyKind::live, 40, 2500.0, 2500.0, 10, 2.0f, -1.0f, "", ""), "0 fps" + dot + "GPU 2.0 ms", "" },
        { "pictures chosen", facts (SkyKind::pictures, 45, 3000.0, 2500.0, 30, -1.0f, 1.24f, "", ""),
          "30 fps" + dot + "pictures" + dot + "CPU 1.2 ms", chosenTip },
        { "pictures, nothing composed yet", facts (SkyKind::pictures, 0, 3000.0, 2500.0, 0, -1.0f, -1.0f, "", ""),
          "0 fps" + dot + "pictures" + dot + "CPU -", chosenTip },
        { "pictures after a fall-back", facts (SkyKind::pictures, 60, 3000.0, 2500.0, 45, -1.0f, 2.0f, "", "a software renderer: llvmpipe"),
          "30 fps" + dot + "pictures" + dot + "CPU 2.0 ms" + dot + "GL fell back",
          "The sky without GL, as GL fell back on this machine: a software renderer: llvmpipe (Setup: Try the live sky again)" },
        { "the still", facts (SkyKind::still, 0, 3000.0, 2500.0, 0, -1.0f, -1.0f, "the pictures could not be read", "x"),
          "still", "The picture is the still: the pictures could not be read" },
    };
    for (const auto& c : cases)
    {
        // Status and tip come from one call on the same facts, so both are checked for each row;
        // the row's name tells which one failed.
        const auto text = skyStatusText (c.facts);
        EXPECT_EQ (text.status, c.status) << c.what;
        EXPECT_EQ (text.tip, c.tip) << c.what;
    }
}

} // namespace
