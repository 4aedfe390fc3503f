/*
 * Tests the generator that reads a page description through Yaml and appends C++ text to many
 * string sections: ids, layout, change handling, validation, generics, shuttle transfers and
 * declarations. Each case prepends a title, appends a closing line, lets Read fill a fresh
 * generator, then compares chosen sections. CheckSections reaches every section through a table of
 * member pointers, so a section a case does not name must stay empty unless the case allows
 * others. Grid cases cut the layout down to its grid lines. WrapCond and AddThousandsSeparators
 * are tested directly.
 */
#include "codegen/GenInterface.h"

#include "codegen/Yaml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Section = std::string GenInterface::*;

// What Read makes of a description; the title line is added here. The last
// line of a description is never read (HasNext wants two lines left), so
// every case ends with a line that stands for whatever follows.
GenInterface ReadOf(const std::string& body)
{
    // A fresh reader and generator per call, so no section carries over between cases.
    Yaml reader;
    // A failed load reports the reader's error but the case goes on, so its own checks fail as
    // well.
    EXPECT_TRUE(reader.LoadText("Title\n" + body + "end\n")) << reader.Error();
    GenInterface generator;
    generator.Read(reader);
    return generator;
}

// Lets a case name sections by string; CheckSections reaches each listed member through its
// pointer.
const std::pair<const char*, Section> kSections[] = {
    {"Ids", &GenInterface::msIds},
    {"Dispatch", &GenInterface::msDispatch},
    {"ChoiceInits", &GenInterface::msChoiceInits},
    {"VarInits", &GenInterface::msVarInits},
    {"VarDeriv", &GenInterface::msVarDeriv},
    {"PopEx", &GenInterface::msPopEx},
    {"AcceptChange", &GenInterface::msAcceptChange},
    {"FunctionDefs", &GenInterface::msFunctionDefs},
    {"Validations", &GenInterface::msValidations},
    {"VerilogGenerics", &GenInterface::msVerilogGenerics},
    {"VhdlGenerics", &GenInterface::msVhdlGenerics},
    {"ValueSetters", &GenInterface::msValueSetters},
    {"ShuttleExchanges", &GenInterface::msShuttleExchanges},
    {"ShuttleExchangesDerived", &GenInterface::msShuttleExchangesDerived},
    {"Params", &GenInterface::msParams},
    {"ChoiceDeclares", &GenInterface::msChoiceDeclares},
    {"VarDeclares", &GenInterface::msVarDeclares},
    {"FunctionDeclares", &GenInterface::msFunctionDeclares},
};

// The layout lines that open and close grids and column blocks.
std::string GridLines(const std::string& layout)
{
    // Keeps MultiColumn lines and //Start and //End markers, each with its newline, in order. With
    // no newline left, end is npos, substr takes the rest and start jumps to the size; from "
    // S.Add(x);\n   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n" only the second line remains.
    std::string out;
    std::size_t start = 0;
    while (start < layout.size()) {
        const std::size_t end = layout.find('\n', start);
        const std::string line = layout.substr(start, end - start);
        if (line.find("MultiColumn") != std::string::npos || line.find("//Start") != std::string::npos ||
            line.find("//End") != std::string::npos)
            out += line + "\n";
        start = end == std::string::npos ? layout.size() : end + 1;
    }
    return out;
}

// Sections given exactly; every section not named must stay empty unless
// the case says `others` may hold something.
struct SectionCase {
    const char* name;
    std::string body;
    // Section name and its whole expected text; a name listed twice is checked against both texts.
    std::vector<std::pair<const char*, std::string>> exact;
    // True lets unlisted sections hold anything; false requires each of them to be empty.
    bool others;
};

// Checks each section of kSections: a named one exactly, an unnamed one as empty unless others is
// set, reporting case and section. A name absent from kSections matches nothing and is never
// checked.
void CheckSections(const SectionCase& c)
{
    const GenInterface generator = ReadOf(c.body);
    for (const auto& section : kSections) {
        bool named = false;
        for (const auto& expected : c.exact) {
            if (std::string(expected.first) == section.first) {
                named = true;
                EXPECT_EQ(generator.*section.second, expected.second) << c.name << ", " << section.first;
            }
        }
        if (!named && !c.others) {
            EXPECT_EQ(generator.*section.second, "") << c.name << ", " << section.first;
        }
    }
}

