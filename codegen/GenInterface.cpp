#include "codegen/GenInterface.h"

#include "codegen/Yaml.h"
#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"
#include "framework/app/TheFrame.h"

#include <wx/log.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kCodegenTraceMask = "codegen";

std::string gYamlPath;
std::string gTemplateCppPath;
std::string gTemplateHPath;
std::string gPageCppPath;
std::string gPageHPath;

namespace {

// Every generated line comes from a fixed format; description text only
// ever fills its arguments.
__attribute__((format(printf, 1, 2))) std::string Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatTextV(format, args);
    va_end(args);
    return out;
}

const char* C(const std::string& text) { return text.c_str(); }

// Description text in a refusal, with its bytes escaped as every message
// of the program shows them: nothing of it reaches the terminal raw.
std::string Shown(const std::string& text) { return EscapedBytes(text); }

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

std::string TrimRight(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

// atoi's reading (leading white space, a sign, digits), held to the int range.
int LeadingInt(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Whole file, with a byte-order mark dropped and CR LF turned into LF, so
// that marker lines match whatever line ends a checkout gave the file.
bool ReadTextFile(const std::string& path, std::string& text, std::string& error)
{
    std::string bytes;
    if (!ReadDescriptionFile(path, bytes, error))
        return false;
    text.clear();
    text.reserve(bytes.size());
    std::size_t i = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
    for (; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += bytes[i];
    }
    return true;
}

// Description text as the inside of a C++ string literal: a backslash, a
// double quote and every control byte escaped, so that no text can close the
// literal or break its line. Control bytes become three-digit octal escapes,
// which end by themselves, where a hex escape would swallow a following
// digit. A question mark after another is escaped too: the pair would
// start a trigraph, which the compiler warns it ignores. The generator
// renames the skeleton's class name everywhere in the page; in text that
// name is spelt with an escape, so the text stays as written.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '?': out += !out.empty() && out.back() == '?' ? "\\?" : "?"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\%03o", c);
                out += octal;
            } else {
                out += ch;
            }
        }
    }
    std::size_t at = 0;
    while ((at = out.find("TemplatePage", at)) != std::string::npos) {
        out.replace(at + 8, 1, "\\120");  // the P
        at += 12;
    }
    return out;
}

// The prefix of a string literal of description text that the GUI library
// shows: text beyond ASCII becomes a wide literal, which the compiler reads
// as UTF-8 and the library takes as it is. A narrow one would go through the
// C library's conversion, which follows the locale the page runs in and
// turns the text into nothing where no UTF-8 locale is installed. Bytes that
// are no UTF-8 stay narrow: a wide literal of them would not compile.
std::string Wide(const std::string& text)
{
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && IsValidUtf8(text) ? "L" : "";
}

bool IsIdentifier(const std::string& text)
{
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (const char c : text)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The generator renames these in the page, so a name that holds one would
// not be the name the rest of the page uses.
bool HoldsRenamedName(const std::string& name)
{
    return name.find("TemplatePage") != std::string::npos ||
           name.find("DO_TEMPLATE_PAGE_REGISTRATIONS") != std::string::npos;
}

// A button's function is declared at file scope under its own name: no
// keyword (the alternative spellings and those of later standards too), no
// name reserved to the compiler, and not the program's entry.
bool IsReservedFunctionName(const std::string& name)
{
    static const char* const kReserved[] = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "main", "mutable", "namespace", "new", "noexcept", "not",
        "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
        "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
        "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor",
        "xor_eq",
    };
    if (name[0] == '_' || name.find("__") != std::string::npos)
        return true;
    for (const char* reserved : kReserved)
        if (name == reserved)
            return true;
    return false;
}

// A decimal int as C++ reads it: an optional minus, no leading zero (that
// would be octal), no blanks, within the range of int.
bool IsWholeNumber(const std::string& text)
{
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::string digits = text.substr(first);
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return false;
    for (const char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    const long long value = std::stoll(digits);
    return first ? value <= static_cast<long long>(INT_MAX) + 1 : value <= INT_MAX;
}

// The old implementation while the new page takes its place: a second
// name for the file, or where the file system has no hard links, its bytes.
struct OldFile {
    bool present = false;
    std::string aside;
    std::string bytes;

    // False when there is a file that cannot be kept. Nothing to keep is no
    // file at all, or a folder, which the rename of the new file then fails
    // on. The second name is hidden and new (a hard link, made only where no
    // name was, of the link itself where the path is one), so nothing
    // planted beside the page is followed or removed.
    bool Keep(const std::string& path)
    {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
            return true;
        present = true;
        const std::size_t cut = path.rfind('/');
        const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
        const std::string name = path.substr(folder.size());
        static unsigned long serial = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            aside = folder + "." + name + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".old";
            if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), 0) == 0)
                return true;
            if (errno != EEXIST)
                break;
        }
        aside.clear();
        return S_ISREG(status.st_mode) && ReadRegularFile(path, bytes) == FileRead::Read;
    }
    void PutBack(const std::string& path)
    {
        if (!present)
            ::unlink(path.c_str());
        else if (!aside.empty())
            std::rename(aside.c_str(), path.c_str());
        else
            WriteFileWhole(path, bytes);
    }
    void Drop()
    {
        if (!aside.empty())
            ::unlink(aside.c_str());
    }
};

}  // namespace

// Everything ReadParam derives from one parameter block.
struct GenInterface::Param {
    Yaml* reader = nullptr;
    std::string item;     // the item line as written
    std::string id;       // identifier part: no blanks, "-", "'" or ","
    std::string qname;    // the item in double quotes
    std::string prompt;
    std::string type;     // without "Anti"
    std::string anti;
    std::string range;
    std::string min, max;
    std::string shared;
    std::string member;   // the shared name, else the identifier part
    std::string units, scale, cond;
    std::string deflt;
    bool defaultGiven = false;
    bool shown = true;
    bool transferred = true;
    bool smart = false;
    std::vector<std::string> labels;

    // Where the description says what: the item line, the lines of the
    // keys that were given and the type line.
    int itemLine = 0, sharedLine = 0, scaleLine = 0, defaultLine = 0, typeLine = 0;

    std::string Dflt(const char* fallback) const { return defaultGiven ? deflt : std::string(fallback); }
};

