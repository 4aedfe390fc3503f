#include "core/ScriptValues.h"

#include "framework/base/Utilities.h"

#include <climits>
#include <cstddef>

namespace {

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i)
        joined += (i ? ", " : "") + texts[i];
    return joined;
}

std::optional<std::string> ReadChoice(const ParameterShape& shape, const std::string& value, std::string& why)
{
    for (std::size_t i = 0; i < shape.items.size() && i < shape.values.size(); ++i)
        if (value == shape.items[i])
            return shape.values[i];
    int number = 0;
    if (ReadDecimalInt(value, number)) {
        for (const std::string& stored : shape.values) {
            int index = 0;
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

bool ReadDecimalInt(const std::string& text, int& out)
{
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    if (at == text.size())
        return false;
    long long value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<int>(value);
    return true;
}

std::optional<std::string> ReadParameterValue(const ParameterShape& shape, const std::string& value,
                                              std::string& why)
{
    switch (shape.kind) {
    case ParameterShape::Number: {
        int number = 0;
        if (ReadDecimalInt(value, number))
            return std::to_string(number);
        // Digits too many for an int are a number all the same; saying it
        // is none would send the user looking for a typing error.
        const std::size_t digitsFrom = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
        const bool digitsOnly = value.size() > digitsFrom &&
                                value.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
        why = digitsOnly ? "is outside -2147483648 to 2147483647" : "is not a decimal integer";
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
    return value;
}
