// The four factory presets: what each sets and shows, the undo step a load makes, and the
// edited mark.
#include "StateTestSupport.h"

#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace statetest;

namespace
{
// The tolerance is relative above 1 and absolute below it, scaled by `b`, so the expected value
// goes second. Against 8890 a difference of about 0.089 passes, against 0.6 just 0.00001.
bool nearlyEqual (float a, float b)
{
    return std::abs (a - b) <= 1e-5f * std::max (1.0f, std::abs (b));
}

/** A processor whose live state differs from every preset. */
void editAwayFromPresets (Workspace& w)
{
    // The presets hold 0, 35, 0 and 0 for these four, so a load that skipped one of them would
    // leave a wrong value behind.
    drag (w, "interval", 2.0f);
    drag (w, "mix", 80.0f);
    drag (w, "predelay", 30.0f);
    drag (w, "freeze", 1.0f);
}
} // namespace

TEST (FactoryPresets, EachPresetSetsItsValuesAndShowsWhatItUses)
{
    // `values` is matched to `lumeral::params::kIds` by position alone, so a new or moved id needs
    // the same change in all four rows.
    struct Case
    {
        int index;
        const char* name;
        // amount, interval, decay, tone, mix, output, predelay, bloom, density, mod, lowcut,
        // voiceb, voiceblevel, duck, freeze
        std::array<float, 15> values;
        bool showsVoiceB, turnsProOn;
    };
    const Case cases[] = {
        { 0, "Default", { 0.6f, 0, 4, 8890, 35, 0, 0, 0, 100, 100, 200, 0, -6, 0, 0 }, false, false },
        { 1, "Octave cloud", { 0.8f, 0, 8, 8890, 35, 0, 0, 0, 100, 100, 200, 0, -6, 0, 0 }, false, false },
        { 2, "Fifth and octave", { 0.6f, 0, 4, 8890, 35, 0, 0, 0, 100, 100, 200, 3, -9, 0, 0 }, true, true },
        { 3, "Under the cloud", { 0.6f, 0, 4, 8890, 35, 0, 0, 0, 100, 100, 200, 1, -6, 0, 0 }, true, true },
    };

    for (const auto& c : cases)
    {
        // Starting with the flags off shows that a load switches on what it needs. With that start
        // alone, a load that simply assigned both flags would pass too, so the second start has
        // them on.
        for (bool flagsOnBefore : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (flagsOnBefore ? ", flags on before" : ", flags off before"));
            LumeralProcessor p;
            auto& w = p.getWorkspace();
            editAwayFromPresets (w);
            w.setViewFlag (w.showVoiceB, flagsOnBefore);
            w.setViewFlag (w.pro, flagsOnBefore);
            const auto before = describe (p);

            w.loadFactoryPreset (c.index);
            for (size_t i = 0; i < c.values.size(); ++i)
                EXPECT_TRUE (nearlyEqual (plain (p, lumeral::params::kIds[i]), c.values[i]))
                    << lumeral::params::kIds[i] << " = " << plain (p, lumeral::params::kIds[i]);
            // A preset switches on what it uses and never switches anything off.
            EXPECT_EQ (w.showVoiceB.load(), flagsOnBefore || c.showsVoiceB);
            EXPECT_EQ (w.pro.load(), flagsOnBefore || c.turnsProOn);
            EXPECT_EQ (w.presetIndex(), c.index);
            EXPECT_EQ (w.presetName(), c.name);
            EXPECT_FALSE (w.presetEdited());
            EXPECT_EQ (w.compareHistory().undoLabel(), juce::String ("Preset ") + c.name);

            // Read after the load, because undo is expected to keep these and not the flags from
            // before. Preset 2 started with both off leaves both true, and they stay true after
            // the undo.
            const bool voiceBAfter = w.showVoiceB.load(), proAfter = w.pro.load();
            ASSERT_TRUE (w.undo());
            EXPECT_NEAR (plain (p, "mix"), 80.0f, 1e-4f) << "undo brings every value back";
            EXPECT_EQ (plain (p, "freeze"), 1.0f);
            EXPECT_EQ (w.showVoiceB.load(), voiceBAfter) << "but leaves the flags as the preset set them";
            EXPECT_EQ (w.pro.load(), proAfter);
            // The whole description is compared just for the presets that turn no flag on. For the
            // other two, undo can leave a flag on that was off when `before` was taken.
            if (! c.showsVoiceB && ! c.turnsProOn)
            {
                EXPECT_EQ (describe (p), before);
            }
        }
    }
}