// A box line with nothing under it still opens and closes a static box; NOBOX writes an empty
// fixed text instead, and a later box line opens a box of its own.
TEST(GenInterfaceTest, BoxesAndTheirGroups)
{
    const SectionCase cases[] = {
        {"a box without items", "User Data\n",
         {{"PopEx", "   S.StartStatic( \"User Data\", 0 );\n   S.EndStatic();\n"}}, false},
        {"NOBOX", "NOBOX\n", {{"PopEx", "   S.AddFixedText( \"\" );\n"}}, false},
        // Description text is only ever an argument of a format.
        {"a percent sign", "100%n %s done\n", {{"PopEx", "   S.StartStatic( \"100%n %s done\", 0 );\n   S.EndStatic();\n"}},
         false},
        {"NOBOX, then a box", "NOBOX\nBox\n",
         {{"PopEx", "   S.AddFixedText( \"\" );\n   S.StartStatic( \"Box\", 0 );\n   S.EndStatic();\n"}}, false},
    };
    for (const SectionCase& c : cases)
        CheckSections(c);
}

TEST(GenInterfaceTest, ItemsShareAGridUnlessTheyNeedMoreCells)
{
    // Bodies by the columns they take: a number 3 (prompt and box, then a mark), a blank-row
    // number 5, a check box 2, matching the counts given to StartMultiColumn.
    const std::string three = "    P\n    Number\n";
    const std::string five = "    P\n    NumberBlank\n";
    const std::string check = "    P\n    Tickbox\n";
    // A new grid opens only when an item needs more columns than the open one: 3 then 5 closes the
    // first grid and opens another, while 5 then 3 puts the second item in the first. A Col block
    // sets its own count between //Start and //End markers, held to the int maximum.
    const struct {
        const char* name;
        std::string body;
        const char* grid;
    } cases[] = {
        {"3 then 3", "Box\n  A\n" + three + "  B\n" + three,
         "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n   S.EndMultiColumn();\n"},
        {"3 then 5", "Box\n  A\n" + three + "  B\n" + five,
         "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n   S.EndMultiColumn();\n"
         "   S.Prop(1).StartMultiColumn(5,wxEXPAND);\n   S.EndMultiColumn();\n"},
        {"5 then 3", "Box\n  A\n" + five + "  B\n" + three,
         "   S.Prop(1).StartMultiColumn(5,wxEXPAND);\n   S.EndMultiColumn();\n"},
        {"check boxes need 2", "Box\n  A\n" + check + "  B\n" + check,
         "   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n   S.EndMultiColumn();\n"},
        {"a column block", "Box\n  Col: 6\n    A\n  " + three + "    B\n  " + three,
         "   //Start 3\n   S.Prop(1).StartMultiColumn(6,wxEXPAND);\n   S.EndMultiColumn();\n   //End 3\n"},
        {"nested column blocks", "Box\n  Col: 4\n    Col: 2\n      A\n    " + check + "    B\n  " + three,
         "   //Start 3\n   S.Prop(1).StartMultiColumn(4,wxEXPAND);\n   //Start 3\n   S.EndMultiColumn();\n"
         "   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n   S.EndMultiColumn();\n   //End 3\n"
         "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n   S.EndMultiColumn();\n   //End 3\n"},
        // A block too narrow for its item leaves the item its own grid.
        {"a one-column block", "Box\n  Col: 1\n    A\n  " + check,
         "   //Start 3\n   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n   S.EndMultiColumn();\n   //End 3\n"},
        {"a count beyond int is held to it", "Box\n  Col: 99999999999999999999\n",
         "   //Start 3\n   S.Prop(1).StartMultiColumn(2147483647,wxEXPAND);\n   S.EndMultiColumn();\n   //End 3\n"},
        // Units end the row's growth: the next item joins, whatever it needs.
        {"units keep the grid", "Box\n  A\n    P\n    Units: ns\n    Number\n  B\n" + five,
         "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n   S.EndMultiColumn();\n"},
    };
    // GridLines drops the controls, so these cases compare only the grid structure.
    for (const auto& c : cases)
        EXPECT_EQ(GridLines(ReadOf(c.body).msPopEx), c.grid) << c.name;
}

