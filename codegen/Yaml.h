// Reader of page descriptions: an indented text that looks like Yaml (nesting
// by indentation, optional "- " list markers) but is read line by line. Load
// turns each line into its text and its nesting level; the page code
// generator then walks the lines with a cursor and a current level that it
// moves itself.
#pragma once

#include <string>
#include <vector>

class Yaml {
public:
    enum { kMaxLevels = 60 };

    Yaml();
    virtual ~Yaml() = default;

    // Appends the file's lines and rewinds. False when the file cannot be
    // read, is not a regular file, or a line's indentation matches no open
    // level, opens one level too many or mixes tabs with blanks; the lines
    // before the bad one stay loaded, the reader is not rewound, and Error()
    // tells what happened (without the path, which the caller names) and
    // ErrorLine() at which line of the description (0 for the whole file).
    bool Load(const std::string& path);
    // The same for a text in memory.
    bool LoadText(const std::string& text);
    const std::string& Error() const { return msError; }
    int ErrorLine() const { return miErrorLine; }

    void Rewind();
    // At least two lines left from the cursor on: a line that is the last
    // of the description never starts anything.
    bool HasNext() const;
    bool MoreAtLevel() const;
    void AddLevel(int delta);
    // Skips deeper lines, hands out the line at the cursor and steps past it.
    void Next(std::string& out);
    // An optional "key value" line: when the line at the cursor (after
    // deeper ones) starts with the key, its text after the first blank, and
    // the cursor steps on; otherwise "" and the cursor stays.
    void GetValue(const std::string& key, std::string& out);
    bool IsExpanding() const { return false; }

    int LineCount() const { return static_cast<int>(mLines.size()); }
    // The description's own number (from 1, empty lines counted) of the line
    // that Next or a matching GetValue handed out last; 0 before any.
    int LineNumber() const;

    int miCursor = 1;
    int miLevel = 1;
    int miTop = 0;
    int miIndents[kMaxLevels] = {};
    std::vector<int> mLevels;
    std::vector<std::string> mLines;
    // The description's line number of each loaded line.
    std::vector<int> mLineNumbers;

private:
    void SkipDeeper();

    int miHanded = -1;
    std::string msError;
    int miErrorLine = 0;
};

// The whole of a description or template file: false with "not a regular
// file" in `error` for a folder, a FIFO or a device, or "cannot be read".
bool ReadDescriptionFile(const std::string& path, std::string& bytes, std::string& error);
