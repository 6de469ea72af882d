// The knob's rules without a window: how far a drag or a wheel notch moves it, where its parts
// sit, which position a stepped knob shows, and what a typed text sets.

#include "WidgetTestSupport.h"

#include "editor/ui/KnobRules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace
{
using namespace lumeral::ui;

constexpr float kPi = juce::MathConstants<float>::pi;

// One drag from a fresh press, made in a single move. start serves both as the value at the press
// and as the current value.
struct DragCase
{
    const char* what;
    // Zero means a continuous knob; otherwise it is the number of positions, so six positions lie
    // 0.2 apart.
    int steps;
    // 0 is a first-row knob with 220 px of travel, 1 a second-row knob with 170 px.
    int compact;
    float start;
    float distance; // pixels below the press; negative is up
    bool shift;
    float expected;
};

// Up is negative, so the result is start minus distance over travel, held within 0 to 1. A
// first-row knob at 0.6 pulled 22 px down gives 0.6 - 22/220 = 0.5. Shift divides the rate by ten,
// except on stepped knobs, where 30 px is one position either way.
TEST (KnobRules, DragDistanceGivesTheValueAtEachRowsRateAndClampsAtBothEnds)
{
    const DragCase cases[] = {
        { "first row, 220 px up: the whole range", 0, 0, 0.0f, -220.0f, false, 1.0f },
        { "first row, 110 px up: half", 0, 0, 0.0f, -110.0f, false, 0.5f },
        { "first row, 22 px down", 0, 0, 0.6f, 22.0f, false, 0.5f },
        { "first row fine, 220 px up: a tenth", 0, 0, 0.0f, -220.0f, true, 0.1f },
        { "second row, 170 px up: the whole range", 0, 1, 0.0f, -170.0f, false, 1.0f },
        { "second row fine, 170 px up: a tenth", 0, 1, 0.0f, -170.0f, true, 0.1f },
        { "second row, 85 px down from the top", 0, 1, 1.0f, 85.0f, false, 0.5f },
        { "clamped at the top", 0, 0, 0.9f, -100.0f, false, 1.0f },
        { "clamped at the bottom", 0, 0, 0.1f, 100.0f, false, 0.0f },
        { "fine clamped at the bottom", 0, 1, 0.01f, 500.0f, true, 0.0f },
        { "six positions: 30 px is one", 6, 0, 0.0f, -30.0f, false, 0.2f },
        { "six positions: 150 px is all", 6, 1, 0.0f, -150.0f, false, 1.0f },
        { "six positions: Shift is no finer", 6, 0, 0.0f, -30.0f, true, 0.2f },
        { "six positions, clamped", 6, 0, 0.4f, 300.0f, false, 0.0f },
        { "no movement keeps the start", 0, 0, 0.37f, 0.0f, false, 0.37f },
    };
    for (const auto& c : cases)
    {
        // The drag begins in the same Shift state as its only move. With a different state the
        // move would count as a Shift change, which holds the value where it stands, and the rate
        // would go untested.
        KnobDrag drag (c.start, c.shift);
        EXPECT_NEAR (drag.valueAt (c.distance, c.shift, c.start, c.steps, c.compact), c.expected, 1e-5f) << c.what;
    }
}

// Distances stay measured from the press throughout, while the rate changes under them. The first
// 44 px add 44/220 = 0.2, and the next 100 px with Shift add 100/2200, about 0.045. Scaling the
// whole distance by the current rate would make the value jump at each change.
TEST (KnobRules, ShiftPartWayNeitherJumpsNorLosesTheDistanceAlreadyDragged)
{
    // A drag from 0.5: 44 px up at full rate, Shift down for 100 px, Shift up for 22 px more.
    struct Move
    {
        float distance;
        bool shift;
        float expected;
    };
    const Move moves[] = {
        { -44.0f, false, 0.7f },
        { -44.0f, true, 0.7f },                        // Shift pressed: no jump
        { -144.0f, true, 0.7f + 100.0f / 2200.0f },    // a tenth of the rate
        { -144.0f, false, 0.7f + 100.0f / 2200.0f },   // Shift released: no jump
        { -166.0f, false, 0.7f + 100.0f / 2200.0f + 0.1f },
        { -100.0f, false, 0.7f + 100.0f / 2200.0f + 0.1f - 66.0f / 220.0f }, // back down at full rate
    };
    KnobDrag drag (0.5f, false);
    float value = 0.5f;
    for (const auto& m : moves)
    {
        // Each result goes back in as the current value, since a Shift change has to carry on from
        // where the value stands and not from the 0.5 at the press.
        value = drag.valueAt (m.distance, m.shift, value, 0, 0);
        EXPECT_NEAR (value, m.expected, 1e-5f) << "at " << m.distance << (m.shift ? " with Shift" : "");
        EXPECT_EQ (drag.isFine(), m.shift);
    }
}

TEST (KnobRules, AFineStartReanchorsWhenShiftIsLetGo)
{
    // The fine part gives 0.2 + 110/2200 = 0.25. Letting go of Shift at the same distance keeps
    // 0.25, and the next 55 px add 55/220 to reach 0.5. Without the new anchor, 165 px at full
    // rate from 0.2 would give 0.95.
    KnobDrag drag (0.2f, true);
    float value = drag.valueAt (-110.0f, true, 0.2f, 0, 0);
    EXPECT_NEAR (value, 0.25f, 1e-5f);
    value = drag.valueAt (-110.0f, false, value, 0, 0);
    EXPECT_NEAR (value, 0.25f, 1e-5f);
    EXPECT_NEAR (drag.valueAt (-165.0f, false, value, 0, 0), 0.5f, 1e-5f);
    // The anchor is the distance at which Shift was let go, and later movement is counted from
    // there.
    EXPECT_FLOAT_EQ (drag.anchor(), -110.0f);
}

// Only the sign of deltaY matters, so 3.0 moves as far as 0.1. A notch is 0.02, or 0.002 with
// Shift; with six positions it is 1/5 = 0.2, with or without Shift.
TEST (KnobRules, WheelNotchesMoveAStepOrAFiftiethAndReversedWheelsTheOtherWay)
{
    struct WheelCase
    {
        const char* what;
        int steps;
        bool shift;
        float deltaY;
        bool reversed;
        float start;
        float expected;
    };
    const WheelCase cases[] = {
        { "up", 0, false, 0.1f, false, 0.5f, 0.52f },
        { "down", 0, false, -0.1f, false, 0.5f, 0.48f },
        { "up with Shift", 0, true, 0.1f, false, 0.5f, 0.502f },
        { "a large delta is still one notch", 0, false, 3.0f, false, 0.5f, 0.52f },
        { "reversed up moves down", 0, false, 0.1f, true, 0.5f, 0.48f },
        { "reversed down moves up", 0, false, -0.1f, true, 0.5f, 0.52f },
        { "clamped at the top", 0, false, 0.1f, false, 0.99f, 1.0f },
        { "clamped at the bottom", 0, true, -0.1f, false, 0.001f, 0.0f },
        { "six positions: one position", 6, false, 0.1f, false, 0.4f, 0.6f },
        { "six positions: Shift is no finer", 6, true, -0.1f, false, 0.4f, 0.2f },
        { "no vertical movement", 0, false, 0.0f, false, 0.5f, 0.5f },
        { "no vertical movement, reversed", 0, false, 0.0f, true, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        // The empty braces zero the fields that are not set below, so each row depends on deltaY
        // and isReversed alone.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = c.deltaY;
        wheel.isReversed = c.reversed;
        EXPECT_NEAR (nudged (c.start, wheelDirection (wheel), wheelStep (c.steps, c.shift)), c.expected, 1e-6f) << c.what;
    }
}

// The label strip takes 20 px at the top and the value strip 22 px at the bottom, or 17 and 19 on
// the second row. The disc's square is 0.94 of the smaller of the width and the height left
// between them, centred in that space.
TEST (KnobRules, PartsSitInTheStripsAndTheDiscFillsWhatIsLeft)
{
    struct FaceCase
    {
        const char* what;
        juce::Rectangle<float> bounds;
        int compact;
        juce::Rectangle<float> label, value, square;
    };
    // The height left is 138 - 20 - 22 = 96 on the first row and 82 - 17 - 19 = 46 on the second.
    // Both are less than the cell's width, so height sets the disc.
    const float firstDisc = 96.0f * 0.94f, secondDisc = 46.0f * 0.94f;
    // At 40 px wide the width decides instead: 40 * 0.94 = 37.6. At 30 px high the strips overlap
    // from y = 8 to 20 and the disc shrinks to a point under the label. At 12 px both strips are
    // cut to the full height.
    const FaceCase cases[] = {
        { "a first-row cell", { 0, 0, 168, 138 }, 0, { 0, 0, 168, 20 }, { 0, 116, 168, 22 },
          { (168.0f - firstDisc) / 2.0f, 20.0f + (96.0f - firstDisc) / 2.0f, firstDisc, firstDisc } },
        { "a second-row cell", { 0, 0, 112, 82 }, 1, { 0, 0, 112, 17 }, { 0, 63, 112, 19 },
          { (112.0f - secondDisc) / 2.0f, 17.0f + (46.0f - secondDisc) / 2.0f, secondDisc, secondDisc } },
        { "a narrow knob: the width limits the disc", { 10, 5, 40, 138 }, 0, { 10, 5, 40, 20 }, { 10, 121, 40, 22 },
          { 10.0f + (40.0f - 37.6f) / 2.0f, 25.0f + (96.0f - 37.6f) / 2.0f, 37.6f, 37.6f } },
        { "too short for a disc", { 0, 0, 100, 30 }, 0, { 0, 0, 100, 20 }, { 0, 8, 100, 22 }, { 50, 20, 0, 0 } },
        { "shorter than the label strip", { 0, 0, 100, 12 }, 1, { 0, 0, 100, 12 }, { 0, 0, 100, 12 }, { 50, 12, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto face = KnobFace::of (c.bounds, c.compact);
        // The edges are compared within a thousandth of a pixel, because the 0.94 factor leaves
        // rounding differences that an exact comparison could trip over.
        const auto near = [] (juce::Rectangle<float> a, juce::Rectangle<float> b) {
            return std::abs (a.getX() - b.getX()) < 1e-3f && std::abs (a.getY() - b.getY()) < 1e-3f
                   && std::abs (a.getWidth() - b.getWidth()) < 1e-3f && std::abs (a.getHeight() - b.getHeight()) < 1e-3f;
        };
        EXPECT_TRUE (near (face.labelBox, c.label)) << c.what << ": label " << face.labelBox.toString();
        EXPECT_TRUE (near (face.valueBox, c.value)) << c.what << ": value " << face.valueBox.toString();
        EXPECT_TRUE (near (face.square, c.square)) << c.what << ": disc " << face.square.toString();
        EXPECT_FLOAT_EQ (face.radius, c.square.getWidth() / 2.0f) << c.what;
        EXPECT_EQ (face.centre, c.square.getCentre()) << c.what;
    }

    // A press in the bottom 22 px (first row) or 19 px (second row) is in the value strip.
    EXPECT_TRUE (inValueStrip (116.0f, 138.0f, 0));
    // The strip's top edge belongs to it: 138 - 22 = 116 is inside, 115.9 is not.
    EXPECT_FALSE (inValueStrip (115.9f, 138.0f, 0));
    EXPECT_TRUE (inValueStrip (63.0f, 82.0f, 1));
    EXPECT_FALSE (inValueStrip (62.5f, 82.0f, 1));
    EXPECT_TRUE (inValueStrip (0.0f, 15.0f, 0)) << "a knob lower than the strip is all strip";
}

// Half the range is angle zero, and the ends lie three quarters of pi to either side. Position i
// of n stands at value i / (n - 1), so position 2 of 6 shares its angle with 0.4.
TEST (KnobRules, AnglesRunFromMinus135To135DegreesAndStepsPickTheNearestPosition)
{
    EXPECT_FLOAT_EQ (valueAngle (0.0f), -0.75f * kPi);
    EXPECT_FLOAT_EQ (valueAngle (1.0f), 0.75f * kPi);
    EXPECT_NEAR (valueAngle (0.5f), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ (stepAngle (0, 6), -0.75f * kPi);
    EXPECT_FLOAT_EQ (stepAngle (5, 6), 0.75f * kPi);
    EXPECT_NEAR (stepAngle (2, 6), valueAngle (0.4f), 1e-6f);

    struct StepCase
    {
        float value;
        int steps;
        int chosen;
    };
    // The value times steps - 1 is rounded to the nearest whole position: 0.09 * 5 = 0.45 gives 0
    // and 0.11 * 5 = 0.55 gives 1. Values outside the range land on the nearest end, and a NaN on
    // position 0.
    const StepCase cases[] = {
        { 0.0f, 6, 0 }, { 0.2f, 6, 1 }, { 0.6f, 6, 3 }, { 1.0f, 6, 5 },
        { 0.09f, 6, 0 }, { 0.11f, 6, 1 },
        { 0.5f, 6, 2 },   // 2.5: ties go to the even position
        { 0.7f, 6, 4 },   // 3.5
        { 0.5f, 4, 2 },   // 1.5
        { 1.5f, 6, 5 }, { -1.0f, 6, 0 }, { std::nanf (""), 6, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chosenStep (c.value, c.steps), c.chosen) << c.value << " of " << c.steps;

    // A stepped knob travels 30 px for each gap between positions, so six need 5 * 30 = 150 and
    // two need 30, whichever row it is in.
    EXPECT_EQ (dragRange (6, 0), 150.0f);
    EXPECT_EQ (dragRange (2, 1), 30.0f);
    EXPECT_EQ (dragRange (0, 0), 220.0f);
    EXPECT_EQ (dragRange (0, 1), 170.0f);
}

struct TypedCase
{
    const char* id;
    const char* text;
    // False means the text must yield no value at all, not zero or the minimum; plainValue is then
    // not looked at.
    bool takes;
    float plainValue;
};

// typedValue answers in the normalised 0 to 1 range, so the result is converted back through the
// parameter's own range before it is compared in plain units.
void checkTyped (uitest::LumeralProcessor& p, const TypedCase& c)
{
    auto& parameter = uitest::parameterOf (p, c.id);
    const auto value = typedValue (parameter, c.text);
    // A failed ASSERT leaves only this helper, so the caller's remaining cases still run. It also
    // guarantees that an empty result below was expected.
    ASSERT_EQ (value.has_value(), c.takes) << c.id << " \"" << c.text << "\"";
    if (value)
    {
        EXPECT_GE (*value, 0.0f);
        EXPECT_LE (*value, 1.0f);
        // The tolerance grows with the value, about 0.89 for 8900 Hz, and the fixed part keeps it
        // above zero when the expected value is 0.
        EXPECT_NEAR (parameter.convertFrom0to1 (*value), c.plainValue, std::abs (c.plainValue) * 1e-4f + 1e-4f)
            << c.id << " \"" << c.text << "\"";
    }
}

TEST (KnobRules, TypedTextsAreReadByTheParametersOwnParsersAndClampedToTheirRanges)
{
    uitest::LumeralProcessor p;
    // The amount parameter takes both scales: 75 and 60 % are percentages, 0.3 is already the
    // fraction. A k multiplies by a thousand, so 1.5k is 1500 before the range cuts it to 1000.
    const TypedCase cases[] = {
        { "decay", "2.5", true, 2.5f },
        { "decay", "  2.5 s ", true, 2.5f },
        { "decay", "500", true, 10.0f },       // above the range
        { "decay", "-3", true, 0.25f },        // below it
        { "amount", "75", true, 0.75f },
        { "amount", "60 %", true, 0.6f },
        { "amount", "0.3", true, 0.3f },
        { "output", "-3", true, -3.0f },
        { "output", "+6 dB", true, 6.0f },
        { "tone", "8.9 kHz", true, 8900.0f },
        { "lowcut", "1.5k", true, 1000.0f },   // 1500 Hz, snapped into the range
        { "lowcut", "0", true, 20.0f },        // the logarithm of nothing, snapped to the start
        { "mix", "1e999", true, 100.0f },      // read as 1999: only digits and signs count
        { "decay", "abc", false, 0.0f },
        { "decay", "", false, 0.0f },
        { "mix", "   ", false, 0.0f },
        { "mix", "%", false, 0.0f },
        { "tone", "k", false, 0.0f },
    };
    for (const auto& c : cases)
        checkTyped (p, c);
}

// A locale whose decimal point is a comma, for this process: an installed one if there is one,
// else one compiled from the system's locale sources into a temporary folder.
class CommaLocale
{
public:
    CommaLocale()
    {
        // A null name only asks for the current locale. The answer is copied because later
        // setlocale calls may overwrite the C library's string.
        previous = std::setlocale (LC_NUMERIC, nullptr);
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8" })
            if (use (name))
                return;

        const char* const sources = "/usr/share/i18n/locales/de_DE";
        // Without the sources there is nothing to compile, so the object stays inactive and no
        // folder is made.
        if (! juce::File (sources).existsAsFile())
            return;
        folder = juce::File::createTempFile ("locales");
        folder.createDirectory();
        juce::ChildProcess localedef;
        const juce::StringArray command { "localedef", "-i", "de_DE", "-f", "UTF-8",
                                          folder.getChildFile ("de_DE.UTF-8").getFullPathName() };
        if (localedef.start (command) && localedef.waitForProcessToFinish (60000))
        {
            ::setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
            // LOCPATH has to be set before this call, or setlocale would not look in the temporary
            // folder. A finished localedef may still have failed, so use decides whether the
            // locale really works.
            use ("de_DE.UTF-8");
        }
    }

    ~CommaLocale()
    {
        std::setlocale (LC_NUMERIC, previous.c_str());
        ::unsetenv ("LOCPATH");
        // When an installed locale served, folder is still an empty File, which does not exist,
        // and nothing is deleted.
        if (folder.exists())
            folder.deleteRecursively();
    }

    bool active() const noexcept { return isActive; }

private:
    bool use (const char* name)
    {
        // Accepting the name is not enough: the decimal point must really be a comma. localeconv
        // describes the locale now in force, so it has to be read after setlocale.
        isActive = std::setlocale (LC_NUMERIC, name) != nullptr && std::string (std::localeconv()->decimal_point) == ",";
        // A rejected locale may already be in force, so the earlier one is put back before the
        // next name is tried or the test is skipped.
        if (! isActive)
            std::setlocale (LC_NUMERIC, previous.c_str());
        return isActive;
    }

    std::string previous;
    juce::File folder;
    bool isActive = false;
};

TEST (KnobRules, ADecimalPointIsReadTheSameUnderALocaleThatWritesCommas)
{
    uitest::LumeralProcessor p;
    // The locale applies to the whole process. Its destructor restores the old one on every way
    // out of the test, including the skip and a failed ASSERT.
    const CommaLocale locale;
    if (! locale.active())
        GTEST_SKIP() << "no locale with a decimal comma could be installed or made here";
    // This proves the locale has taken effect: strtod stops at the point and returns 2. Without
    // it, the checks below could pass with nothing changed.
    ASSERT_EQ (std::strtod ("2.5", nullptr), 2.0) << "the C library now reads a comma";

    checkTyped (p, { "decay", "2.5", true, 2.5f });
    checkTyped (p, { "tone", "8.9 kHz", true, 8900.0f });
    checkTyped (p, { "output", "-1.5", true, -1.5f });
    // The text the knob shows and offers for editing keeps its point too.
    uitest::setPlain (p, "decay", 2.5f);
    EXPECT_EQ (uitest::parameterOf (p, "decay").getCurrentValueAsText(), "2.5 s");
}

} // namespace