namespace {

// Names of the skeleton page that generated names must not take: its
// globals, its id base and the members of the page and its base that the
// skeleton and the generated lines call (a button's function named like one
// of these would call the member instead).
const char* const kSkeletonNames[] = {
    "ZerulkanPage", "gZerulkanPage", "giZerulkanPageNextId", "ZerulkanPageHook", "ZerulkanPageCreate",
    "idZerulkanPageBase", "InitVariables", "PopulatePage", "OnValueChanged", "RunValidations", "TransferParameters",
    "DeriveValues", "VhdlGenerics", "VerilogGenerics", "RegisterPage", "SetValidation", "TranslateInt",
    "msPageType", "mParamNames", "mParamIds",
};

const char* KindName(int kind)
{
    static const char* const kNames[] = {"control id", "int", "bool", "wxString", "wxArrayString",
                                         "handler", "function", "skeleton"};
    return kNames[kind];
}

}  // namespace

GenInterface::GenInterface()
{
    Reset();
    for (const char* name : kSkeletonNames)
        mNames[name] = {Kind::Skeleton, 0};
}

void GenInterface::Reset()
{
    for (std::string* section : {&msIds, &msDispatch, &msChoiceInits, &msVarInits, &msVarDeriv, &msPopEx,
                                 &msAcceptChange, &msFunctionDefs, &msValidations, &msVerilogGenerics,
                                 &msVhdlGenerics, &msValueSetters, &msShuttleExchanges, &msShuttleExchangesDerived,
                                 &msParams, &msChoiceDeclares, &msVarDeclares, &msFunctionDeclares})
        section->clear();
    miColumns = -1;
}

void GenInterface::AddLine(std::string& section, const std::string& line)
{
    msLine = line;
    section += "   ";
    section += line;
    section += "\n";
}

void GenInterface::SetColumns(int n)
{
    if (n == miColumns)
        return;
    if (miColumns > 1)
        AddLine(msPopEx, "S.EndMultiColumn();");
    if (n > 1)
        AddLine(msPopEx, Fmt("S.Prop(1).StartMultiColumn(%i,wxEXPAND);", n));
    miColumns = n;
}

void GenInterface::WidenColumns(int n)
{
    if (n >= miColumns)
        SetColumns(n);
}

