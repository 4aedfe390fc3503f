/*
 * Turns a script's SET value into the text a page parameter keeps, going by the parameter's shape:
 * numbers come back rewritten as decimal text, flags as "true" or "false", choices as the stored
 * value of the matched item or index, and free text unchanged. When nothing fits, it returns no
 * value and fills `why`.
 */
#include "core/ScriptValues.h"

#include "framework/base/Utilities.h"

#include <climits>
#include <cstddef>

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    // The separator goes before every text but the first, so an empty text still shows as its own
    // slot.
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i ? ", " : "") + texts[i];
    return joined;
}

namespace {

std::optional<std::string> ReadChoice(const ParameterShape& shape, const std::string& value, std::string& why)
{
    // This stops at the shorter list, so values never indexes past its end; an item's text wins
    // over an index.
    for (std::size_t i = 0; i < shape.items.size() && i < shape.values.size(); ++i)
        if (value == shape.items[i])
            return shape.values[i];
    int number = 0;
    if (ReadDecimalInt(value, number)) {
        for (const std::string& stored : shape.values) {
            int index = 0;
            // This returns the stored text, not the script's, for a value that reads as the same
            // integer.
            if (ReadDecimalInt(stored, index) && index == number)
                return stored;
        }
    }
    why = shape.items.empty() ? "is none of " + Joined(shape.values)
                              : "is neither an item (" + Joined(shape.items) + ") nor an index (" +
                                    Joined(shape.values) + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadParameterValue(const ParameterShape& shape, const std::string& value,
                                              std::string& why)
{
    switch (shape.kind) {
    case ParameterShape::Number: {
        int number = 0;
        // This returns the integer as std::to_string writes it, not the script's text.
        if (ReadDecimalInt(value, number))
            return std::to_string(number);
        why = DecimalIntFault(value);
        return std::nullopt;
    }
    case ParameterShape::Flag:
        if (StrICmp(value, "true") == 0 || value == "1")
            return std::string("true");
        if (StrICmp(value, "false") == 0 || value == "0")
            return std::string("false");
        why = "is not true, false, 1 or 0";
        return std::nullopt;
    case ParameterShape::Choice:
        return ReadChoice(shape, value, why);
    case ParameterShape::Free:
        break;
    }
    // Free text and any kind not listed pass through unchanged.
    return value;
}
