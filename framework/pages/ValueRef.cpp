/*
 * Converts between program variables of four kinds and the texts controls show, all behind one
 * reference type. A ValueRef holds a type tag and a pointer to the caller's variable, so that
 * variable must outlive the reference. Each getter and setter switches on the tag and converts; a
 * RefNone reference gives fixed fallbacks and ignores writes. Text is read through Trimmed and
 * DecimalPrefix before strtod_l or strtoll, and numbers are written with snprintf, both in a C
 * locale made once, so the decimal point stays a dot. ReadsWhole, BeyondRange and Shows let an
 * editor judge a typed text before storing it, or instead of storing it.
 */
#include "framework/pages/ValueRef.h"

#include "framework/base/Utilities.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number pasted from a line of text brings its line end along, and one
// from a typeset page a no-break space: white space of any kind around it is
// no part of it (UTF-8, as the boxes give their text).
const char* const kWhiteSpace[] = {" ", "\t", "\n", "\r", "\v", "\f", "\xC2\xA0"};

// Returns the byte length of the white space token that starts at at, or, with before set, of the
// one that ends just before at; 0 when none matches. The two-byte no-break space is matched whole,
// so trimming never splits it.
std::size_t WhiteSpaceAt(const std::string& text, std::size_t at, bool before)
{
    for (const char* space : kWhiteSpace) {
        const std::string s = space;
        // The before branch tests at >= size first, so compare is never given a start before the
        // text.
        if (before ? at >= s.size() && text.compare(at - s.size(), s.size(), s) == 0
                   : text.compare(at, s.size(), s) == 0)
            return s.size();
    }
    return 0;
}

// Example: a no-break space, a blank, "42" and a line end. first moves 2 bytes and then 1, end
// moves back 1, and the result is "42". The first < end and end > first tests end both loops when
// the text is all white space, which gives "".
std::string Trimmed(const std::string& text)
{
    std::size_t first = 0, end = text.size();
    while (std::size_t n = first < end ? WhiteSpaceAt(text, first, false) : 0)
        first += n;
    while (std::size_t n = end > first ? WhiteSpaceAt(text, end, true) : 0)
        end -= n;
    return text.substr(first, end - first);
}

// The decimal prefix the number rule reads, so that strtod never sees the
// infinities, NaNs and hexadecimal forms it would otherwise accept.
std::string DecimalPrefix(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // start lies after the leading white space, so the returned prefix leaves that white space
    // out.
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // A sign or a lone point with no digit is no number: "-", "." and "+." all give "", which
    // NumberRule reads as 0.0.
    if (digits == 0)
        return std::string();
    size_t end = i;
    // The exponent is taken only when at least one digit follows its optional sign, so "1.5e" and
    // "2e+" stop at "1.5" and "2".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i < text.size() && IsDigit(text[i])) {
            while (i < text.size() && IsDigit(text[i]))
                ++i;
            end = i;
        }
    }
    return text.substr(start, end - start);
}

// Created on the first call and kept for the program's life; C++ makes the static's initialisation
// thread-safe.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

std::string FormatDouble(const char* format, double value)
{
    // uselocale switches only the calling thread, and the earlier locale is put back afterwards,
    // so the GUI's locale stays as it was everywhere else.
    const locale_t previous = uselocale(CLocale());
    // 512 bytes hold "%f" of the largest double: 309 integer digits plus sign, point and six
    // decimals. snprintf truncates anything longer.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    return buffer;
}

}  // namespace

std::int64_t IntegerRule64(const std::string& text)
{
    // strtoll saturates at the 64-bit limits and stops at the first non-digit.
    return std::strtoll(text.c_str(), nullptr, 10);
}