// No condition leaves the lines alone; a bare name, even one ending in '=', tests the whole text
// as an empty parameter; name=values compares the parameter with each value, joined by ||, so
// "FamilyInteger=19,24" runs the lines for 19 or 24.
TEST(GenInterfaceTest, ConditionsWrapTheLayoutLines)
{
    const struct {
        const char* condition;
        const char* layout;
    } cases[] = {
        {"", "   X;\n"},
        {"Die", "   if( CommandLine::Param(\"Die\").IsEmpty() ){\n   X;\n   }\n"},
        {"Die=", "   if( CommandLine::Param(\"Die=\").IsEmpty() ){\n   X;\n   }\n"},
        {"FamilyInteger=19,24",
         "   if(\n      (CommandLine::Param(\"FamilyInteger\") == \"19\" ) ||\n"
         "      (CommandLine::Param(\"FamilyInteger\") == \"24\")  ){\n   X;\n   }\n"},
        {"Die=A", "   if(\n      (CommandLine::Param(\"Die\") == \"A\")  ){\n   X;\n   }\n"},
    };
    for (const auto& c : cases) {
        // A fresh generator per case; WrapCond rewrites the given lines in place.
        GenInterface generator;
        std::string lines = "   X;\n";
        generator.WrapCond(lines, c.condition);
        EXPECT_EQ(lines, c.layout) << c.condition;
    }
}

TEST(GenInterfaceTest, ThousandsSeparatorsGoBeforeTrailingZeroGroupsOnly)
{
    // Commas go only before groups of three zeros at the end: 1000000 takes two, 294912 and
    // 2437120 none since their last group is not zeros, a bare 000 takes a leading comma, and
    // empty stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"64", "64"},           {"1000", "1,000"},           {"100000", "100,000"},
        {"1000000", "1,000,000"}, {"000", ",000"},             {"294912", "294912"},
        {"2437120", "2437120"}, {"2147483647", "2147483647"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddThousandsSeparators(c.first), c.second) << c.first;
}

TEST(GenInterfaceTest, CaseLinesSplitTheLayoutAndRestartTheOtherSections)
{
    // The case line ends the first layout with break and continues in the same layout text, while
    // ids and declarations restart.
    const GenInterface generator =
        ReadOf("First\n  A\n    P\n    Tickbox\ncase 1:\nSecond\n  B\n    Q\n    Tickbox\n");
    EXPECT_EQ(generator.msPopEx,
              "   S.StartStatic( \"First\", 0 );\n"
              "   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n"
              "   S.Id( idA ).TieCheckBox( \"P\", mbA );\n"
              "   S.AddValidation( 0 );\n"
              "   S.EndMultiColumn();\n"
              "   S.EndStatic();\n"
              "   break;\n"
              "case 1:\n"
              "   S.StartStatic( \"Second\", 0 );\n"
              "   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n"
              "   S.Id( idB ).TieCheckBox( \"Q\", mbB );\n"
              "   S.AddValidation( 0 );\n"
              "   S.EndMultiColumn();\n"
              "   S.EndStatic();\n");
    // Only B is left in the restarted sections; A's id and member are gone.
    EXPECT_EQ(generator.msIds, "   idB,\n");
    EXPECT_EQ(generator.msVarDeclares, "   bool mbB;\n");
}

