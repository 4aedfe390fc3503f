/*
 * Holds the program's text helpers: integer parsing and printing with optional sign extension,
 * thousands grouping, ASCII-only case folding, printf into strings, and quoting of user text for
 * messages. Utf8SequenceAt is the one UTF-8 validator. IsValidUtf8 walks a text with it, and
 * ShownText uses it to decide, sequence by sequence, what to keep and what to escape, asking
 * IsFormatCharacter about the sorted table of format characters. FormatText and FormatTextV both
 * end in AppendFormatTextV, so all formatting shares its stack-buffer first attempt.
 */
#include "framework/base/Utilities.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

const std::vector<std::string> gDbLevelNames = {
    "-20db", "-25db", "-30db", "-35db", "-40db", "-45db", "-50db",
    "-55db", "-60db", "-65db", "-70db", "-75db", "-80db", "Off-Skip",
};

namespace {

const std::uint32_t kHashWords[8] = {
    0x9E3779B9u, 0x85EBCA6Bu, 0xC2B2AE35u, 0x27D4EB2Fu,
    0x165667B1u, 0xD3A2646Cu, 0xFD7046C5u, 0xB55A4F09u,
};

}  // namespace

std::string WithThousands(int value)
{
    const bool negative = value < 0;
    // The magnitude is taken in long long because negating INT_MIN in int would overflow;
    // -2147483648 gives the digits "2147483648".
    const long long magnitude = negative ? -static_cast<long long>(value) : value;
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromEnd = digits.size() - i;
        // A comma goes before each digit whose count of digits to the end, itself included, is a
        // multiple of three: for 1234567 that is before i = 1 (six left) and i = 4 (three left),
        // giving 1,234,567.
        if (i > 0 && fromEnd % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

int HashInt(int a)
{
    const std::uint32_t x = static_cast<std::uint32_t>(a);
    // Works on the unsigned bits so the multiply and add wrap modulo 2^32 instead of overflowing;
    // the low three bits of the input choose which of the eight words is XORed in.
    return static_cast<int>((x * 1664525u + 1013904223u) ^ kHashWords[x & 7u]);
}

bool ParseIntText(int& out, const std::string& text, int base, int signBit)
{
    std::string t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.pop_back();
    if (t.empty())
        return false;
    // Blanks are stripped only after the ";", so "5 ;" fails: the blank left before the ";" stops
    // strtoll short of the end.
    if (t.back() == ';')
        t.pop_back();
    if (t.empty())
        return false;

    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(t.c_str(), &end, base);
    // Fails on a range error, on no digits read, on anything left after the number, or on a value
    // outside int; strtoll itself takes leading blanks, a sign and, in base 16, a 0x prefix.
    if (errno != 0 || end == t.c_str() || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return false;

    int result = static_cast<int>(value);
    // Only a positive result is extended: with base 16 and signBit 7, "FF" reads 255, bit 7 is
    // set, and ORing in every bit from 7 up gives -1; a signBit below 0 or of 31 and more leaves
    // the value as read.
    if (result > 0 && signBit >= 0 && signBit < 31 && (result >> signBit & 1))
        result = static_cast<int>(static_cast<std::uint32_t>(result) | ~((1u << signBit) - 1u));
    out = result;
    return true;
}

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
        // Accumulation stops past INT_MAX + 1. This keeps the long long from overflowing on long
        // runs of digits, while "-2147483648" still reaches the final range check.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string DecimalIntFault(const std::string& text)
{
    int ignored = 0;
    if (ReadDecimalInt(text, ignored))
        return std::string();
    // The sign is handled as ReadDecimalInt handles it, so "+99999999999" counts as digits only
    // and gets the range message, while "12a" or "-" gets the other.
    const std::size_t digitsFrom = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool digitsOnly =
        text.size() > digitsFrom && text.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
    return digitsOnly ? "is outside -2147483648 to 2147483647" : "is not a decimal integer";
}

std::string IntToText(int value, int base, int minDigits, int signBit)
{
    if (base < 2 || base > 36)
        return std::string();
    bool minus = false;
    std::uint32_t number = static_cast<std::uint32_t>(value);
    if (value < 0) {
        if (base == 10) {
            minus = true;
            // Unsigned negation gives the magnitude even for INT_MIN, where 0u - 0x80000000 is
            // 0x80000000.
            number = 0u - number;
        } else if (signBit >= 0 && signBit < 31) {
            // Outside base 10 the value is masked to signBit + 1 bits: -1 with signBit 7 becomes
            // 0xFF, written "FF" in base 16. Without a signBit in 0 to 30, all 32 bits are
            // written.
            number &= (1u << (signBit + 1)) - 1u;
        }
    }
    std::string text;
    while (number != 0) {
        const unsigned digit = number % static_cast<unsigned>(base);
        text.insert(text.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
        number /= static_cast<unsigned>(base);
    }
    // A zero value produces no digit in the loop above, so its text comes only from this padding.
    while (static_cast<int>(text.size()) < minDigits)
        text.insert(text.begin(), '0');
    return minus ? "-" + text : text;
}

std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        c = AsciiUpper(c);
    return text;
}

int StrICmp(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const int cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // When one text is a prefix of the other, the shorter sorts first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::vector<std::string>& DbLevelNames() { return gDbLevelNames; }

std::string MarkUp::EmptyText(int) { return std::string(); }

std::string MarkUp::PassText(int, const std::string& text) { return text; }

std::size_t Utf8SequenceAt(const std::string& text, std::size_t i)
{
    // i must be below text.size(); the callers' loop bounds keep this.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return 1;
    // The length of the sequence and the range its second byte must lie in,
    // which rules out the overlong forms, the surrogates and the code points
    // above U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    // Lead bytes 0x80 to 0xC1 and those above 0xF4 fall to the else and give 0. Example: E0 9F 80
    // is rejected, because after E0 the second byte must be at least 0xA0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any byte past i is read, so a sequence cut off by the end of the text gives
    // 0.
    if (text.size() - i < length)
        return 0;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if (next < 0x80 || next > 0xBF)
            return 0;
    }
    return length;
}

namespace {

void AppendEscaped(std::string& out, unsigned char c)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    out += escaped;
}

// The format characters: most show nothing but change what is around
// them. Quoted, a direction control (U+202E) would turn the program's own
// words after it around, and one that shows nothing (U+200B, U+2063, a tag
// character) would hide in a word: "MO<U+200B>DE" would show as "MODE".
// The whole Unicode category is taken, from a table written from the
// Unicode Character Database, so that none is left out.
const struct {
    char32_t first, last;
} kFormatCharacters[] = {
#include "framework/base/FormatCharacters.inc"
};

// The code point of the well-formed sequence of `length` bytes at `i`.
char32_t CodePointAt(const std::string& text, std::size_t i, std::size_t length)
{
    static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // kLeadBits is indexed by length, 1 to 4, and keeps the payload bits of the lead byte, and
    // each continuation byte adds six more: E2 80 8B gives 0x2 << 12 | 0x00 << 6 | 0x0B, which is
    // U+200B.
    char32_t code = static_cast<unsigned char>(text[i]) & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k)
        code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return code;
}

bool IsFormatCharacter(const std::string& text, std::size_t i, std::size_t length)
{
    const char32_t code = CodePointAt(text, i, length);
    // The runs are in order: the first that does not end below the code.
    const auto* end = std::end(kFormatCharacters);
    // lower_bound finds the first run whose last is not below the code; the code lies in that run
    // only if it also reaches the run's first.
    const auto* run = std::lower_bound(std::begin(kFormatCharacters), end, code,
                                       [](const auto& r, char32_t c) { return r.last < c; });
    return run != end && code >= run->first;
}

}  // namespace

bool IsValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string ShownText(const std::string& text, std::size_t shown)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = Utf8SequenceAt(text, i);
        // A malformed byte counts as one byte. A sequence that would cross `shown` is left out
        // whole, so the cut never splits a character.
        if (i + (length ? length : 1) > shown)
            break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // C1 controls are U+0080 to U+009F: 0xC2 followed by 0x80 to 0x9F.
        const bool escaped = c < 0x20 || c == 0x7F || c == '\\' || c == '"' ||
                             (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) ||
                             (length >= 2 && IsFormatCharacter(text, i, length));
        // Every byte of an escaped or malformed sequence is written as \xNN, so a three-byte
        // format character shows as three escapes.
        if (length == 0 || escaped) {
            length = length ? length : 1;
            for (std::size_t k = 0; k < length; ++k)
                AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    if (i < text.size())
        out += "...";
    return out;
}

void AppendFormatTextV(std::string& out, const char* format, va_list args)
{
    // Writers print hundreds of thousands of short lines into one text, so
    // the common case formats straight into a stack buffer and appends once.
    char small[512];
    va_list probe;
    // vsnprintf consumes the list it is given, so the size probe uses a copy and args stays usable
    // for the second, full-size pass.
    va_copy(probe, args);
    const int length = std::vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    // A negative length (an encoding error) or an empty result appends nothing.
    if (length <= 0)
        return;
    // A length of exactly 512 does not fit with its terminating NUL, so it also takes the heap
    // path.
    if (static_cast<std::size_t>(length) < sizeof small) {
        out.append(small, static_cast<std::size_t>(length));
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    out.append(buffer.data(), static_cast<std::size_t>(length));
}

std::string FormatTextV(const char* format, va_list args)
{
    std::string text;
    AppendFormatTextV(text, format, args);
    return text;
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

std::string EscapedBytes(const std::string& text, std::size_t shown)
{
    std::string out;
    // Bytes at or past `shown` are dropped, and "..." marks that some were.
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > shown)
        out += "...";
    return out;
}
