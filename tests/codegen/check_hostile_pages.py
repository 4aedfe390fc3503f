#!/usr/bin/env python3
"""Hostile page descriptions through gen_page: each one is either refused
(nonzero exit, one message "description:line: reason" with every byte of
the description's text that is not printable ASCII escaped, the old page
files byte for byte as they were, no output folder made) or its page
compiles with the build's own flags without a warning.

    check_hostile_pages.py GEN_PAGE PAGE_COMPILE_FLAGS
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile


class Refused:
    def __init__(self, line, reason):
        self.line = line
        self.reason = reason


class Compiles:
    def __init__(self, *holds):
        # Exact pieces of the implementation file, where the row is about
        # what the text became.
        self.holds = holds


def page(*lines):
    """A description: a title line, the given lines, and a last line (the
    last line of a description is never read). A byte that is not UTF-8 is
    written as its surrogate escape ("\\udcff" for 0xFF)."""
    return "Title\n" + "".join(line + "\n" for line in lines) + "end\n"


def nested(levels):
    """A box whose item nests `levels` levels deep, one blank a level."""
    return page("Box", *(" " * (level + 1) + "x" for level in range(levels)))


NUMBER = ("    Prompt", "    Number")

# name, description, outcome
CASES = [
    # Item names become identifiers.
    ("a dot in a name", page("Box", "  a.b", *NUMBER), Refused(3, 'item name "a.b" is not a C++ identifier')),
    ("a plus in a name", page("Box", "  x+y", *NUMBER), Refused(3, 'item name "x+y" is not a C++ identifier')),
    ("an empty name", page("Box", "  -", *NUMBER), Refused(3, "an item without a name")),
    ("a name of an apostrophe", page("Box", "  '", *NUMBER), Refused(3, "an item without a name")),
    ("a leading digit", page("Box", "  9lives", *NUMBER), Refused(3, 'item name "9lives" is not a C++ identifier')),
    ("a name the generator renames", page("Box", "  MyTemplatePage", *NUMBER),
     Refused(3, 'item name "MyTemplatePage" holds a name the generator renames')),
    ("blanks, dashes, commas and apostrophes drop out",
     page("Box", "  Max-Depth, it's", *NUMBER),
     Compiles('S.TransferInt(   "Max-Depth, it\'s"   , miMaxDepthits')),
    # One name, one declaration.
    ("two items of one name", page("Box", "  W", *NUMBER, "  W", *NUMBER),
     Refused(6, 'item name "W" is the name of the item on line 3 too')),
    ("two names that differ by a blank", page("Box", "  A B", *NUMBER, "  AB", *NUMBER),
     Refused(6, 'item name "AB" is the name of the item on line 3 too')),
    ("a radio button's id taken by an item",
     page("Box", "  R", "    Prompt", "    Radio", "      a", "      b", "  R_0", *NUMBER),
     Refused(8, 'item "R_0" declares idR_0, which is declared by the item on line 3 too')),
    ("a choice's derived member taken by a number",
     page("Box", "  X", "    Prompt", "    Choice", "      a", "  dX", *NUMBER),
     Refused(7, 'item "dX" declares midX, which is declared by the item on line 3 too')),
    ("the template's id base", page("Box", "  ZerulkanPageBase", *NUMBER),
     Refused(3, 'item "ZerulkanPageBase" declares idZerulkanPageBase, which is a name of the page template')),
    ("the base page's type member", page("Box", "  PageType", "    Prompt", "    String"),
     Refused(3, 'item "PageType" declares msPageType, which is a name of the page template')),
    # Numbers, flags and indexes stand in the page as code.
    ("a range that is no number", page("Box", "  W", "    Prompt", "    Number 1..x"),
     Refused(5, 'range "1..x" is not two decimal ints joined by ".."')),
    ("a range without its maximum", page("Box", "  W", "    Prompt", "    Number 1.."),
     Refused(5, 'range "1.." is not two decimal ints joined by ".."')),
    ("a range without its minimum", page("Box", "  W", "    Prompt", "    Number ..5"),
     Refused(5, 'range "..5" is not two decimal ints joined by ".."')),
    ("a range of one number", page("Box", "  W", "    Prompt", "    NumberBlank 5"),
     Refused(5, 'range "5" is not two decimal ints joined by ".."')),
    ("a range with a call", page("Box", "  W", "    Prompt", "    Number 1..abort()"),
     Refused(5, 'range "1..abort()" is not two decimal ints joined by ".."')),
    ("a default that is no number", page("Box", "  W", "    Prompt", "    Default: abc", "    Number 1..9"),
     Refused(5, 'default "abc" is not a decimal int')),
    ("an octal-looking default", page("Box", "  W", "    Prompt", "    Default: 08", "    Number"),
     Refused(5, 'default "08" is not a decimal int')),
    ("a default beyond int", page("Box", "  W", "    Prompt", "    Default: 99999999999", "    Number"),
     Refused(5, 'default "99999999999" is not a decimal int')),
    ("a constant that is no number", page("Box", "  W", "    Prompt", "    Constant: x", "    Number"),
     Refused(5, 'default "x" is not a decimal int')),
    ("a scale that is no int", page("Box", "  W", "    Prompt", "    Scale: 1.5", "    Number"),
     Refused(5, 'scale "1.5" is not a decimal int')),
    ("negative bounds and default",
     page("Box", "  W", "    Prompt", "    Default: -3", "    Number -2147483648..-1"),
     Compiles("SetValidation( ((-2147483647-1)<=miW) && (miW<=-1), idW,")),
    ("a check box default that is no flag", page("Box", "  F", "    Prompt", "    Default: yes", "    Tickbox"),
     Refused(5, 'default "yes" is not true or false')),
    ("a choice default that is no item",
     page("Box", "  C", "    Prompt", "    Default: Gamma", "    Choice", "      Alpha", "      Beta"),
     Refused(5, 'default "Gamma" is neither an item of the Choice nor an index from 0 to 1')),
    ("a radio default beyond its items",
     page("Box", "  R", "    Prompt", "    Default: 2", "    RadioIota", "      a", "      b"),
     Refused(5, 'default "2" is neither an item of the Radio nor an index from 0 to 1')),
    # Buttons call a function of the program by its name.
    ("a button without a function", page("Box", "  G", "    Prompt", "    Button"),
     Refused(5, "a button without a function name")),
    ("a function name with a blank", page("Box", "  G", "    Prompt", "    Button do it"),
     Refused(5, 'function name "do it" is not a C++ identifier')),
    ("a function name with a call", page("Box", "  G", "    Prompt", "    Button f();abort"),
     Refused(5, 'function name "f();abort" is not a C++ identifier')),
    ("a keyword for a function", page("Box", "  G", "    Prompt", "    Button int"),
     Refused(5, 'function name "int" is a keyword or a reserved name')),
    ("main for a function", page("Box", "  G", "    Prompt", "    Button main"),
     Refused(5, 'function name "main" is a keyword or a reserved name')),
    ("a reserved name for a function", page("Box", "  G", "    Prompt", "    Button __LINE__"),
     Refused(5, 'function name "__LINE__" is a keyword or a reserved name')),
    ("a member's name for a function", page("Box", "  W", *NUMBER, "  G", "    Prompt", "    Button miW"),
     Refused(8, 'function name "miW" is declared by the item on line 3 too')),
    ("a function's name for a member", page("Box", "  G", "    Prompt", "    Button miW", "  W", *NUMBER),
     Refused(6, 'item "W" declares miW, which is declared by the item on line 3 too')),
    ("a template member for a function", page("Box", "  G", "    Prompt", "    Button SetValidation"),
     Refused(5, 'function name "SetValidation" is a name of the page template')),
    # Inside the handler a bare name would find a member the page inherits.
    ("a function named like an inherited member",
     page("Box", "  U", "    Prompt", "    Button Update", "  S", "    Prompt", "    Button Show",
          "  D", "    Prompt", "    Button Destroy"),
     Compiles("void ZerulkanPage::DoU( [[maybe_unused]] wxCommandEvent & Evt )\n{\n   ::Update();\n}",
              "{\n   ::Show();\n}", "{\n   ::Destroy();\n}")),
    ("a function named like the handler's parameter", page("Box", "  G", "    Prompt", "    Button Evt"),
     Compiles("{\n   ::Evt();\n}")),
    ("two buttons calling one function",
     page("Box", "  G", "    Prompt", "    Button RunIt", "  H", "    Prompt", "    Button RunIt"), Compiles()),
    ("a hidden button needs no function", page("Box", "  G", "    Prompt", "    Hidden: yes", "    Button"),
     Compiles()),
    # Types.
    ("an unknown type", page("Box", "  W", "    Prompt", "    Slider 1..2"), Refused(5, 'unknown type "Slider"')),
    ("a type of its prefix alone", page("Box", "  W", "    Prompt", "    Anti"), Refused(5, 'unknown type "Anti"')),
    ("a block without a type line", page("Box", "  A", "    Prompt", "  B", *NUMBER), Refused(5, 'unknown type "B"')),
    ("a block at the end without a type", "Title\nBox\n  A\n    Prompt\n", Refused(3, "the block has no type")),
    ("a choice without items", page("Box", "  C", "    Prompt", "    ChoiceEnum", "  D", *NUMBER),
     Refused(5, "a Choice without items")),
    ("a hidden radio without items", page("Box", "  R", "    Prompt", "    Hidden: yes", "    Radio"),
     Refused(6, "a Radio without items")),
    # Lines.
    ("empty lines and CR LF ends count as lines",
     "Title\r\n\r\nBox\r\n  W\r\n\r\n    Prompt\r\n    Default: x\r\n    Number\r\nend\r\n",
     Refused(7, 'default "x" is not a decimal int')),
    ("a CR in the middle of a line", page("Box", "  W", "    Pro\rmpt", "    Number"),
     Refused(4, "a CR in the middle of the line")),
    ("a NUL byte", page("Box", "  W", "    Pro\0mpt", "    Number"),
     Refused(4, "a NUL byte, which no string of the page can hold")),
    ("a case line", page("First", "case 1:", "Second"),
     Refused(3, 'a "case" line, which the page template has no switch for')),
    # Indentation: refused at the line whose indentation is wrong, with why.
    ("an indentation between two levels", page("Box", "  W", "    Prompt", "   Number"),
     Refused(5, "indented by 3, which matches no enclosing indentation (0, 2 or 4)")),
    ("two hundred nesting levels", nested(200), Refused(62, "nesting deeper than 60 levels")),
    ("tab-indented lines among blank-indented ones",
     page("Box", "  W", "\t\tPrompt", "\t\tNumber", "  V", *NUMBER),
     Refused(4, "indented with tabs, where line 3 indents with blanks")),
    ("a blank-indented line among tab-indented ones",
     page("Box", "\tW", "\t\tPrompt", "\t\tNumber", "\tV", "\t\tPrompt", "    Number"),
     Refused(8, "indented with blanks, where line 3 indents with tabs")),
    # Text in a refusal shows every byte beyond printable ASCII escaped.
    ("a DEL in a type", page("Box", "  W", "    Prompt", "    Tickb\x7fx"), Refused(5, 'unknown type "Tickb\\x7Fx"')),
    ("control and invalid bytes in a name", page("Box", "  a\x1b[2J\udcffb", *NUMBER),
     Refused(3, 'item name "a\\x1B[2J\\xFFb" is not a C++ identifier')),
    ("quotes, a backslash and UTF-8 in a default",
     page("Box", "  W", "    Prompt", '    Default: "\\\u00b5"', "    Number"),
     Refused(5, 'default "\\x22\\x5C\\xC2\\xB5\\x22" is not a decimal int')),
    # Shared members.
    ("a shared name that is no identifier",
     page("Box", "  F", "    Prompt", "    SharedName: a b", "    DisplayOnly: y", "    Tickbox"),
     Refused(5, 'SharedName "a b" is not a C++ identifier the page can use')),
    ("a shared name of no block", page("Box", "  F", "    Prompt", "    SharedName: Nope", "    Tickbox"),
     Refused(5, 'SharedName "Nope" names no block with the bool member mbNope')),
    ("a shared name of another kind of block",
     page("Box", "  N", *NUMBER, "  C", "    Prompt", "    SharedName: N", "    Choice", "      a"),
     Refused(8, 'SharedName "N" names no block with the wxArrayString member mNChoices')),
    ("a shared check box that is transferred",
     page("Box", "  A", "    Prompt", "    Tickbox", "  F", "    Prompt", "    SharedName: A", "    Tickbox"),
     Refused(6, 'item "F" has a SharedName, so it declares no bool member mbF, which its lines use')),
    ("a shared number", page("Box", "  A", *NUMBER, "  W", "    Prompt", "    SharedName: A", "    Number"),
     Refused(6, 'item "W" has a SharedName, so it declares no int member miW, which its lines use')),
    ("a shared check box shown only",
     page("Box", "  A", "    Prompt", "    Tickbox",
          "  F", "    Prompt", "    SharedName: A", "    DisplayOnly: y", "    Tickbox"),
     Compiles('S.Id( idF ).TieCheckBox( "Prompt", mbA );')),
    ("a shared choice and a radio group on a number",
     page("Box", "  C", "    Prompt", "    Choice", "      a", "      b",
          "  D", "    Prompt", "    SharedName: C", "    ChoiceIota", "      x", "      y",
          "  N", *NUMBER, "  R", "    Prompt", "    SharedName: N", "    Radio", "      p", "      q"),
     Compiles("S.Id( idD ).TieChoice(  \"Prompt :\", miC, &mCChoices );",
              "S.Id( idR ).StartRadioButtonGroup( miN );")),
    # Text only ever stands inside literals.
    ("a prompt that closes its literal and adds a call",
     page("Box", "  W", '    Width"); abort(); S.AddUnits("x', "    Number"),
     Compiles('S.Id( idW ).TieTextBox( "Width\\"); abort(); S.AddUnits(\\"x :", miW );')),
    ("a prompt ending in a backslash", page("Box", "  W", "    C:\\", "    Number 1..2"),
     Compiles('TieTextBox( "C:\\\\ :", miW );', "\"'C:\\\\' must be between 1 and 2\");")),
    ("control bytes and a tab", page("Box", "  W", "    a\tb\x01" "7c\x7f", "    Number"),
     Compiles('TieTextBox( "a\\tb\\0017c\\177 :", miW );')),
    ("text that names the template", page("Box", "  W", "    TemplatePage", "    Number"),
     Compiles('TieTextBox( "Template\\120age :", miW );')),
    ("trigraphs, percent signs and comment marks", page("Box", "  W", "    ??/ 100%d */ // /*", "    Number"),
     # The second question mark is escaped: the pair would start a trigraph.
     Compiles('TieTextBox( "?\\?/ 100%d */ // /* :", miW );')),
    # A wide literal: the compiler reads it as UTF-8, and the GUI library
    # shows it as written whatever the locale.
    ("text beyond ASCII", page("B\u00e4x", "  W", "    \u00b5s", "    Number"),
     Compiles('StartStatic( L"B\u00e4x"', 'TieTextBox( L"\u00b5s :"')),
    # Bytes that are no UTF-8 would not compile in a wide literal.
    ("bytes that are no UTF-8", page("Box", "  W", "    \udcb5s", "    Number"), Compiles('TieTextBox( "\udcb5s :"')),
    ("every other place of text",
     page('Box "1" \\',
          "  N", "    Prompt", '    AltPrompt: Alt "2"', '    Units: n"s\\', "    Default: 4",
          '    Cond: Fa"m=1\\,"2', "    Number 1..9",
          "  S", "    Prompt", '    Default: a"b\\n', '    String x"..\\',
          "  C", "    Prompt", '    Default: "q', '    Cond: D"ie\\', "    ChoiceStr", '      v"1:"q', '      w\\:la"b',
          "  R", "    Prompt", "    RadioEnum", '      1:on"e', '      2\\:two',
          "  T", '    Lic"ense\\', "    Text",
          "  Hid", "    Prompt", "    Hidden: yes", "    Text",
          "  V", "    Prompt", '    Default: $"x\\', "    VText",
          "  G", '    Go "now"', "    Button RunIt"),
     Compiles('S.StartStatic( "Box \\"1\\" \\\\", 0 );',
              'S.Id( idN ).TieTextBox( "Alt \\"2\\" :", miN );',
              'S.AddUnits("n\\"s\\\\");',
              '(CommandLine::Param("Fa\\"m") == "1\\\\" ) ||',
              '(CommandLine::Param("Fa\\"m") == "\\"2")  ){',
              'msS                      = "a\\"b\\\\n";',
              '//SetValidation( (x\\"<=msS) && (msS<=\\\\), idS, "\'Prompt\' must be between x\\" and \\\\");',
              'if( CommandLine::Param("D\\"ie\\\\").IsEmpty() ){',
              'mCEnumValues.Add( "v\\"1" );mCChoices.Add( "\\"q" );',
              'mCEnumValues.Add( "w\\\\" );mCChoices.Add( "la\\"b" );',
              'S.Id( idR_0 ).TieRadioButton( "on\\"e", 0);',
              'S.AddFixedText(  CommandLine::Param("Lic\\"ense\\\\"));',
              'msV                      = "$\\"x\\\\";',
              'S.Id( idG ).AddButton(  "Go \\"now\\"");')),
]


def read_flags(path):
    with open(path) as f:
        return [line for line in f.read().split("\n") if line]


def check(case, gen_page, flags, scratch):
    """Returns a list of failure texts for one row."""
    name, description, outcome = case
    folder = os.path.join(scratch, "%02d" % CASES.index(case))
    os.makedirs(folder)
    described = os.path.join(folder, "page.Yaml")
    with open(described, "wb") as f:
        f.write(description.encode("utf-8", "surrogateescape"))
    out = os.path.join(folder, "out")
    os.makedirs(out)
    old = {"ZerulkanPage.cpp": b"old implementation", "ZerulkanPage.h": b"old header"}
    for file, text in old.items():
        with open(os.path.join(out, file), "wb") as f:
            f.write(text)
    failures = []
    run = subprocess.run([gen_page, described, out], capture_output=True)
    message = run.stderr.decode("utf-8", "replace")
    if isinstance(outcome, Refused):
        expected = "gen_page: %s:%d: %s\n" % (described, outcome.line, outcome.reason)
        if run.returncode == 0:
            failures.append("exit 0")
        if message != expected:
            failures.append('message %r is not %r' % (message, expected))
        if any(byte != 0x0A and not 0x20 <= byte < 0x7F for byte in run.stderr):
            failures.append("raw bytes in the message %r" % run.stderr)
        for file, text in old.items():
            with open(os.path.join(out, file), "rb") as f:
                if f.read() != text:
                    failures.append(file + " changed")
        if sorted(os.listdir(out)) != sorted(old):
            failures.append("left " + " ".join(sorted(os.listdir(out))))
        fresh = os.path.join(folder, "new", "out")
        subprocess.run([gen_page, described, fresh], capture_output=True)
        if os.path.exists(os.path.join(folder, "new")):
            failures.append("made the output folder")
        return failures
    if run.returncode != 0:
        return ["refused: " + message.strip()]
    implementation = os.path.join(out, "ZerulkanPage.cpp")
    with open(implementation, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    for piece in outcome.holds:
        if piece not in text:
            failures.append("the page does not hold: " + piece)
    # A warning is an error here: generated code compiles clean.
    compiled = subprocess.run(flags[:1] + ["-fsyntax-only", "-Werror"] + flags[1:] + [implementation],
                              capture_output=True)
    if compiled.returncode != 0:
        errors = [line for line in compiled.stderr.decode("utf-8", "replace").splitlines() if "error" in line]
        failures.append("does not compile:\n    " + "\n    ".join(errors[:8]))
    return failures


def main():
    gen_page, flags_file = sys.argv[1], sys.argv[2]
    flags = read_flags(flags_file)
    failed = 0
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            results = pool.map(lambda case: (case[0], check(case, gen_page, flags, scratch)), CASES)
            for name, failures in results:
                for failure in failures:
                    print("FAIL: %s: %s" % (name, failure))
                failed += bool(failures)
    if failed:
        print("%d of %d descriptions failed" % (failed, len(CASES)))
        return 1
    print("every hostile description is refused or compiles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
