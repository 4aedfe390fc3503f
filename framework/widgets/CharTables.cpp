/*
 * Sorts each byte from 0 to 255 into the token and identifier classes the widget library uses, and
 * keeps four lookup tables built from those rules. The string sets are filled during static
 * initialisation. InitCharTables then fills the tables from TokenClassOf and IdentClassOf, so any
 * code that indexes the tables, SameIdentifierPrefix included, must run after it. The remaining
 * helpers test or rewrite whole texts, or read and write files as raw bytes.
 */
#include "framework/widgets/CharTables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Collects the bytes from from to to inclusive, skipping any found in except; gAccentedChars gets
// 0xE0 to 0xFF less two bytes, 30 bytes in all.
std::string Latin1Range(int from, int to, const std::string& except)
{
    std::string chars;
    for (int c = from; c <= to; ++c)
        if (except.find(static_cast<char>(c)) == std::string::npos)
            chars += static_cast<char>(c);
    return chars;
}

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// NUL is never a member, whatever the set holds.
bool Contains(const std::string& set, unsigned char c) { return c != 0 && set.find(static_cast<char>(c)) != std::string::npos; }

template <class Test>
bool All(const std::string& text, Test test)
{
    return std::all_of(text.begin(), text.end(), [&](char c) { return test(static_cast<unsigned char>(c)); });
}

}  // namespace

const std::string gWhitespaceChars = " \t\r\n";
const std::string gAccentedChars = Latin1Range(0xE0, 0xFF, "\xF7\xF8");
// ASCII punctuation but "_", which belongs to identifiers.
const std::string gPunctuationChars = "!\"#$%&'()**+,-./:;<=>?@[\\]^`{|}~\xA3\xAC";

int gCharTokenClass[256];
int gCharIdentClass[256];
int gCharNotLineEnd[256];
char gCharToBlank[256];

// The order of the tests decides the class. Every byte from 0x80 up is a word character before any
// other rule is tried, digits get 3 ahead of the word test, and only NUL and the four blanks get
// 0. Examples: '7' gives 3, '$' gives 1 and '_' gives 2.
int TokenClassOf(unsigned char ch)
{
    if (ch >= 0x80 || IsAsciiLetter(ch))
        return 2;
    if (IsAsciiDigit(ch))
        return 3;
    if (ch == '_' || Contains(gAccentedChars, ch))
        return 2;
    if (ch == 0 || Contains(gWhitespaceChars, ch))
        return 0;
    return 1;
}

// Unlike the token classes, a byte from 0x80 up is an identifier character only if it is in
// gAccentedChars; other high bytes give 1. Digits give 2, and NUL has its own class, 4.
int IdentClassOf(unsigned char ch)
{
    if (IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == '_')
        return 2;
    if (ch == 0)
        return 4;
    if (Contains(gWhitespaceChars, ch))
        return 0;
    if (Contains(gAccentedChars, ch))
        return 2;
    return 1;
}

void InitCharTables()
{
    for (int i = 0; i < 256; ++i) {
        gCharTokenClass[i] = TokenClassOf(static_cast<unsigned char>(i));
        gCharIdentClass[i] = IdentClassOf(static_cast<unsigned char>(i));
        gCharNotLineEnd[i] = 1;
        gCharToBlank[i] = static_cast<char>(i);
    }
    // Only tab, CR and LF are blanked; vertical tab and form feed keep their bytes.
    gCharToBlank['\n'] = gCharToBlank['\r'] = gCharToBlank['\t'] = ' ';
    gCharNotLineEnd['\r'] = gCharNotLineEnd['\n'] = 0;
}

bool IsIdentifier(const std::string& text)
{
    return All(text, [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

// Only which characters appear is checked, not their order: "-,-." passes, and so does "".
bool IsNumber(const std::string& text)
{
    return All(text, [](unsigned char c) { return IsAsciiDigit(c) || c == ',' || c == '-' || c == '.'; });
}

bool IsAlpha(const std::string& text) { return All(text, IsAsciiLetter); }

bool IsWhitespace(const std::string& text)
{
    return All(text, [](unsigned char c) { return Contains(gWhitespaceChars, c); });
}

char IdentCharOrDot(char ch) { return IsIdentifier(std::string(1, ch)) ? ch : '.'; }

int BlankWhitespace(std::string& text)
{
    for (char& c : text)
        c = gCharToBlank[static_cast<unsigned char>(c)];
    return static_cast<int>(text.size());
}

// Walks b one byte at a time. A byte of b that is not an identifier character, NUL included, ends
// the walk with true, and a mismatch gives false; a shorter a fails on its NUL. Example: a
// "width2" and b "width+1" give true. An identifier of 100 or more bytes gives false. Before
// InitCharTables every class is 0, so the first byte already gives true.
bool SameIdentifierPrefix(const char* a, const char* b)
{
    if (!a)
        return false;
    if (a == b)
        return true;
    for (int i = 0; i < 100; ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (gCharIdentClass[c] != 2)
            return true;
        if (a[i] != b[i])
            return false;
    }
    return false;
}

std::string ReadFileText(const std::string& path)
{
    // Binary mode, so line ends pass through unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Consecutive capitals each get a "_", so "HTMLPage" gives "H_T_M_L_PAGE".
std::string CamelToUpperSnake(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && text[i] >= 'A' && text[i] <= 'Z')
            result += '_';
        result += text[i];
    }
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return result;
}