int IntegerRule(const std::string& text)
{
    const std::int64_t value = IntegerRule64(text);
    // Example: "3000000000" reads as 3000000000 in 64 bits and is clamped to INT_MAX.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

double NumberRule(const std::string& text)
{
    const std::string prefix = DecimalPrefix(text);
    // strtod_l with the C locale reads the dot as the decimal point, whatever the thread's locale
    // is.
    return prefix.empty() ? 0.0 : strtod_l(prefix.c_str(), nullptr, CLocale());
}

// %g keeps six significant digits, so 1234567.8 is formatted as "1.23457e+06".
std::string FormatG(double value) { return FormatDouble("%g", value); }
std::string FormatF(double value) { return FormatDouble("%f", value); }

int TruncToInt(double value)
{
    // Only NaN compares unequal to itself, and it gives 0.
    if (!(value == value))
        return 0;
    // INT_MAX is exact as a double, so both 3e9 and INT_MAX itself give INT_MAX.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    // Within range the cast truncates toward zero, so -2.9 gives -2.
    return static_cast<int>(value);
}

// miScale is left alone. The int constructor sets the scale in its member initialiser before Clear
// runs, so the scale survives.
void ValueRef::Clear()
{
    miType = RefNone;
    mpString = nullptr;
    mpInt = nullptr;
    mpDouble = nullptr;
    mpBool = nullptr;
}

bool ValueRef::SameValue(const ValueRef& other) const
{
    // References of different kinds never match, and two RefNone references do not match either.
    // The double case uses ==, so a NaN never matches itself.
    if (miType != other.miType)
        return false;
    switch (miType) {
    case RefString: return *mpString == *other.mpString;
    case RefInt: return *mpInt == *other.mpInt;
    case RefDouble: return *mpDouble == *other.mpDouble;
    case RefBool: return *mpBool == *other.mpBool;
    default: return false;
    }
}

void ValueRef::CopyValueFrom(const ValueRef& other)
{
    // The other reference's value is converted into this reference's own kind; this reference's
    // kind never changes.
    switch (miType) {
    case RefString: *mpString = other.AsText(); break;
    case RefInt: *mpInt = other.AsInt(); break;
    case RefDouble: *mpDouble = other.AsDouble(); break;
    case RefBool: *mpBool = other.AsBool(); break;
    default: break;
    }
}

std::string ValueRef::AsText() const
{
    switch (miType) {
    case RefString: return *mpString;
    // A scaled int shows as its value divided by the scale: 1250 with scale 100 gives "12.5".
    case RefInt: return miScale == 1 ? std::to_string(*mpInt) : FormatG(static_cast<double>(*mpInt) / miScale);
    case RefDouble: return FormatG(*mpDouble);
    case RefBool: return *mpBool ? "true" : "false";
    default: return "ERROR";
    }
}

int ValueRef::AsInt() const
{
    switch (miType) {
    // strtoll skips leading white space itself and ignores trailing text, so "12px" gives 12.
    case RefString: return IntegerRule(*mpString);
    case RefInt: return *mpInt;
    case RefDouble: return TruncToInt(*mpDouble);
    case RefBool: return *mpBool ? 1 : 0;
    default: return -1;
    }
}

double ValueRef::AsDouble() const
{
    switch (miType) {
    case RefString: return NumberRule(*mpString);
    case RefInt: return *mpInt;
    case RefDouble: return *mpDouble;
    case RefBool: return *mpBool ? 1.0 : 0.0;
    default: return -1.0;
    }
}

bool ValueRef::AsBool() const
{
    switch (miType) {
    // Only a text that StrICmp finds equal to "true" gives true; "1" or "yes" give false.
    case RefString: return StrICmp(*mpString, "true") == 0;
    case RefInt: return *mpInt != 0;
    case RefDouble: return *mpDouble != 0.0;
    case RefBool: return *mpBool;
    default: return false;
    }
}

void ValueRef::FromText(const std::string& text)
{
    switch (miType) {
    case RefString: *mpString = text; break;
    case RefInt:
        *mpInt = miScale == 1 ? IntegerRule(Trimmed(text)) : TruncToInt(NumberRule(Trimmed(text)) * miScale);
        break;
    case RefDouble: *mpDouble = NumberRule(Trimmed(text)); break;
    case RefBool: *mpBool = StrICmp(text, "true") == 0; break;
    default: break;
    }
}

namespace {

// Expects a non-empty text with no white space around it; both callers make sure of that first.
bool IsWholeInteger(const std::string& text)
{
    size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t d = i; d < text.size(); ++d)
        if (!IsDigit(text[d]))
            return false;
    // Leading zeros aside, more than ten digits are beyond an int.
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    // The length test keeps long texts away from strtoll. "00000000000042" skips its zeros down to
    // "42" and passes; "2147483648" passes this test, but its value is above INT_MAX, so the
    // result is false.
    if (text.size() - i > 10)
        return false;
    const std::int64_t value = IntegerRule64(text);
    return value >= INT_MIN && value <= INT_MAX;
}

}  // namespace