TEST (FactoryPresets, LoadingThePresetThatIsLiveAddsNoStep)
{
    for (int index = 0; index < lumeral::kFactoryPresetCount; ++index)
    {
        SCOPED_TRACE (lumeral::factoryPresetName (index));
        LumeralProcessor p;
        auto& w = p.getWorkspace();
        // Moving mix off 35, the value all four presets share, makes the first load a real change
        // for Default too and gives the undo below something to return to.
        drag (w, "mix", 80.0f);
        w.loadFactoryPreset (index);
        const int changes = w.changeCount.load();
        w.loadFactoryPreset (index);
        EXPECT_EQ (w.changeCount.load(), changes);

        // A step added by the second load would make this undo stop at the preset, where mix is 35
        // and not 80.
        ASSERT_TRUE (w.undo());
        EXPECT_NEAR (plain (p, "mix"), 80.0f, 1e-4f) << "one undo goes back past both loads";
    }
}

TEST (FactoryPresets, TheEditedMarkComparesValueTexts)
{
    struct Case
    {
        int preset; // -1: none loaded, the state carries no preset
        const char* id;
        // In plain units for the parameters, but handed to the host call as a normalised value for
        // bypass.
        float value;
        bool edited;
    };
    // Several rows sit on either side of a change in the shown text: preset 1 sets decay to 8, and
    // 8.04 still reads the same while 8.1 does not. With no preset loaded, the comparison is with
    // the Default value, 0.6 for amount.
    const Case cases[] = {
        { 2, "mix", 35.3f, false },  // still shows 35 %
        { 2, "mix", 36.0f, true },
        { 2, "voiceblevel", -9.02f, false },
        { 2, "voiceblevel", -9.1f, true },
        { 2, "voiceb", 4.0f, true },
        { 2, "freeze", 1.0f, false }, // freeze is a performance latch, not an edit
        { 2, "bypass", 1.0f, false },
        { 1, "decay", 8.04f, false },
        { 1, "decay", 8.1f, true },
        { -1, "amount", 0.6f, false },
        { -1, "amount", 0.7f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value) + " after preset " + juce::String (c.preset));
        LumeralProcessor p;
        auto& w = p.getWorkspace();
        if (c.preset >= 0)
            w.loadFactoryPreset (c.preset);
        EXPECT_FALSE (w.presetEdited());

        if (juce::String (c.id) == "bypass")
            p.getBypassParameter()->setValueNotifyingHost (c.value);
        else
            setPlain (p, c.id, c.value);
        EXPECT_EQ (w.presetEdited(), c.edited);
    }
}

TEST (FactoryPresets, ALoadRefusedByABusyHistorySwitchesNoFlag)
{
    LumeralProcessor p;
    auto& w = p.getWorkspace();

    // The editor's refresh runs from inside a history change; a load asked for there is refused.
    w.onChanged = [&w] { w.loadFactoryPreset (2); };
    w.switchRegister (1);
    w.onChanged = nullptr;
    // These fail if a load switches the flags before it learns that the history has refused it.
    EXPECT_FALSE (w.showVoiceB.load());
    EXPECT_FALSE (w.pro.load());
    EXPECT_EQ (plain (p, "voiceb"), 0.0f);

    // The same call is taken once no history change is running, so the refusal came from the
    // moment and not from the preset.
    w.loadFactoryPreset (2);
    EXPECT_TRUE (w.showVoiceB.load());
    EXPECT_TRUE (w.pro.load());
    EXPECT_EQ (plain (p, "voiceb"), 3.0f);
}

TEST (FactoryPresets, NamesAndSpecs)
{
    const char* names[] = { "Default", "Octave cloud", "Fifth and octave", "Under the cloud" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (lumeral::factoryPresetName (i), names[i]);
    EXPECT_EQ (lumeral::factoryPresetName (-1), "");
    EXPECT_EQ (lumeral::factoryPresetName (4), "");
    EXPECT_EQ (lumeral::factoryPreset (4), nullptr);

    // The compiled-in table agrees with the parameters themselves.
    LumeralProcessor p;
    for (size_t i = 0; i < lumeral::params::kIds.size(); ++i)
    {
        const auto* param = p.parameterState().getParameter (lumeral::params::kIds[i]);
        const auto& range = lumeral::params::kRanges[i];
        // The ends must match exactly. The default is allowed a small tolerance because it passes
        // through the normalised 0 to 1 form and back.
        EXPECT_EQ (param->getNormalisableRange().start, range.minimum) << lumeral::params::kIds[i];
        EXPECT_EQ (param->getNormalisableRange().end, range.maximum) << lumeral::params::kIds[i];
        EXPECT_TRUE (nearlyEqual (param->convertFrom0to1 (param->getDefaultValue()), range.defaultValue))
            << lumeral::params::kIds[i];
    }
}
