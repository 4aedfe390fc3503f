// Small integer, clamping and number-to-text helpers. The arithmetic ones
// are inline so that the standard-library-only code can use them too.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

// (a + b - 1) / b: the ceiling of a / b for a >= 0, b > 0.
inline int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// hi when value > hi, else lo when value < lo, else value (hi wins when lo > hi).
inline int ClampInt(int lo, int value, int hi) { return value > hi ? hi : value < lo ? lo : value; }
inline float ClampFloat(float lo, float value, float hi) { return value > hi ? hi : value < lo ? lo : value; }

inline float LerpFloat(float a, float b, float t) { return static_cast<float>(a + (b - a) * t); }

// Remainder in 0..b-1 and quotient rounded toward minus infinity, for b > 0.
inline int PosMod(int a, int b) { return a >= 0 ? a % b : (a + b * ((-a) / b + 1)) % b; }
inline int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a - 1) / b) - 1; }

// The text with "&", "<", ">" and the double quote as entities, for XML and
// HTML text and attribute values.
inline std::string XmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Decimal with "," between groups of three digits: 1234567 gives 1,234,567.
std::string WithThousands(int value);

int HashInt(int a);

// Parses an integer (trailing blanks and one ";" allowed; sign, leading
// blanks and in base 16 a "0x" prefix accepted) and sign-extends a positive
// value whose bit `signBit` is set. On failure returns false and leaves `out`.
bool ParseIntText(int& out, const std::string& text, int base, int signBit);

// An optional sign and decimal digits only, within the range of int.
bool ReadDecimalInt(const std::string& text, int& out);
// Why the text does not read as ReadDecimalInt reads it, to follow the text
// in a message: "is outside -2147483648 to 2147483647" for a number with
// digits too many for an int (saying it is none would send the user looking
// for a typing error), "is not a decimal integer" for anything else; empty
// when it reads.
std::string DecimalIntFault(const std::string& text);

// The value in `base` with at least `minDigits` digits; a negative value is
// written with "-" in base 10 and as its signBit + 1 bit two's complement
// in any other base.
std::string IntToText(int value, int base, int minDigits, int signBit);

// The program's own words (modes, options, command words, flags, keys) are
// ASCII: they fold only the ASCII letters, the same in every locale (the C
// library's folding follows the locale, and in a Turkish one "I" is no
// capital "i").
inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string AsciiUpper(std::string text);

// Compares with ASCII letters folded to lower case: negative, 0 or positive.
int StrICmp(const std::string& a, const std::string& b);

// Whether `text` ends with `tail`, byte for byte.
bool EndsWith(const std::string& text, const std::string& tail);

// Text for a message that shows it between double quotes: printable ASCII
// as it stands, every other byte, a backslash and a double quote as \xNN;
// past `shown` bytes the rest becomes "...".
std::string EscapedBytes(const std::string& text, std::size_t shown = std::string::npos);

// Text for a message that shows it between double quotes, as the user wrote
// it: well-formed UTF-8 as it stands, and as \xNN every byte that is not
// part of a well-formed sequence, every control character (C0, DEL and C1),
// every format character (the Unicode category Cf: the direction controls,
// U+00AD, U+200B, U+2061 to U+2064, the tag characters and the rest), a
// backslash and a double quote; past `shown` bytes (never inside a
// character) the rest becomes "...".
std::string ShownText(const std::string& text, std::size_t shown = std::string::npos);

// The length of the well-formed UTF-8 sequence that starts at `i`, 0 when
// none does.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i);

// Whether the bytes are well-formed UTF-8: no stray or missing continuation
// byte, no overlong form, no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text);

extern const std::vector<std::string> gDbLevelNames;
const std::vector<std::string>& DbLevelNames();

class MarkUp {
public:
    MarkUp() = default;
    virtual ~MarkUp() = default;
    virtual std::string EmptyText(int index);
    virtual std::string PassText(int index, const std::string& text);

    bool mbFlag = false;
};

// printf into a string as long as the text needs; the program's own formats
// print integers and texts only, which read the same in every locale.
std::string FormatTextV(const char* format, va_list args);
// FormatTextV appended to `out`.
void AppendFormatTextV(std::string& out, const char* format, va_list args);
__attribute__((format(printf, 1, 2))) std::string FormatText(const char* format, ...);