bool ValueRef::ReadsWhole(const std::string& text) const
{
    const bool number = miType == RefDouble || miType == RefInt;
    if (!number)
        return true;
    const std::string core = Trimmed(text);
    if (core.empty())
        return false;
    // An unscaled int accepts only a sign and digits, so "1.5" and "1e3" fail. A scaled int or a
    // double accepts any text that is its own decimal prefix, so "1e3" reads whole while "1e" and
    // "inf" do not.
    if (miType == RefInt && miScale == 1)
        return IsWholeInteger(core);
    return DecimalPrefix(core) == core;
}

bool ValueRef::BeyondRange(const std::string& text) const
{
    if (miType != RefInt || miScale != 1)
        return false;
    const std::string core = Trimmed(text);
    const size_t digitsFrom = !core.empty() && (core[0] == '+' || core[0] == '-') ? 1 : 0;
    const bool digitsOnly =
        core.size() > digitsFrom && core.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
    // Only texts made of a sign and digits count: "99999999999" is beyond range, while "12a" and
    // "-" are not, since neither is an integer at all.
    return digitsOnly && !IsWholeInteger(core);
}

bool ValueRef::Shows(const std::string& text) const
{
    if (!ReadsWhole(text))
        return false;
    switch (miType) {
    case RefInt: {
        // FromText runs on a temporary reference to a copy, so the held value is compared without
        // being changed: "12.50" shows 1250 at scale 100.
        int read = *mpInt;
        ValueRef(read, miScale).FromText(text);
        return read == *mpInt;
    }
    // Compared as numbers, so "1.0" and "1" both show 1.0.
    case RefDouble: return NumberRule(Trimmed(text)) == *mpDouble;
    // Strings and flags compare their text exactly, so a flag holding true is not shown by "TRUE".
    default: return AsText() == text;
    }
}

void ValueRef::FromInt(int value)
{
    switch (miType) {
    case RefString: *mpString = std::to_string(value); break;
    // The int is stored as given; only the text paths apply miScale.
    case RefInt: *mpInt = value; break;
    case RefDouble: *mpDouble = value; break;
    case RefBool: *mpBool = value != 0; break;
    default: break;
    }
}

void ValueRef::FromDouble(double value)
{
    switch (miType) {
    case RefString: *mpString = FormatG(value); break;
    // Truncated and clamped by TruncToInt, with no miScale applied.
    case RefInt: *mpInt = TruncToInt(value); break;
    case RefDouble: *mpDouble = value; break;
    case RefBool: *mpBool = value != 0.0; break;
    default: break;
    }
}

void ValueRef::FromBool(bool value)
{
    switch (miType) {
    case RefString: *mpString = value ? "true" : "false"; break;
    case RefInt: *mpInt = value ? 1 : 0; break;
    case RefDouble: *mpDouble = value ? 1.0 : 0.0; break;
    case RefBool: *mpBool = value; break;
    default: break;
    }
}