void GenInterface::WrapCond(std::string& lines, const std::string& condition)
{
    if (condition.empty())
        return;
    const std::size_t equals = condition.find('=');
    const std::string key = condition.substr(0, equals);
    const std::string valueList = equals == std::string::npos ? std::string() : condition.substr(equals + 1);
    std::string wrapped;
    if (valueList.empty()) {
        wrapped = Fmt("   if( CommandLine::Param(\"%s\").IsEmpty() ){", C(Escaped(condition))) + "\n";
    } else {
        std::vector<std::string> values;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = valueList.find(',', start);
            values.push_back(valueList.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        wrapped = "   if(";
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            wrapped += "\n" + Fmt("      (CommandLine::Param(\"%s\") == \"%s\" ) ||", C(Escaped(key)),
                                 C(Escaped(values[i])));
        wrapped += "\n" +
                   Fmt("      (CommandLine::Param(\"%s\") == \"%s\")  ){", C(Escaped(key)), C(Escaped(values.back()))) +
                   "\n";
    }
    lines = wrapped + lines + "   }\n";
}

std::string AddThousandsSeparators(const std::string& text)
{
    std::string rest = text;
    std::string suffix;
    while (EndsWith(rest, "000")) {
        suffix = ",000" + suffix;
        rest.erase(rest.size() - 3);
    }
    return rest + suffix;
}

// ---------------------------------------------------------------------------
// Reading the description

void GenInterface::Read(Yaml& reader)
{
    // A CR inside a line is a line end of another convention or a stray:
    // either way the line is not what it looks like. No string can hold a
    // NUL.
    for (int i = 1; i < reader.LineCount(); ++i) {
        const std::string& line = reader.mLines[i];
        const int number = i < static_cast<int>(reader.mLineNumbers.size()) ? reader.mLineNumbers[i] : 0;
        if (line.find('\r') != std::string::npos)
            Refuse(number, "a CR in the middle of the line");
        if (line.find('\0') != std::string::npos)
            Refuse(number, "a NUL byte, which no string of the page can hold");
    }
    while (reader.HasNext()) {
        std::string line;
        reader.Next(line);
        if (StartsWith(line, "case")) {
            // The skeleton has no switch around its layout for these.
            Refuse(reader.LineNumber(), "a \"case\" line, which the page template has no switch for");
            const std::string layout = msPopEx + "   break;\n" + line + "\n";
            Reset();
            msPopEx = layout;
            reader.Next(line);
        }
        const bool box = line != "NOBOX";
        if (box) {
            AddLine(msPopEx, Fmt("S.StartStatic( %s\"%s\", %i );", C(Wide(line)), C(Escaped(line)),
                                 reader.IsExpanding() ? 1 : 0));
            miColumns = -1;
        } else {
            AddLine(msPopEx, "S.AddFixedText( \"\" );");
        }
        ReadGroup(reader);
        if (box)
            AddLine(msPopEx, "S.EndStatic();");
    }
    CloseLastCase();
    CheckUses();
}

void GenInterface::CloseLastCase()
{
    const std::size_t end = msAcceptChange.size();
    if (end < 2)
        return;
    const std::size_t begin = msAcceptChange.rfind('\n', end - 2);
    const std::string last = msAcceptChange.substr(begin == std::string::npos ? 0 : begin + 1);
    if (StartsWith(last, "   case ") && EndsWith(last, ":\n"))
        AddLine(msAcceptChange, "   break;");
}

void GenInterface::ReadGroup(Yaml& reader)
{
    while (reader.MoreAtLevel())
        ReadItems(reader);
    SetColumns(-1);
}

void GenInterface::ReadItems(Yaml& reader)
{
    while (reader.MoreAtLevel()) {
        reader.Next(msItem);
        reader.AddLevel(+1);
        if (StartsWith(msItem, "Col:"))
            ReadColumns(reader);
        else
            ReadParam(reader);
        reader.AddLevel(-1);
    }
}

void GenInterface::ReadColumns(Yaml& reader)
{
    AddLine(msPopEx, "//Start 3");
    const std::size_t colon = msItem.rfind(':');
    const int n = LeadingInt(msItem.substr(colon + 1));
    SetColumns(n);
    ReadItems(reader);
    SetColumns(-1);
    AddLine(msPopEx, "//End 3");
}

void GenInterface::ReadParam(Yaml& reader)
{
    Param p;
    // The item line was the last one handed out.
    p.itemLine = reader.LineNumber();
    std::string promptLine, shared, altPrompt, units, scale, dflt, constant, displayOnly, rtlOnly, cond, smart,
        hidden, typeLine;
    int constantLine = 0;
    reader.Next(promptLine);
    reader.GetValue("SharedName:", shared);
    p.sharedLine = reader.LineNumber();
    reader.GetValue("AltPrompt:", altPrompt);
    reader.GetValue("Units:", units);
    reader.GetValue("Scale:", scale);
    p.scaleLine = reader.LineNumber();
    reader.GetValue("Default:", dflt);
    p.defaultLine = reader.LineNumber();
    reader.GetValue("Constant:", constant);
    constantLine = reader.LineNumber();
    reader.GetValue("DisplayOnly:", displayOnly);
    reader.GetValue("RtlOnly:", rtlOnly);
    reader.GetValue("Cond:", cond);
    reader.GetValue("SmartPrompts:", smart);
    reader.GetValue("Hidden:", hidden);
    reader.Next(typeLine);
    p.typeLine = reader.LineNumber();
    wxLogTrace(kCodegenTraceMask, "Name:%s Default:%s Type:%s", wxString::FromUTF8(promptLine),
               wxString::FromUTF8(dflt), wxString::FromUTF8(typeLine));

    p.reader = &reader;
    p.item = msItem;
    for (char c : msItem)
        if (c != ' ' && c != '-' && c != '\'' && c != ',')
            p.id += c;
    p.qname = "\"" + Escaped(msItem) + "\"";
    // The prompt's comment starts at its apostrophe; the blank before it
    // belongs to neither. The prompt only ever stands inside literals.
    p.prompt = TrimRight(promptLine.substr(0, promptLine.find('\'')));
    if (!altPrompt.empty())
        p.prompt = altPrompt;
    p.prompt = Escaped(p.prompt);
    const std::size_t blank = typeLine.find(' ');
    p.type = typeLine.substr(0, blank);
    if (StartsWith(p.type, "Anti")) {
        p.anti = "Anti";
        p.type.erase(0, 4);
    }
    p.range = blank == std::string::npos ? std::string() : typeLine.substr(blank + 1);
    const std::size_t dots = p.range.find("..");
    if (dots != std::string::npos) {
        p.min = p.range.substr(0, dots);
        p.max = p.range.substr(dots + 2);
    }
    p.shared = shared;
    p.member = shared.empty() ? p.id : shared;
    p.units = Escaped(units);
    p.scale = scale;
    p.cond = cond;
    p.deflt = dflt.empty() ? constant : dflt;
    p.defaultGiven = !p.deflt.empty();
    if (dflt.empty())
        p.defaultLine = constantLine;
    p.shown = constant.empty() && hidden.empty();
    p.transferred = displayOnly.empty();
    p.smart = !smart.empty();
    CheckParam(p);

    AddLine(msIds, Fmt("id%s,", C(p.id)));
    Declare(p, "id" + p.id, Kind::Id);
    if (p.smart) {
        AddLine(msIds, Fmt("id%sSmartPrompt,", C(p.id)));
        Declare(p, "id" + p.id + "SmartPrompt", Kind::Id);
    }
    AddLine(msAcceptChange, Fmt("case id%s:", C(p.id)));
    if (p.smart)
        AddLine(msPopEx, "S.mbSmartPrompts = true;");

    struct TypeRule {
        const char* prefix;
        void (GenInterface::*read)(Param&);
    };
    static const TypeRule kRules[] = {
        {"Number", &GenInterface::ReadNumber}, {"String", &GenInterface::ReadString},
        {"Tickbox", &GenInterface::ReadTickbox}, {"Tickbit", &GenInterface::ReadTickbit},
        {"Choice", &GenInterface::ReadChoice}, {"Radio", &GenInterface::ReadRadio},
        {"Button", &GenInterface::ReadButton}, {"Text", &GenInterface::ReadText},
        {"VText", &GenInterface::ReadVText},
    };
    bool known = false;
    for (const TypeRule& rule : kRules) {
        if (StartsWith(p.type, rule.prefix)) {
            (this->*rule.read)(p);
            known = true;
            break;
        }
    }
    if (!known) {
        // Left where it would fail to compile, for whoever reads the sections.
        AddLine(msPopEx, Fmt("---Unknown type %s---", C(p.type)));
        if (typeLine.empty())
            Refuse(p.itemLine, "the block has no type");
        else
            Refuse(p.typeLine, "unknown type \"" + Shown(p.anti + p.type) + "\"");
    }

    if (p.smart)
        AddLine(msPopEx, "S.mbSmartPrompts = false;");
}

// What of a block can only become code that compiles when it is well
// formed: its name, its shared name, and the numbers, flags and function
// name that go into the page as code, not as text.
void GenInterface::CheckParam(const Param& p)
{
    const std::string shownItem = Shown(p.item);
    const char* item = C(shownItem);
    if (!IsIdentifier(p.id)) {
        Refuse(p.itemLine, p.id.empty() ? "an item without a name"
                                        : Fmt("item name \"%s\" is not a C++ identifier", item));
    } else if (HoldsRenamedName(p.id)) {
        Refuse(p.itemLine, Fmt("item name \"%s\" holds a name the generator renames", item));
    } else {
        const auto known = mItemLines.find(p.id);
        if (known != mItemLines.end())
            Refuse(p.itemLine, Fmt("item name \"%s\" is the name of the item on line %i too", item, known->second));
        else
            mItemLines[p.id] = p.itemLine;
    }
    if (!p.shared.empty() && (!IsIdentifier(p.shared) || HoldsRenamedName(p.shared)))
        Refuse(p.sharedLine, Fmt("SharedName \"%s\" is not a C++ identifier the page can use", C(Shown(p.shared))));

    const bool number = StartsWith(p.type, "Number");
    if (number && !p.range.empty() && (p.range.find("..") == std::string::npos || !IsWholeNumber(p.min) ||
                                       !IsWholeNumber(p.max)))
        Refuse(p.typeLine, Fmt("range \"%s\" is not two decimal ints joined by \"..\"", C(Shown(p.range))));
    if (number && p.defaultGiven && !IsWholeNumber(p.deflt))
        Refuse(p.defaultLine, Fmt("default \"%s\" is not a decimal int", C(Shown(p.deflt))));
    if (number && p.shown && !p.scale.empty() && !IsWholeNumber(p.scale))
        Refuse(p.scaleLine, Fmt("scale \"%s\" is not a decimal int", C(Shown(p.scale))));
    if ((StartsWith(p.type, "Tickbox") || StartsWith(p.type, "Tickbit")) && p.defaultGiven &&
        p.deflt != "true" && p.deflt != "false" && p.deflt != "0" && p.deflt != "1")
        Refuse(p.defaultLine, Fmt("default \"%s\" is not true or false", C(Shown(p.deflt))));
    // Only a button with its own handler writes the call.
    if (StartsWith(p.type, "Button") && p.shown && p.shared.empty()) {
        if (p.range.empty())
            Refuse(p.typeLine, "a button without a function name");
        else if (!IsIdentifier(p.range))
            Refuse(p.typeLine, Fmt("function name \"%s\" is not a C++ identifier", C(Shown(p.range))));
        else if (IsReservedFunctionName(p.range) || HoldsRenamedName(p.range))
            Refuse(p.typeLine, Fmt("function name \"%s\" is a keyword or a reserved name", C(Shown(p.range))));
    }
}

void GenInterface::Refuse(int line, const std::string& reason)
{
    if (!msRefusal.empty())
        return;
    msRefusal = reason;
    miRefusalLine = line;
}

// Every name a page declares is declared once: two items, or two names that
// items derive (idX_0 of a radio group X and the id of an item X_0), or a
// derived name and one of the skeleton's, would not compile. The functions
// that buttons call may be named by several buttons.
void GenInterface::Declare(const Param& p, const std::string& name, Kind kind)
{
    const auto known = mNames.find(name);
    if (known == mNames.end()) {
        mNames[name] = {kind, p.itemLine};
        return;
    }
    if (kind == Kind::Function && known->second.kind == Kind::Function)
        return;
    const bool function = kind == Kind::Function;
    const std::string what =
        function ? Fmt("function name \"%s\"", C(Shown(name)))
                 : Fmt("item \"%s\" declares %s, which", C(Shown(p.item)), C(Shown(name)));
    if (known->second.kind == Kind::Skeleton)
        Refuse(function ? p.typeLine : p.itemLine, what + " is a name of the page template");
    else
        Refuse(function ? p.typeLine : p.itemLine,
               Fmt("%s is declared by the item on line %i too", C(what), known->second.line));
}

void GenInterface::Use(const Param& p, const std::string& name, Kind kind, bool viaSharedName)
{
    const char* kindName = KindName(static_cast<int>(kind));
    std::string why;
    if (viaSharedName)
        why = Fmt("SharedName \"%s\" names no block with the %s member %s", C(Shown(p.shared)), kindName,
                  C(Shown(name)));
    else if (!p.shared.empty())
        why = Fmt("item \"%s\" has a SharedName, so it declares no %s member %s, which its lines use",
                  C(Shown(p.item)), kindName, C(Shown(name)));
    else
        why = Fmt("item \"%s\" uses the %s member %s, which no block of the page declares", C(Shown(p.item)),
                  kindName, C(Shown(name)));
    mUses.push_back({name, kind, viaSharedName ? p.sharedLine : p.itemLine, why});
}

// A use of a name that no block declares, or declares as another kind of
// member, would not compile: a SharedName must name a block whose member
// fits, and a block that shares declares no member of its own for the
// lines that still name it.
void GenInterface::CheckUses()
{
    for (const NameUse& use : mUses) {
        const auto known = mNames.find(use.name);
        if (known != mNames.end() && known->second.kind == use.kind)
            continue;
        Refuse(use.line, use.why);
    }
}

void GenInterface::CaseBody()
{
    AddLine(msAcceptChange, "   " + msLine);
    AddLine(msAcceptChange, "   break;");
}

// A transferred parameter: its transfer line (also kept for the derived
// exchanges) and its name and id in the page's parameter lists.
void GenInterface::AddTransfer(const Param& p, const std::string& transfer)
{
    AddLine(msShuttleExchanges, transfer);
    AddLine(msShuttleExchangesDerived, transfer);
    AddLine(msParams, Fmt("mParamNames.Add( \"%s\" );mParamIds.Add( id%s );", C(p.id), C(p.id)));
}

void GenInterface::ReadNumber(Param& p)
{
    const std::string mi = "mi" + p.member;
    const bool viaShared = !p.shared.empty();
    if (p.shown) {
        Use(p, mi, Kind::Int, viaShared);
        WidenColumns(p.type == "Number" ? 3 : 5);
        std::string layout;
        if (p.scale.empty())
            AddLine(layout, Fmt("S.Id( id%s ).TieTextBox( %s\"%s :\", %s );", C(p.id), C(Wide(p.prompt)), C(p.prompt),
                                C(mi)));
        else
            AddLine(layout, Fmt("S.Id( id%s ).TieTextBox( %s\"%s :\", %s, 0, %s );", C(p.id), C(Wide(p.prompt)),
                                C(p.prompt), C(mi), C(p.scale)));
        CaseBody();
        if (p.units.empty()) {
            AddLine(layout, "S.AddValidation( 0 );");
        } else {
            AddLine(layout, "S.StartHorizontalLay( wxALIGN_LEFT, 0 );");
            AddLine(layout, Fmt("S.AddUnits(%s\"%s\");", C(Wide(p.units)), C(p.units)));
            AddLine(layout, "S.AddValidation( 0 );");
            AddLine(layout, "S.EndHorizontalLay();");
            miColumns = 1000;
        }
        if (p.type == "NumberBlank") {
            AddLine(layout, "S.AddUnits(\" \");");
            AddLine(layout, "S.AddUnits(\" \");");
        }
        WrapCond(layout, p.cond);
        msPopEx += layout;
        // The int's least value as an int: written as a literal it is a
        // negated long, and comparing an int with it draws a warning.
        const std::string min = p.min == "-2147483648" ? "(-2147483647-1)" : p.min;
        if (!p.min.empty())
            AddLine(msValidations,
                    Fmt("SetValidation( (%s<=%s) && (%s<=%s), id%s, %s\"'%s' must be between %s and %s\");", C(min),
                        C(mi), C(mi), C(p.max), C(p.id), C(Wide(p.prompt)), C(p.prompt),
                        C(AddThousandsSeparators(p.min)), C(AddThousandsSeparators(p.max))));
    }
    // The generics and the transfer name the block's own member.
    Use(p, "mi" + p.id, Kind::Int, false);
    AddLine(msVerilogGenerics,
            Fmt("   wxString::Format(\"  parameter %-20s = %%d;\\n\",mi%s)+", C(Escaped(p.item)), C(p.id)));
    AddLine(msVhdlGenerics,
            Fmt("   wxString::Format(\"  constant %-20s : integer := %%d;\\n\",mi%s)+", C(Escaped(p.item)), C(p.id)));
    AddLine(msValueSetters, Fmt("if( Name == %-20s ) {%25s = atoi( Value.c_str() );}", C(p.qname), C(mi)));
    if (p.transferred) {
        const std::string transfer =
            Fmt("S.TransferInt(   %-20s, %-25s, %-10s);", C(p.qname), C("mi" + p.id), C(p.Dflt("0")));
        AddTransfer(p, transfer);
    }
    if (p.shared.empty()) {
        Declare(p, "mi" + p.id, Kind::Int);
        AddLine(msVarDeclares, Fmt("int mi%s;", C(p.id)));
        AddLine(msVarInits, Fmt("%-25s= %s;", C("mi" + p.id), C(p.Dflt("0"))));
    }
}

void GenInterface::ReadString(Param& p)
{
    const std::string ms = "ms" + p.id;
    if (p.shown) {
        WidenColumns(p.type == "String" ? 3 : 5);
        AddLine(msPopEx, Fmt("S.Id( id%s ).TieTextBox( %s\"%s :\", %s );", C(p.id), C(Wide(p.prompt)), C(p.prompt),
                             C(ms)));
        CaseBody();
        AddLine(msPopEx, "S.AddValidation( 0 );");
        if (p.type == "StringBlank") {
            AddLine(msPopEx, "S.AddUnits(\" \");");
            AddLine(msPopEx, "S.AddUnits(\" \");");
        }
        // A comment, but its text stays escaped all the same: no line end
        // or line splice can come through.
        const std::string min = Escaped(p.min);
        const std::string max = Escaped(p.max);
        AddLine(msValidations,
                Fmt("//SetValidation( (%s<=%s) && (%s<=%s), id%s, \"'%s' must be between %s and %s\");", C(min), C(ms),
                    C(ms), C(max), C(p.id), C(p.prompt), C(min), C(max)));
    }
    AddLine(msVerilogGenerics,
            Fmt("   wxString::Format(\"  parameter %-20s = \\\"%%s\\\";\\n\",ms%s.c_str())+", C(Escaped(p.item)),
                C(p.id)));
    // The length goes through "%d", which wants an int, not a size_t.
    AddLine(msVhdlGenerics,
            Fmt("   wxString::Format(\"  constant %-20s : string( 1 to %%-2d ) := \\\"%%s\\\";\\n\",(int)ms%s.Length(), "
                "ms%s.c_str())+",
                C(Escaped(p.item)), C(p.id), C(p.id)));
    AddLine(msValueSetters, Fmt("if( Name == %-20s ) {%25s = Value.c_str();}", C(p.qname), C(ms)));
    if (p.transferred) {
        // The padding stays outside the literal, so the default is the text itself.
        const std::string transfer =
            Fmt("S.TransferString(%-20s, %-25s, %-12s);", C(p.qname), C(ms),
                C(Wide(p.Dflt("")) + "\"" + Escaped(p.Dflt("")) + "\""));
        AddTransfer(p, transfer);
    }
    Declare(p, ms, Kind::Text);
    AddLine(msVarDeclares, Fmt("wxString ms%s;", C(p.id)));
    AddLine(msVarInits, Fmt("%-25s= %s\"%s\";", C(ms), C(Wide(p.Dflt("0"))), C(Escaped(p.Dflt("0")))));
}

void GenInterface::ReadTickbox(Param& p)
{
    if (p.shown) {
        if (p.type != "TickboxInline")
            WidenColumns(2);
        std::string layout;
        AddLine(layout, Fmt("S.Id( id%s ).Tie%sCheckBox( %s\"%s\", mb%s );", C(p.id), C(p.anti), C(Wide(p.prompt)),
                            C(p.prompt), C(p.member)));
        CaseBody();
        AddLine(layout, "S.AddValidation( 0 );");
        WrapCond(layout, p.cond);
        msPopEx += layout;
    }
    TickTail(p);
}

void GenInterface::ReadTickbit(Param& p)
{
    if (p.shown) {
        std::string layout;
        AddLine(layout, Fmt("S.Id( id%s ).Tie%sCheckBox( \"\", mb%s );", C(p.id), C(p.anti), C(p.member)));
        CaseBody();
        WrapCond(layout, p.cond);
        msPopEx += layout;
    }
    TickTail(p);
}

void GenInterface::TickTail(Param& p)
{
    // The control (when shown) and the generics name the member, the
    // transfer the block's own.
    Use(p, "mb" + p.member, Kind::Bool, !p.shared.empty());
    AddLine(msVerilogGenerics,
            Fmt("   wxString::Format(\"  parameter %-20s = %%d;\\n\",mb%s ? 1:0)+", C(Escaped(p.item)), C(p.member)));
    AddLine(msVhdlGenerics, Fmt("   wxString::Format(\"  constant %-20s : integer := %%d;\\n\",mb%s ? 1:0)+",
                                C(Escaped(p.item)), C(p.member)));
    AddLine(msValueSetters, Fmt("if( Name == %-20s ) {%25s = (Value==\"true\");}", C(p.qname), C("mb" + p.member)));
    if (p.transferred) {
        const std::string transfer =
            Fmt("S.TransferBool(  %-20s, %-25s, %-10s);", C(p.qname), C("mb" + p.id), C(p.Dflt("false")));
        AddTransfer(p, transfer);
        Use(p, "mb" + p.id, Kind::Bool, false);
    }
    if (p.shared.empty()) {
        Declare(p, "mb" + p.id, Kind::Bool);
        AddLine(msVarDeclares, Fmt("bool mb%s;", C(p.id)));
        AddLine(msVarInits, Fmt("%-25s= %s;", C("mb" + p.id), C(p.Dflt("false"))));
    }
}

namespace {

enum ChoiceVariant { Plain, Enum, Str, Iota };

// "ChoiceEnum", "RadioStr" and so on; the kind's own name is the prefix.
ChoiceVariant VariantOf(const std::string& type, const char* kind)
{
    const std::string base = kind;
    if (StartsWith(type, base + "Enum"))
        return Enum;
    if (StartsWith(type, base + "Str"))
        return Str;
    if (StartsWith(type, base + "Iota"))
        return Iota;
    return Plain;
}

}  // namespace

// The items one level below the type line: labels, for the valued variants
// "value:label" split at the last colon. A default given as a label becomes
// that label's index.
void GenInterface::ReadChoiceItems(Param& p)
{
    Yaml& reader = *p.reader;
    const ChoiceVariant variant = VariantOf(p.type, StartsWith(p.type, "Radio") ? "Radio" : "Choice");
    const bool valued = variant == Enum || variant == Str;
    reader.AddLevel(+1);
    int index = 0;
    bool matched = false;
    std::string newDefault = p.Dflt("0");
    while (reader.MoreAtLevel()) {
        std::string item;
        reader.Next(item);
        std::string value;
        std::string label = item;
        const std::size_t colon = item.rfind(':');
        if (valued && colon != std::string::npos) {
            value = item.substr(0, colon);
            label = item.substr(colon + 1);
        }
        if (label == p.deflt) {
            newDefault = Fmt("%i", index);
            matched = true;
        }
        if (valued)
            AddLine(msChoiceInits, Fmt("m%sEnumValues.Add( %s\"%s\" );m%sChoices.Add( %s\"%s\" );", C(p.id),
                                       C(Wide(value)), C(Escaped(value)), C(p.id), C(Wide(label)), C(Escaped(label))));
        else
            AddLine(msChoiceInits, Fmt("m%sChoices.Add( %s\"%s\" );", C(p.id), C(Wide(label)), C(Escaped(label))));
        p.labels.push_back(label);
        ++index;
    }
    const char* kind = StartsWith(p.type, "Radio") ? "Radio" : "Choice";
    if (index == 0)
        Refuse(p.typeLine, Fmt("a %s without items", kind));
    // A default that is no label stands in the page as the index itself.
    else if (p.defaultGiven && !matched &&
             !(IsWholeNumber(p.deflt) && std::stoll(p.deflt) >= 0 && std::stoll(p.deflt) < index))
        Refuse(p.defaultLine, Fmt("default \"%s\" is neither an item of the %s nor an index from 0 to %i",
                                  C(Shown(p.deflt)), kind, index - 1));
    p.deflt = newDefault;
    reader.AddLevel(-1);
}

void GenInterface::ChoiceDeclares(const Param& p)
{
    const ChoiceVariant variant = VariantOf(p.type, StartsWith(p.type, "Radio") ? "Radio" : "Choice");
    if (variant == Enum || variant == Str) {
        Declare(p, "m" + p.id + "EnumValues", Kind::List);
        AddLine(msChoiceDeclares, Fmt("wxArrayString m%sEnumValues;", C(p.id)));
    }
    Declare(p, "m" + p.id + "Choices", Kind::List);
    AddLine(msChoiceDeclares, Fmt("wxArrayString m%sChoices;", C(p.id)));
}

void GenInterface::ReadChoice(Param& p)
{
    const ChoiceVariant variant = VariantOf(p.type, "Choice");
    const bool valued = variant == Enum || variant == Str;
    if (p.shown) {
        if (p.type != "ChoiceInline")
            WidenColumns(3);
        Use(p, "mi" + p.member, Kind::Int, !p.shared.empty());
        Use(p, "m" + p.member + "Choices", Kind::List, !p.shared.empty());
        std::string layout;
        AddLine(layout, Fmt("S.Id( id%s ).TieChoice(  %s\"%s :\", mi%s, &m%sChoices );", C(p.id), C(Wide(p.prompt)),
                            C(p.prompt), C(p.member), C(p.member)));
        CaseBody();
        AddLine(layout, "S.AddValidation( 0 );");
        WrapCond(layout, p.cond);
        msPopEx += layout;
    } else {
        wxLogTrace(kCodegenTraceMask, "Constant choice");
    }
    // A choice without controls still needs its lists: its generics and its
    // transfer name them, and its items must be read, not taken for the
    // next item lines.
    ChoiceDeclares(p);
    ReadChoiceItems(p);
    if (p.shown) {
        Declare(p, "mid" + p.id, Kind::Int);
        AddLine(msVarDeclares, Fmt("int mid%s;", C(p.id)));
        AddLine(msVarDeriv, Fmt(valued ? "mid%s = TranslateInt( mi%s, m%sEnumValues );"
                                       : "mid%s = TranslateInt( mi%s, m%sChoices );",
                                C(p.id), C(p.id), C(p.id)));
    }
    ChoiceTail(p);
}

void GenInterface::ReadRadio(Param& p)
{
    const ChoiceVariant variant = VariantOf(p.type, "Radio");
    const bool valued = variant == Enum || variant == Str;
    if (p.shown) {
        if (p.type != "RadioInline")
            WidenColumns(3);
        ChoiceDeclares(p);
        ReadChoiceItems(p);
        Use(p, "mi" + p.member, Kind::Int, !p.shared.empty());
        std::string group;
        AddLine(group, Fmt("S.Id( id%s ).StartRadioButtonGroup( mi%s );", C(p.id), C(p.member)));
        for (std::size_t j = 0; j < p.labels.size(); ++j) {
            const int button = static_cast<int>(j);
            AddLine(msIds, Fmt("id%s_%i,", C(p.id), button));
            const std::string buttonId = Fmt("id%s_%i", C(p.id), button);
            Declare(p, buttonId, Kind::Id);
            AddLine(group,
                    Fmt("S.Id( %s ).TieRadioButton( %s\"%s\", %i);", C(buttonId), C(Wide(p.labels[j])),
                        C(Escaped(p.labels[j])), button));
        }
        AddLine(group, "S.EndRadioButtonGroup();");
        // A click carries the clicked button's id, so every button runs the
        // group's lines, which read the whole group.
        for (std::size_t j = 0; j < p.labels.size(); ++j)
            AddLine(msAcceptChange, Fmt("case id%s_%i:", C(p.id), static_cast<int>(j)));
        AddLine(msAcceptChange, "   " + group);
        AddLine(msAcceptChange, "   break;");
        AddLine(group, "S.AddValidation( 0 );");
        WrapCond(group, p.cond);
        msPopEx += group;
        Declare(p, "mid" + p.id, Kind::Int);
        AddLine(msVarDeclares, Fmt("int mid%s;", C(p.id)));
        AddLine(msVarDeriv, Fmt(valued ? "mid%s = TranslateInt( mi%s, m%sEnumValues );"
                                       : "mid%s = TranslateInt( mi%s, m%sChoices );",
                                C(p.id), C(p.id), C(p.id)));
    } else {
        wxLogTrace(kCodegenTraceMask, "Constant choice");
        ChoiceDeclares(p);
        ReadChoiceItems(p);
    }
    ChoiceTail(p);
}

// Generics, member, set-by-name line, transfers and default: the same for
// choices and radio groups, shown or not.
void GenInterface::ChoiceTail(const Param& p)
{
    const ChoiceVariant variant = VariantOf(p.type, StartsWith(p.type, "Radio") ? "Radio" : "Choice");
    const char* id = C(p.id);
    const std::string escapedItem = Escaped(p.item);
    const char* item = C(escapedItem);
    switch (variant) {
    case Iota:
        AddLine(msVerilogGenerics, Fmt("   wxString::Format(\"  parameter %-20s = %%d;\\n\",mi%s)+", item, id));
        AddLine(msVhdlGenerics, Fmt("   wxString::Format(\"  constant %-20s : integer := %%d;\\n\",mi%s)+", item, id));
        break;
    case Str:
        AddLine(msVerilogGenerics,
                Fmt("   wxString::Format(\"  parameter %-20s = \\\"%%s\\\";\\n\",m%sEnumValues[mi%s].c_str() )+", item,
                    id, id));
        // The length goes through "%d", which wants an int, not a size_t.
        AddLine(msVhdlGenerics,
                Fmt("   wxString::Format(\"  constant %-20s : string( 1 to %%d ) := \\\"%%s\\\";\\n\","
                    "(int)m%sEnumValues[mi%s].Length(), m%sEnumValues[mi%s].c_str() )+",
                    item, id, id, id, id));
        break;
    case Enum:
        AddLine(msVerilogGenerics,
                Fmt("   wxString::Format(\"  parameter %-20s = %%s;\\n\",m%sEnumValues[mi%s].c_str() )+", item, id, id));
        AddLine(msVhdlGenerics,
                Fmt("   wxString::Format(\"  constant %-20s : integer := %%s;\\n\",m%sEnumValues[mi%s].c_str() )+", item,
                    id, id));
        break;
    case Plain:
        AddLine(msVerilogGenerics,
                Fmt("   wxString::Format(\"  parameter %-20s = %%s;\\n\",m%sChoices[mi%s].c_str() )+", item, id, id));
        AddLine(msVhdlGenerics,
                Fmt("   wxString::Format(\"  constant %-20s : integer := %%s;\\n\",m%sChoices[mi%s].c_str() )+", item,
                    id, id));
        break;
    }
    Declare(p, "mi" + p.id, Kind::Int);
    AddLine(msVarDeclares, Fmt("int mi%s;", id));
    AddLine(msValueSetters, Fmt("if( Name == %-20s ) {%25s = atoi( Value.c_str() );}", C(p.qname), C("mi" + p.id)));
    if (p.transferred) {
        const std::string dflt = p.Dflt("0");
        const std::string derived = (p.shown ? "mid" : "mi") + p.id;
        switch (variant) {
        case Plain:
            AddLine(msShuttleExchanges, Fmt("S.TransferEnum(  %-20s, %-25s, %-10s, m%sChoices );", C(p.qname),
                                            C("mi" + p.id), C(dflt), id));
            break;
        case Enum:
        case Str:
            AddLine(msShuttleExchanges, Fmt("S.TransferEnum(  %-20s, %-25s, %-10s, m%sEnumValues );", C(p.qname),
                                            C("mi" + p.id), C(dflt), id));
            AddLine(msShuttleExchangesDerived,
                    Fmt("S.TransferInt(   %-20s, %-25s, %-10s);", C(p.qname), C(derived), C(dflt)));
            break;
        case Iota:
            AddLine(msShuttleExchanges,
                    Fmt("S.TransferInt(   %-20s, %-25s, %-10s);", C(p.qname), C("mi" + p.id), C(dflt)));
            AddLine(msShuttleExchangesDerived,
                    Fmt("S.TransferInt(   %-20s, %-25s, %-10s);", C(p.qname), C(derived), C(dflt)));
            break;
        }
        AddLine(msParams, Fmt("mParamNames.Add( \"%s\" );mParamIds.Add( id%s );", id, id));
    }
    if (p.shared.empty())
        AddLine(msVarInits, Fmt("%-25s= %s;", C("mi" + p.id), C(p.Dflt("0"))));
}

void GenInterface::ReadButton(Param& p)
{
    if (!p.shown)
        return;
    AddLine(msPopEx, Fmt("//S.Id( id%s ).TieFindFile(  \"%s\", ms%s );", C(p.id), C(p.prompt), C(p.member)));
    AddLine(msPopEx, Fmt("S.Id( id%s ).AddButton(  %s\"%s\");", C(p.id), C(Wide(p.prompt)), C(p.prompt)));
    CaseBody();
    if (!p.shared.empty())
        return;
    Declare(p, "ms" + p.id, Kind::Text);
    Declare(p, "Do" + p.id, Kind::Handler);
    if (IsIdentifier(p.range))
        Declare(p, p.range, Kind::Function);
    AddLine(msVarDeclares, Fmt("wxString ms%s;", C(p.id)));
    AddLine(msVarInits, Fmt("ms%s=\"\";", C(p.id)));
    AddLine(msDispatch, Fmt("EVT_BUTTON(id%s, TemplatePage::Do%s)", C(p.id), C(p.id)));
    AddLine(msFunctionDeclares, Fmt("void Do%s( wxCommandEvent & Evt );", C(p.id)));
    // Called by its qualified name: inside the handler a bare name would
    // find a member the page inherits first (Update, Show, Close, ...).
    // The handler has no use for its event; the build's -Wextra would say so.
    AddLine(msFunctionDefs, Fmt("\nextern void %s();\n"
                                "void TemplatePage::Do%s( [[maybe_unused]] wxCommandEvent & Evt )\n{\n   ::%s();\n}\n",
                                C(p.range), C(p.id), C(p.range)));
}

void GenInterface::ReadText(Param& p)
{
    if (!p.shown) {
        AddLine(msPopEx, Fmt("S.AddFixedText(  \"%s\");", C(Escaped(p.item))));
        return;
    }
    AddLine(msPopEx, Fmt("S.Id( id%s ).AddPrompt(  %s\"%s :\");", C(p.id), C(Wide(p.prompt)), C(p.prompt)));
    AddLine(msPopEx, Fmt("S.AddFixedText(  CommandLine::Param(\"%s\"));", C(p.prompt)));
    AddLine(msAcceptChange, "   ");
    AddLine(msAcceptChange, "   break;");
    AddLine(msPopEx, "S.AddValidation( 0 );");
}

void GenInterface::ReadVText(Param& p)
{
    if (!p.shown) {
        AddLine(msPopEx, Fmt("S.AddFixedText(  \"%s\");", C(Escaped(p.item))));
        return;
    }
    const std::string ms = "ms" + p.id;
    Declare(p, ms, Kind::Text);
    WidenColumns(p.type == "VText" ? 3 : 5);
    AddLine(msPopEx, Fmt("S.AddPrompt(  %s\"%s :\");", C(Wide(p.prompt)), C(p.prompt)));
    AddLine(msPopEx, Fmt("S.Id( id%s ).TieVariableText( %s );", C(p.id), C(ms)));
    CaseBody();
    AddLine(msPopEx, "S.AddValidation( 0 );");
    AddLine(msVarDeclares, Fmt("wxString %s;", C(ms)));
    AddLine(msVarInits, Fmt("%-25s= %s\"%s\";", C(ms), C(Wide(p.Dflt("0"))), C(Escaped(p.Dflt("0")))));
}

// ---------------------------------------------------------------------------
// Writing the page

void GenInterface::ReplaceInText(const std::string& oldText, const std::string& newText)
{
    if (oldText.empty())
        return;
    std::size_t at = 0;
    while ((at = msText.find(oldText, at)) != std::string::npos) {
        msText.replace(at, oldText.size(), newText);
        at += newText.size();
    }
}

namespace {

struct Marker {
    const char* line;
    std::string GenInterface::*section;
};

const Marker kImplementationMarkers[] = {
    {"//<Ids>\n", &GenInterface::msIds},
    {"//<Dispatch>\n", &GenInterface::msDispatch},
    {"//<ChoiceInits>\n", &GenInterface::msChoiceInits},
    {"//<VarInits>\n", &GenInterface::msVarInits},
    {"//<VarDeriv>\n", &GenInterface::msVarDeriv},
    {"//<PopEx>\n", &GenInterface::msPopEx},
    {"//<AcceptChange>\n", &GenInterface::msAcceptChange},
    {"//<FunctionDefs>\n", &GenInterface::msFunctionDefs},
    {"//<VerilogGenerics>\n", &GenInterface::msVerilogGenerics},
    {"//<Validations>\n", &GenInterface::msValidations},
    {"//<VhdlGenerics>\n", &GenInterface::msVhdlGenerics},
    {"//<ValueSetters>\n", &GenInterface::msValueSetters},
    {"//<ShuttleExchanges>\n", &GenInterface::msShuttleExchanges},
    {"//<ShuttleExchangesDerived>\n", &GenInterface::msShuttleExchangesDerived},
    {"//<Params>\n", &GenInterface::msParams},
};

const Marker kHeaderMarkers[] = {
    {"//<Ids>\n", &GenInterface::msIds},
    {"//<ChoiceDeclares>\n", &GenInterface::msChoiceDeclares},
    {"//<VarDeclares>\n", &GenInterface::msVarDeclares},
    {"//<FunctionDeclares>\n", &GenInterface::msFunctionDeclares},
};

}  // namespace

bool GenInterface::Write(std::string* error)
{
    auto fail = [error](const std::string& path, const std::string& what) {
        if (error)
            *error = path + ": " + what;
        return false;
    };
    // Both templates first: a missing one must not leave half a page.
    std::string cppTemplate, hTemplate, why;
    if (!ReadTextFile(gTemplateCppPath, cppTemplate, why))
        return fail(gTemplateCppPath, why);
    if (!ReadTextFile(gTemplateHPath, hTemplate, why))
        return fail(gTemplateHPath, why);

    msText = cppTemplate;
    for (const Marker& marker : kImplementationMarkers)
        ReplaceInText(marker.line, this->*marker.section);
    ReplaceInText("TemplatePage", "ZerulkanPage");
    const std::string cppText = msText;

    msText = hTemplate;
    for (const Marker& marker : kHeaderMarkers)
        ReplaceInText(marker.line, this->*marker.section);
    ReplaceInText("DO_TEMPLATE_PAGE_REGISTRATIONS", "DO_Zerulkan_REGISTRATIONS");
    ReplaceInText("TemplatePage", "ZerulkanPage");

    // Each file is written whole beside itself under a name of its own and
    // renamed over the old one, so a failed write leaves the old page whole
    // and nothing planted beside it is followed or removed. The old
    // implementation keeps a second name until the header is in place, so
    // that a failed header can put it back: both new files or neither.
    OldFile old;
    if (!old.Keep(gPageCppPath))
        return fail(gPageCppPath, "cannot be written");
    if (!WriteFileWhole(gPageCppPath, cppText)) {
        old.Drop();
        return fail(gPageCppPath, "cannot be written");
    }
    if (!WriteFileWhole(gPageHPath, msText)) {
        old.PutBack(gPageCppPath);
        return fail(gPageHPath, "cannot be written");
    }
    old.Drop();
    return true;
}

void GenInterface::EmptyHook(int) {}

bool ReadPageDescription(GenInterface& generator, std::string* error)
{
    Yaml reader;
    if (!reader.Load(gYamlPath)) {
        if (error)
            *error = reader.ErrorLine() > 0 ? Fmt("%s:%i: %s", C(gYamlPath), reader.ErrorLine(), C(reader.Error()))
                                            : gYamlPath + ": " + reader.Error();
        return false;
    }
    generator.Read(reader);
    if (generator.Refusal().empty())
        return true;
    if (error)
        *error = Fmt("%s:%i: %s", C(gYamlPath), generator.RefusalLine(), C(generator.Refusal()));
    return false;
}

bool GeneratePageCode(std::string* error)
{
    GenInterface generator;
    return ReadPageDescription(generator, error) && generator.Write(error);
}

void PageCodeGenHook(TheFrame* /*frame*/, int phase)
{
    if (phase != PhaseBeforeMenus)
        return;
    gYamlPath = "../Src/Zerulkan.Yaml";
    gTemplateCppPath = SourcePath("TemplatePage.cpp");
    gTemplateHPath = SourcePath("TemplatePage.h");
    gPageCppPath = SourcePath("ZerulkanPage.cpp");
    gPageHPath = SourcePath("ZerulkanPage.h");
}