// Prompts drop what follows an apostrophe and gain " :", names and members are padded to fixed
// widths, and message bounds get separators only before trailing zero groups, so 2437120 stays as
// written.
TEST(GenInterfaceTest, NumberBlocks)
{
    // Blanks and dashes leave ids and members but stay in shuttle and setter names; a Constant
    // gives no controls and a case holding only break; DisplayOnly keeps the member but drops
    // shuttle and parameter lines; Scale and Units add TieTextBox arguments and unit cells filling
    // 5 columns; SharedName ties control, validation and setter to another member and declares
    // none; SmartPrompts adds a second id and switches S.mbSmartPrompts around the grid; AltPrompt
    // replaces the prompt in AcceptChange.
    const SectionCase cases[] = {
        {"range, default and a commented prompt",
         "Box\n  RAM_DEPTH\n    Depth (words) 'words of the RAM\n    Default: 256\n    Number 8..2437120\n",
         {{"Ids", "   idRAM_DEPTH,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.Id( idRAM_DEPTH ).TieTextBox( \"Depth (words) :\", miRAM_DEPTH );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"AcceptChange", "   case idRAM_DEPTH:\n"
                           "      S.Id( idRAM_DEPTH ).TieTextBox( \"Depth (words) :\", miRAM_DEPTH );\n"
                           "      break;\n"},
          {"Validations", "   SetValidation( (8<=miRAM_DEPTH) && (miRAM_DEPTH<=2437120), idRAM_DEPTH, "
                          "\"'Depth (words)' must be between 8 and 2437120\");\n"},
          {"VerilogGenerics", "      wxString::Format(\"  parameter RAM_DEPTH            = %d;\\n\",miRAM_DEPTH)+\n"},
          {"VhdlGenerics",
           "      wxString::Format(\"  constant RAM_DEPTH            : integer := %d;\\n\",miRAM_DEPTH)+\n"},
          {"ValueSetters", "   if( Name == \"RAM_DEPTH\"          ) {              miRAM_DEPTH = atoi( Value.c_str() );}\n"},
          {"ShuttleExchanges", "   S.TransferInt(   \"RAM_DEPTH\"         , miRAM_DEPTH              , 256       );\n"},
          {"ShuttleExchangesDerived",
           "   S.TransferInt(   \"RAM_DEPTH\"         , miRAM_DEPTH              , 256       );\n"},
          {"Params", "   mParamNames.Add( \"RAM_DEPTH\" );mParamIds.Add( idRAM_DEPTH );\n"},
          {"VarDeclares", "   int miRAM_DEPTH;\n"},
          {"VarInits", "   miRAM_DEPTH              = 256;\n"}},
         false},
        {"messages separate trailing zero groups",
         "Box\n  T\n    Timeout\n    Number 1000..1000000\n",
         {{"Validations", "   SetValidation( (1000<=miT) && (miT<=1000000), idT, "
                          "\"'Timeout' must be between 1,000 and 1,000,000\");\n"}},
         true},
        {"an item with blanks and a dash",
         "Box\n  Max-Depth value\n    Max\n    Number\n",
         {{"Ids", "   idMaxDepthvalue,\n"},
          {"ShuttleExchanges", "   S.TransferInt(   \"Max-Depth value\"   , miMaxDepthvalue          , 0         );\n"},
          {"ValueSetters",
           "   if( Name == \"Max-Depth value\"    ) {          miMaxDepthvalue = atoi( Value.c_str() );}\n"},
          {"Params", "   mParamNames.Add( \"MaxDepthvalue\" );mParamIds.Add( idMaxDepthvalue );\n"},
          {"Validations", ""}},
         true},
        {"a constant", "Box\n  K\n    Kay\n    Constant: 5\n    Number 1..9\n",
         {{"Ids", "   idK,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n   S.EndStatic();\n"},
          // The last case of the switch gets a statement.
          {"AcceptChange", "   case idK:\n      break;\n"},
          {"VerilogGenerics", "      wxString::Format(\"  parameter K                    = %d;\\n\",miK)+\n"},
          {"VhdlGenerics", "      wxString::Format(\"  constant K                    : integer := %d;\\n\",miK)+\n"},
          {"ValueSetters", "   if( Name == \"K\"                  ) {                      miK = atoi( Value.c_str() );}\n"},
          {"ShuttleExchanges", "   S.TransferInt(   \"K\"                 , miK                      , 5         );\n"},
          {"ShuttleExchangesDerived", "   S.TransferInt(   \"K\"                 , miK                      , 5         );\n"},
          {"Params", "   mParamNames.Add( \"K\" );mParamIds.Add( idK );\n"},
          {"VarDeclares", "   int miK;\n"},
          {"VarInits", "   miK                      = 5;\n"}},
         false},
        {"display only", "Box\n  D\n    Dee\n    DisplayOnly: yes\n    Number\n",
         {{"ShuttleExchanges", ""}, {"ShuttleExchangesDerived", ""}, {"Params", ""},
          {"VarDeclares", "   int miD;\n"}},
         true},
        {"a blank row, a scale and units",
         "Box\n  N\n    En\n    Units: ns\n    Scale: 10\n    NumberBlank\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(5,wxEXPAND);\n"
                    "   S.Id( idN ).TieTextBox( \"En :\", miN, 0, 10 );\n"
                    "   S.StartHorizontalLay( wxALIGN_LEFT, 0 );\n"
                    "   S.AddUnits(\"ns\");\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndHorizontalLay();\n"
                    "   S.AddUnits(\" \");\n"
                    "   S.AddUnits(\" \");\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"}},
         true},
        {"a shared member",
         "Box\n  A2\n    Again\n    SharedName: A\n    Default: 3\n    Number 1..4\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.Id( idA2 ).TieTextBox( \"Again :\", miA );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"Validations", "   SetValidation( (1<=miA) && (miA<=4), idA2, \"'Again' must be between 1 and 4\");\n"},
          {"ValueSetters", "   if( Name == \"A2\"                 ) {                      miA = atoi( Value.c_str() );}\n"},
          {"ShuttleExchanges", "   S.TransferInt(   \"A2\"                , miA2                     , 3         );\n"},
          {"VarDeclares", ""},
          {"VarInits", ""}},
         true},
        {"smart prompts and a condition",
         "NOBOX\n  DIE_SIZE\n    Die Size\n    Cond: Die\n    SmartPrompts: on\n    Number 0..200\n",
         {{"Ids", "   idDIE_SIZE,\n   idDIE_SIZESmartPrompt,\n"},
          {"PopEx", "   S.AddFixedText( \"\" );\n"
                    "   S.mbSmartPrompts = true;\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   if( CommandLine::Param(\"Die\").IsEmpty() ){\n"
                    "   S.Id( idDIE_SIZE ).TieTextBox( \"Die Size :\", miDIE_SIZE );\n"
                    "   S.AddValidation( 0 );\n"
                    "   }\n"
                    "   S.mbSmartPrompts = false;\n"
                    "   S.EndMultiColumn();\n"}},
         true},
        {"AltPrompt and RtlOnly", "Box\n  R\n    Shown here\n    AltPrompt: Shown instead\n    RtlOnly: x\n    Number\n",
         {{"AcceptChange", "   case idR:\n      S.Id( idR ).TieTextBox( \"Shown instead :\", miR );\n      break;\n"}},
         true},
    };
    // Each case is read through its own ReadOf and checked against its listed sections.
    for (const SectionCase& c : cases)
        CheckSections(c);
}

