// What the start-up says about the options and the die: an option given no
// value, a name no device table knows, and a name the tables list by its
// size but not by its RAM, where the depth check falls back to default
// sizes all the same.
#include "core/StartUpNotices.h"
#include "tests/core/ProgramRun.h"

namespace {

using StartUpNoticesTest = ProgramRun;

// The lines of `text` that start with `start`, without the blank the
// Progress pane shows at a line's end.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& start)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.rfind(start, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> DieLines(const std::string& text) { return LinesStarting(text, "Die "); }

// A GeneratorPhase other than "Generator" selects nothing, and is named
// wherever it is given: under the Validator's name too, where the
// Validator runs all the same.
TEST_F(StartUpNoticesTest, AGeneratorPhaseThatSelectsNothingIsNamedInEveryMode)
{
    const std::string selects = "\" is not \"Generator\", the only value that selects Generator mode: ";
    const struct {
        const char* program;
        const char* phase;
        std::vector<std::string> notices;
    } cases[] = {
        {"zerulkan", "Other", {"GeneratorPhase \"Other" + selects + "the window is shown"}},
        {"ZERULKANGenerator", "generator", {"GeneratorPhase \"generator" + selects + "the window is shown"}},
        {"ZERULKANValidator", "Other", {"GeneratorPhase \"Other" + selects + "the program's name selects Validator mode"}},
        {"zerulkanvalidator", "generator",
         {"GeneratorPhase \"generator" + selects + "the program's name selects Validator mode"}},
        {"zerulkan", "Generator", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.phase);
        Reset({});
        CommandLine::Release();
        CommandLine::SetProcessArgs({programFolder.Path() + "/" + c.program, "-GeneratorPhase", c.phase});
        testing::internal::CaptureStderr();
        ReportOptionNotices();
        EXPECT_EQ(LinesStarting(testing::internal::GetCapturedStderr(), "GeneratorPhase"), c.notices);
    }
}

// A value cannot start with "-": an option followed by another option's
// name, whether something reads that one or not, or by nothing at all, is
// given no value, and the notice says which. An empty value is a value;
// the toolkit's own options take none.
TEST_F(StartUpNoticesTest, AnOptionFollowedByAnotherOrByNothingIsGivenNoValue)
{
    const std::string after = "\" after it starts with \"-\", so it is read as an option of its own";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> notices;
    } cases[] = {
        {{"-FamilyInteger", "-5", "-Die", "TKR050T"},
         {"Option \"-FamilyInteger\" is given no value: \"-5" + after}},
        {{"-FamilyInteger", "-HDL", "VHDL"}, {"Option \"-FamilyInteger\" is given no value: \"-HDL" + after}},
        {{"-HDL", "VHDL", "-UniqueName"}, {"Option \"-UniqueName\" is given no value: nothing follows it"}},
        {{"-url", "-DesignName", "-InstanceName", "core1"},
         {"Option \"-url\" is given no value: \"-DesignName" + after,
          "Option \"-DesignName\" is given no value: \"-InstanceName" + after}},
        // Named once, at its first place.
        {{"-Die", "-Die", "TKR050T"}, {"Option \"-Die\" is given no value: \"-Die" + after}},
        {{"-UniqueName", "", "-HDL", "VHDL", "-Die", "TKR050T", "x"}, {}},
        {{"--sync", "-HDL", "VHDL", "-Nothing"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Reset({});
        CommandLine::Release();
        std::vector<std::string> args{programFolder.Path() + "/zerulkan"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CommandLine::SetProcessArgs(args);
        testing::internal::CaptureStderr();
        ReportOptionNotices();
        std::vector<std::string> notices;
        for (const std::string& line : LinesStarting(testing::internal::GetCapturedStderr(), "Option "))
            if (line.find(" is given no value: ") != std::string::npos)
                notices.push_back(line);
        EXPECT_EQ(notices, c.notices);
    }
}

TEST_F(StartUpNoticesTest, ADieWithoutRamRowsIsNamedWithTheSizesAssumed)
{
    const std::string both = "4248 Kbit of large SRAM and 240 Kbit of micro SRAM";
    const struct {
        const char* family;
        const char* die;  // nullptr: no option Die
        std::string notice;  // empty: none
    } cases[] = {
        {"19", "TKR080",
         "Die \"TKR080\" has no RAM row in the device tables: the depth check assumes " + both +
             ", and the RAM request names the family's default device (DEVICE:15000)"},
        {"24", "HX7R200",
         "Die \"HX7R200\" has no RAM row in the device tables: the depth check assumes " + both +
             ", and the RAM request names the family's default device (DEVICE:15000)"},
        {"26", "TKR120",
         "Die \"TKR120\" has no RAM row in the device tables: the depth check assumes " + both +
             ", and the RAM request names the family's default device (DEVICE:250)"},
        // The family's device list knows the die; only the sizes are assumed.
        {"25", "HX7R075", "Die \"HX7R075\" has no RAM row in the device tables: the depth check assumes " + both},
        // No micro SRAM outside the micro-SRAM families.
        {"20", "TKR080", "Die \"TKR080\" has no RAM row in the device tables: the depth check assumes "
                         "4248 Kbit of large SRAM"},
        // Families of fixed sizes read no RAM row.
        {"12", "TKR080", ""},
        {"15", "HX7R075", ""},
        {"19", "TKR050T", ""},
        {"19", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + (c.die ? c.die : "(no die)"));
        std::vector<std::string> options = {"-FamilyInteger", c.family};
        if (c.die)
            options.insert(options.end(), {"-Die", c.die});
        Build(options);
        testing::internal::CaptureStderr();
        frame->StartUp();
        const std::string stderrText = testing::internal::GetCapturedStderr();
        const std::vector<std::string> expected =
            c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice};
        EXPECT_EQ(DieLines(stderrText), expected);
        // The window shows it in the Progress pane too.
        EXPECT_EQ(DieLines(ProgressText()), expected);
        DestroyFrame();
    }
}

// A die no table knows: the notice names the device the generation's RAM
// request then names, as its DEVICE line gives it.
TEST_F(StartUpNoticesTest, AnUnknownDieIsNamedWithTheDeviceTheRequestNames)
{
    const std::string unknown = "\" is not in the device tables: the depth check assumes default RAM sizes";
    const std::string longName = std::string(49, 'Z') + "460";
    const struct {
        const char* family;
        std::string die;
        std::string notice;
        const char* device;  // the request's DEVICE line; nullptr: none
    } cases[] = {
        // The family's device list finds a device in the name.
        {"27", "S460", "Die \"S460" + unknown + ", and the RAM request names DEVICE:460", "DEVICE:460"},
        {"19", "XYZ999",
         "Die \"XYZ999" + unknown + ", and the RAM request names the family's default device (DEVICE:15000)",
         "DEVICE:15000"},
        {"26", "XYZ999",
         "Die \"XYZ999" + unknown + ", and the RAM request names the family's default device (DEVICE:250)",
         "DEVICE:250"},
        // The family's request names no device.
        {"15", "XYZ999", "Die \"XYZ999" + unknown, nullptr},
        // The record takes 49 bytes of a name: the request finds no device in them.
        {"27", longName,
         "Die \"" + longName + unknown + ", and the RAM request names the family's default device (DEVICE:250)",
         "DEVICE:250"},
        // A die the tables list by its size alone.
        {"19", "TKR080",
         "Die \"TKR080\" has no RAM row in the device tables: the depth check assumes 4248 Kbit of large SRAM and "
         "240 Kbit of micro SRAM, and the RAM request names the family's default device (DEVICE:15000)",
         "DEVICE:15000"},
        {"25", "HX7R075",
         "Die \"HX7R075\" has no RAM row in the device tables: the depth check assumes 4248 Kbit of large SRAM and "
         "240 Kbit of micro SRAM",
         "DEVICE:7500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.die);
        TempDir dir;
        const std::string script = dir.Path() + "/core.txt";
        std::ofstream(script) << "SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nTO_GUI\n";
        Build({"-WorkDirectory", dir.Path() + "/W/", "-UniqueName", "u1_", "-FamilyInteger", c.family, "-Die", c.die,
               "-Script", script});
        testing::internal::CaptureStderr();
        frame->StartUp();
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(DieLines(stderrText), std::vector<std::string>{c.notice});

        RunMenuCommand("Do: Generate Vhdl");
        const std::vector<std::string> device = LinesStarting(ReadFile(dir.Path() + "/W/hvkram.gen"), "DEVICE:");
        EXPECT_EQ(device, c.device ? std::vector<std::string>{c.device} : std::vector<std::string>{});
        DestroyFrame();
    }
}

// A generation from the Test menu warns in the Progress pane of the rules
// the page marks as failed, with the lines Generator mode writes to stderr.
TEST_F(StartUpNoticesTest, TestMenuGenerationsWarnOfFailedRulesInTheProgressPane)
{
    const std::string depth = "Warning: For this die, maximum depth for this width is 32610";
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> warnings;
    } cases[] = {
        {"a depth beyond the die", "SET MODE = 1\nSET DAT_WIDTH = 32\nSET RAM_DEPTH = 100000\nTO_GUI\n", {depth}},
        {"nothing failed", "SET MODE = 1\nSET DAT_WIDTH = 16\nSET RAM_DEPTH = 1024\nTO_GUI\n", {}},
    };
    for (const auto& c : cases) {
        for (const char* command : {"Do: Generate Vhdl", "Do: Generte Verilog"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            TempDir dir;
            const std::string script = dir.Path() + "/core.txt";
            std::ofstream(script) << c.script;
            Build({"-WorkDirectory", dir.Path() + "/W/", "-UniqueName", "u1_", "-FamilyInteger", "19", "-Die",
                   "TKR050T", "-Script", script});
            frame->StartUp();
            std::vector<std::string> failed;
            for (const std::string& message : FailedPageRules())
                failed.push_back("Warning: " + message);
            EXPECT_EQ(failed, c.warnings);

            testing::internal::CaptureStderr();
            RunMenuCommand(command);
            const std::string stderrText = testing::internal::GetCapturedStderr();
            EXPECT_EQ(LinesStarting(ProgressText(), "Warning: "), c.warnings);
            EXPECT_NE(ProgressText().find("u1_edac_auto"), std::string::npos) << "it generated all the same";
            for (const std::string& warning : c.warnings)
                EXPECT_NE(stderrText.find(warning + "\n"), std::string::npos) << stderrText;
            DestroyFrame();
        }
    }
}

}  // namespace
