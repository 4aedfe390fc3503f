/*
 * Checks how ReadParameterValue turns a script's text into the stored form of a parameter, or
 * refuses it with a reason, and how Joined lists texts in messages. Shape builds each
 * ParameterShape from a kind, the item labels and the stored values. Each case pairs a shape and
 * an input with either the expected stored text or, when that is null, the exact reason written
 * into `why`. Numbers are held to the 32-bit int range, flags to four spellings, and choices to
 * their items or their values.
 */
#include "core/ScriptValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Items and values default to empty, so Number, Flag and Free shapes need only their kind.
ParameterShape Shape(ParameterShape::Kind kind, std::vector<std::string> items = {},
                     std::vector<std::string> values = {})
{
    ParameterShape shape;
    shape.kind = kind;
    shape.items = std::move(items);
    shape.values = std::move(values);
    return shape;
}

TEST(ScriptValues, AValueIsReadWholeAsItsKindOrRefused)
{
    const ParameterShape number = Shape(ParameterShape::Number);
    const ParameterShape flag = Shape(ParameterShape::Flag);
    // A keyed choice keeps its own values; an indexed one its positions.
    const ParameterShape mode = Shape(ParameterShape::Choice, {"Internal", "External"}, {"1", "0"});
    // Here the values equal the positions, so "1" is stored as "1" whether it is read as an item's
    // value or as an index; "2" and "-1" fall outside both.
    const ParameterShape pipe = Shape(ParameterShape::Choice, {"0 Clock cycles", "1 Clock cycle"}, {"0", "1"});
    // With no item labels a choice accepts only its listed values, and the refusal lists those
    // values instead of the item-and-index wording.
    const ParameterShape itemsUnknown = Shape(ParameterShape::Choice, {}, {"1", "0"});
    const ParameterShape text = Shape(ParameterShape::Free);
    const char* notNumber = "is not a decimal integer";
    // The limits are those of a 32-bit int, so "2147483648" is refused while "2147483647" is
    // stored.
    const char* beyondInt = "is outside -2147483648 to 2147483647";
    const char* notFlag = "is not true, false, 1 or 0";
    const char* notMode = "is neither an item (Internal, External) nor an index (1, 0)";
    // Shapes are held by reference; the locals above outlive the loop, so no shape is copied per
    // case.
    const struct {
        const ParameterShape& shape;
        std::string value;
        const char* stored;  // nullptr: refused
        const char* why;
    } cases[] = {
        {number, "4096", "4096", ""},
        {number, "-1", "-1", ""},
        {number, "+7", "7", ""},
        {number, "0016", "16", ""},
        {number, "2147483647", "2147483647", ""},
        {number, "-2147483648", "-2147483648", ""},
        {number, "2147483648", nullptr, beyondInt},
        {number, "-2147483649", nullptr, beyondInt},
        {number, "99999999999999999999", nullptr, beyondInt},
        // Past 64 bits: read without a limit, these would wrap round to 1
        // and -1, inside the range.
        {number, "18446744073709551617", nullptr, beyondInt},
        {number, "18446744073709551615", nullptr, beyondInt},
        {number, "-18446744073709551617", nullptr, beyondInt},
        {number, "4O96", nullptr, notNumber},
        {number, "4a5", nullptr, notNumber},
        {number, "", nullptr, notNumber},
        {number, "-", nullptr, notNumber},
        {number, "1 000", nullptr, notNumber},
        {number, "0x10", nullptr, notNumber},
        {number, "1e3", nullptr, notNumber},
        {flag, "true", "true", ""},
        {flag, "True", "true", ""},
        {flag, "FALSE", "false", ""},
        {flag, "1", "true", ""},
        {flag, "0", "false", ""},
        {flag, "yes", nullptr, notFlag},
        {flag, "t", nullptr, notFlag},
        {flag, "truely", nullptr, notFlag},
        {flag, "01", nullptr, notFlag},
        {flag, "", nullptr, notFlag},
        {mode, "Internal", "1", ""},
        {mode, "External", "0", ""},
        {mode, "1", "1", ""},
        {mode, "0", "0", ""},
        {mode, "7", nullptr, notMode},
        {mode, "internal", nullptr, notMode},
        {mode, "", nullptr, notMode},
        {pipe, "1 Clock cycle", "1", ""},
        {pipe, "1", "1", ""},
        {pipe, "2", nullptr, "is neither an item (0 Clock cycles, 1 Clock cycle) nor an index (0, 1)"},
        {pipe, "-1", nullptr, "is neither an item (0 Clock cycles, 1 Clock cycle) nor an index (0, 1)"},
        {itemsUnknown, "1", "1", ""},
        {itemsUnknown, "Internal", nullptr, "is none of 1, 0"},
        {text, "anything at all", "anything at all", ""},
        {text, "", "", ""},
    };
    for (const auto& c : cases) {
        std::string why;
        // A fresh `why` for each case keeps a reason left by an earlier refusal from passing a
        // later check.
        const std::optional<std::string> stored = ReadParameterValue(c.shape, c.value, why);
        if (c.stored) {
            // Stored forms are normalised: "+7" and "0016" become "7" and "16", and "True" or "1"
            // becomes "true".
            EXPECT_EQ(stored, std::optional<std::string>(c.stored)) << '"' << c.value << '"';
        } else {
            EXPECT_FALSE(stored) << '"' << c.value << '"';
            EXPECT_EQ(why, c.why) << '"' << c.value << '"';
        }
    }
}

// A list in a message shows every text in its place: an empty first one
// leaves its separator, as an empty later one does.
TEST(ScriptValues, JoinedKeepsEveryTextsPlace)
{
    // The separator is ", ", written between every two neighbours even when one of them is empty.
    const struct {
        std::vector<std::string> texts;
        const char* joined;
    } cases[] = {
        {{}, ""},
        {{"A"}, "A"},
        {{"A", "B", "C"}, "A, B, C"},
        {{"", "B"}, ", B"},
        {{"A", "", "B"}, "A, , B"},
        {{"A", ""}, "A, "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(c.texts), c.joined) << testing::PrintToString(c.texts);
}

}  // namespace