// Strings keep their range only as a commented validation and cast their length to int for VHDL; a
// string without default starts as "0" but transfers with an empty default. Anti check boxes use
// TieAntiCheckBox and print as 1 or 0; inline boxes and bits open no grid, and a bit has no label
// and no mark.
TEST(GenInterfaceTest, StringTickboxTextAndVTextBlocks)
{
    // A Text row shows a prompt with the command-line parameter of its name, or with Hidden just
    // the name; VText adds a prompt without an id and a variable text. A Button adds a member, a
    // dispatch entry, a handler declaration and a definition that declares the function extern and
    // calls it with ::, and an unknown type leaves a marker line in the layout.
    const SectionCase cases[] = {
        {"a string",
         "Box\n  NAME\n    Name\n    Default: abc\n    String 1..8\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.Id( idNAME ).TieTextBox( \"Name :\", msNAME );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"Validations", "   //SetValidation( (1<=msNAME) && (msNAME<=8), idNAME, \"'Name' must be between 1 and 8\");\n"},
          {"VerilogGenerics", "      wxString::Format(\"  parameter NAME                 = \\\"%s\\\";\\n\",msNAME.c_str())+\n"},
          // "%d" wants an int: the length is cast.
          {"VhdlGenerics", "      wxString::Format(\"  constant NAME                 : string( 1 to %-2d ) := "
                           "\\\"%s\\\";\\n\",(int)msNAME.Length(), msNAME.c_str())+\n"},
          {"ValueSetters", "   if( Name == \"NAME\"               ) {                   msNAME = Value.c_str();}\n"},
          // The default stays the text itself; the padding is outside the quotes.
          {"ShuttleExchanges", "   S.TransferString(\"NAME\"              , msNAME                   , \"abc\"       );\n"},
          {"ShuttleExchangesDerived",
           "   S.TransferString(\"NAME\"              , msNAME                   , \"abc\"       );\n"},
          {"VarDeclares", "   wxString msNAME;\n"},
          {"VarInits", "   msNAME                   = \"abc\";\n"}},
         true},
        {"a string without default", "Box\n  S\n    Ess\n    StringBlank\n",
         {{"ShuttleExchanges", "   S.TransferString(\"S\"                 , msS                      , \"\"          );\n"},
          {"VarInits", "   msS                      = \"0\";\n"},
          {"Validations", "   //SetValidation( (<=msS) && (msS<=), idS, \"'Ess' must be between  and \");\n"}},
         true},
        {"a negated check box", "Box\n  F\n    Off\n    Default: true\n    AntiTickbox\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(2,wxEXPAND);\n"
                    "   S.Id( idF ).TieAntiCheckBox( \"Off\", mbF );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"VerilogGenerics", "      wxString::Format(\"  parameter F                    = %d;\\n\",mbF ? 1:0)+\n"},
          {"ValueSetters", "   if( Name == \"F\"                  ) {                      mbF = (Value==\"true\");}\n"},
          {"ShuttleExchanges", "   S.TransferBool(  \"F\"                 , mbF                      , true      );\n"},
          {"VarDeclares", "   bool mbF;\n"},
          {"VarInits", "   mbF                      = true;\n"}},
         true},
        {"an inline check box and a bit", "Box\n  I\n    Eye\n    TickboxInline\n  B\n    Bee\n    Tickbit\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Id( idI ).TieCheckBox( \"Eye\", mbI );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.Id( idB ).TieCheckBox( \"\", mbB );\n"
                    "   S.EndStatic();\n"},
          {"ShuttleExchanges", "   S.TransferBool(  \"I\"                 , mbI                      , false     );\n"
                               "   S.TransferBool(  \"B\"                 , mbB                      , false     );\n"}},
         true},
        {"a shown text", "NOBOX\n  License\n    License\n    Text\n",
         {{"Ids", "   idLicense,\n"},
          {"PopEx", "   S.AddFixedText( \"\" );\n"
                    "   S.Id( idLicense ).AddPrompt(  \"License :\");\n"
                    "   S.AddFixedText(  CommandLine::Param(\"License\"));\n"
                    "   S.AddValidation( 0 );\n"},
          {"AcceptChange", "   case idLicense:\n      \n      break;\n"}},
         false},
        {"a hidden text", "NOBOX\n  Some words\n    Words\n    Hidden: yes\n    Text\n",
         {{"Ids", "   idSomewords,\n"},
          {"PopEx", "   S.AddFixedText( \"\" );\n   S.AddFixedText(  \"Some words\");\n"},
          {"AcceptChange", "   case idSomewords:\n      break;\n"}},
         false},
        {"a variable text", "Box\n  Latency\n    Actual Latency\n    Default: 999\n    VText\n",
         {{"Ids", "   idLatency,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.AddPrompt(  \"Actual Latency :\");\n"
                    "   S.Id( idLatency ).TieVariableText( msLatency );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"AcceptChange", "   case idLatency:\n      S.Id( idLatency ).TieVariableText( msLatency );\n      break;\n"},
          {"VarDeclares", "   wxString msLatency;\n"},
          {"VarInits", "   msLatency                = \"999\";\n"}},
         false},
        {"a button", "Box\n  Go\n    Run it\n    Button RunIt\n",
         {{"Ids", "   idGo,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   //S.Id( idGo ).TieFindFile(  \"Run it\", msGo );\n"
                    "   S.Id( idGo ).AddButton(  \"Run it\");\n"
                    "   S.EndStatic();\n"},
          {"AcceptChange", "   case idGo:\n      S.Id( idGo ).AddButton(  \"Run it\");\n      break;\n"},
          {"VarDeclares", "   wxString msGo;\n"},
          {"VarInits", "   msGo=\"\";\n"},
          {"Dispatch", "   EVT_BUTTON(idGo, TemplatePage::DoGo)\n"},
          {"FunctionDeclares", "   void DoGo( wxCommandEvent & Evt );\n"},
          {"FunctionDefs",
           "   \nextern void RunIt();\nvoid TemplatePage::DoGo( [[maybe_unused]] wxCommandEvent & Evt )\n{\n   ::RunIt();\n}\n\n"}},
         false},
        {"an unknown type", "Box\n  U\n    You\n    Slider 1..2\n",
         {{"Ids", "   idU,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n   ---Unknown type Slider---\n   S.EndStatic();\n"},
          {"AcceptChange", "   case idU:\n      break;\n"}},
         false},
    };
    // Each case is checked in turn, failures naming the case and section.
    for (const SectionCase& c : cases)
        CheckSections(c);
}

