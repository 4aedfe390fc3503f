// Character classes of 8-bit text and a few whole-text helpers of the
// widget library. Bytes are classified by their value 0 to 255.
#pragma once

#include <string>

extern const std::string gWhitespaceChars;
extern const std::string gAccentedChars;
extern const std::string gPunctuationChars;

extern int gCharTokenClass[256];
extern int gCharIdentClass[256];
extern int gCharNotLineEnd[256];
extern char gCharToBlank[256];

// Fills the four tables; call once at start-up.
void InitCharTables();

// 0 blank (NUL included), 1 punctuation, 2 word character, 3 digit.
int TokenClassOf(unsigned char ch);
// 0 blank, 1 other, 2 identifier character (digits included), 4 NUL.
int IdentClassOf(unsigned char ch);

// These walk the whole text and are true for the empty text.
bool IsIdentifier(const std::string& text);
bool IsNumber(const std::string& text);
bool IsAlpha(const std::string& text);
bool IsWhitespace(const std::string& text);

char IdentCharOrDot(char ch);
// Turns tabs and line ends into blanks; returns the text's length.
int BlankWhitespace(std::string& text);
// True when the identifier that starts b is a prefix of a.
bool SameIdentifierPrefix(const char* a, const char* b);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::string& path);
// Replaces the file's content with the bytes; a path that cannot be opened
// is left alone.
void WriteFileText(const std::string& path, const std::string& text);

// DatWidth -> DAT_WIDTH: a "_" before every capital but the first character.
std::string CamelToUpperSnake(const std::string& text);

class GenericManager {
public:
    virtual ~GenericManager() = default;
};

class BitmapManager : public GenericManager {
public:
    ~BitmapManager() override = default;
};

class CharFuncs {
public:
    virtual ~CharFuncs() = default;
};