// Choices keep their labels and, for enum and string kinds, values split at each item's last
// colon: "1:Internal" gives value 1, plain "Internal" an empty value, "a:b:c" value "a:b" with
// label "c". A label default becomes its index, so External among Internal, External gives 1.
TEST(GenInterfaceTest, ChoiceAndRadioBlocks)
{
    // The derived member reads the value list, or the labels when there is none; an index choice
    // transfers its index in both shuttles. A Constant choice makes no controls or derived line
    // but still reads its items, so the next box is kept, and its label Two becomes index 1. A
    // radio group takes its own id plus one per button; a Hidden group keeps only its group id and
    // lists.
    const SectionCase cases[] = {
        {"a label default becomes its index",
         "Box\n  RAM\n    RAM block\n    Default: External\n    Choice\n      Internal\n      External\n",
         {{"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.Id( idRAM ).TieChoice(  \"RAM block :\", miRAM, &mRAMChoices );\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          {"ChoiceDeclares", "   wxArrayString mRAMChoices;\n"},
          {"ChoiceInits", "   mRAMChoices.Add( \"Internal\" );\n   mRAMChoices.Add( \"External\" );\n"},
          {"VarDeclares", "   int midRAM;\n   int miRAM;\n"},
          {"VarDeriv", "   midRAM = TranslateInt( miRAM, mRAMChoices );\n"},
          {"VerilogGenerics",
           "      wxString::Format(\"  parameter RAM                  = %s;\\n\",mRAMChoices[miRAM].c_str() )+\n"},
          {"VhdlGenerics",
           "      wxString::Format(\"  constant RAM                  : integer := %s;\\n\",mRAMChoices[miRAM].c_str() )+\n"},
          {"ShuttleExchanges",
           "   S.TransferEnum(  \"RAM\"               , miRAM                    , 1         , mRAMChoices );\n"},
          {"ShuttleExchangesDerived", ""},
          {"VarInits", "   miRAM                    = 1;\n"}},
         true},
        {"values split at the last colon",
         "Box\n  MODE\n    Mode\n    Default: b:c\n    ChoiceEnum\n      1:Internal\n      Internal\n      a:b:c\n",
         {{"ChoiceDeclares", "   wxArrayString mMODEEnumValues;\n   wxArrayString mMODEChoices;\n"},
          {"ChoiceInits", "   mMODEEnumValues.Add( \"1\" );mMODEChoices.Add( \"Internal\" );\n"
                          "   mMODEEnumValues.Add( \"\" );mMODEChoices.Add( \"Internal\" );\n"
                          "   mMODEEnumValues.Add( \"a:b\" );mMODEChoices.Add( \"c\" );\n"},
          {"VarDeriv", "   midMODE = TranslateInt( miMODE, mMODEEnumValues );\n"},
          {"VerilogGenerics",
           "      wxString::Format(\"  parameter MODE                 = %s;\\n\",mMODEEnumValues[miMODE].c_str() )+\n"},
          {"ShuttleExchanges",
           "   S.TransferEnum(  \"MODE\"              , miMODE                   , b:c       , mMODEEnumValues );\n"},
          {"ShuttleExchangesDerived",
           "   S.TransferInt(   \"MODE\"              , midMODE                  , b:c       );\n"}},
         true},
        {"string values", "Box\n  LANG\n    Language\n    ChoiceStr\n      vhd:VHDL\n      v:Verilog\n",
         {{"VerilogGenerics", "      wxString::Format(\"  parameter LANG                 = \\\"%s\\\";\\n\","
                              "mLANGEnumValues[miLANG].c_str() )+\n"},
          {"VhdlGenerics", "      wxString::Format(\"  constant LANG                 : string( 1 to %d ) := \\\"%s\\\";\\n\","
                           "(int)mLANGEnumValues[miLANG].Length(), mLANGEnumValues[miLANG].c_str() )+\n"}},
         true},
        {"an index choice", "Box\n  PIPE\n    Pipe\n    Default: 2\n    ChoiceIota\n      0 cycles\n      1 cycle\n",
         {{"ShuttleExchanges", "   S.TransferInt(   \"PIPE\"              , miPIPE                   , 2         );\n"},
          {"ShuttleExchangesDerived", "   S.TransferInt(   \"PIPE\"              , midPIPE                  , 2         );\n"},
          {"VerilogGenerics", "      wxString::Format(\"  parameter PIPE                 = %d;\\n\",miPIPE)+\n"}},
         true},
        // A choice without controls still reads its items (the next item is
        // not swallowed), declares and fills its lists and turns its label
        // into an index.
        {"a constant choice",
         "Box\n  N\n    En\n    Tickbit\n  K\n    Kay\n    Constant: Two\n    ChoiceEnum\n      1:One\n      2:Two\nNext\n",
         {{"Ids", "   idN,\n   idK,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Id( idN ).TieCheckBox( \"\", mbN );\n"
                    "   S.EndStatic();\n"
                    "   S.StartStatic( \"Next\", 0 );\n"
                    "   S.EndStatic();\n"},
          {"AcceptChange", "   case idN:\n      S.Id( idN ).TieCheckBox( \"\", mbN );\n      break;\n"
                           "   case idK:\n      break;\n"},
          {"ChoiceDeclares", "   wxArrayString mKEnumValues;\n   wxArrayString mKChoices;\n"},
          {"ChoiceInits", "   mKEnumValues.Add( \"1\" );mKChoices.Add( \"One\" );\n"
                          "   mKEnumValues.Add( \"2\" );mKChoices.Add( \"Two\" );\n"},
          {"VarDeclares", "   bool mbN;\n   int miK;\n"},
          {"VarDeriv", ""},
          {"ShuttleExchanges",
           "   S.TransferBool(  \"N\"                 , mbN                      , false     );\n"
           "   S.TransferEnum(  \"K\"                 , miK                      , 1         , mKEnumValues );\n"},
          {"ShuttleExchangesDerived", "   S.TransferBool(  \"N\"                 , mbN                      , false     );\n"
                                      "   S.TransferInt(   \"K\"                 , miK                      , 1         );\n"},
          {"VarInits", "   mbN                      = false;\n   miK                      = 1;\n"}},
         true},
        {"a radio group of three",
         "Box\n  R\n    Are\n    Default: b\n    Radio\n      a\n      b\n      c\n",
         {{"Ids", "   idR,\n   idR_0,\n   idR_1,\n   idR_2,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n"
                    "   S.Prop(1).StartMultiColumn(3,wxEXPAND);\n"
                    "   S.Id( idR ).StartRadioButtonGroup( miR );\n"
                    "   S.Id( idR_0 ).TieRadioButton( \"a\", 0);\n"
                    "   S.Id( idR_1 ).TieRadioButton( \"b\", 1);\n"
                    "   S.Id( idR_2 ).TieRadioButton( \"c\", 2);\n"
                    "   S.EndRadioButtonGroup();\n"
                    "   S.AddValidation( 0 );\n"
                    "   S.EndMultiColumn();\n"
                    "   S.EndStatic();\n"},
          // A click carries the button's own id: each one runs the group.
          {"AcceptChange", "   case idR:\n   case idR_0:\n   case idR_1:\n   case idR_2:\n"
                           "         S.Id( idR ).StartRadioButtonGroup( miR );\n"
                           "   S.Id( idR_0 ).TieRadioButton( \"a\", 0);\n"
                           "   S.Id( idR_1 ).TieRadioButton( \"b\", 1);\n"
                           "   S.Id( idR_2 ).TieRadioButton( \"c\", 2);\n"
                           "   S.EndRadioButtonGroup();\n\n"
                           "      break;\n"},
          {"ChoiceInits", "   mRChoices.Add( \"a\" );\n   mRChoices.Add( \"b\" );\n   mRChoices.Add( \"c\" );\n"},
          {"VarDeclares", "   int midR;\n   int miR;\n"},
          {"VarInits", "   miR                      = 1;\n"}},
         true},
        {"a hidden radio group", "Box\n  H\n    Aitch\n    Hidden: yes\n    RadioIota\n      x\n      y\n",
         {{"Ids", "   idH,\n"},
          {"PopEx", "   S.StartStatic( \"Box\", 0 );\n   S.EndStatic();\n"},
          {"ChoiceInits", "   mHChoices.Add( \"x\" );\n   mHChoices.Add( \"y\" );\n"},
          {"ShuttleExchangesDerived", "   S.TransferInt(   \"H\"                 , miH                      , 0         );\n"}},
         true},
    };
    // Each case is checked on its own freshly read generator.
    for (const SectionCase& c : cases)
        CheckSections(c);
}

}  // namespace
