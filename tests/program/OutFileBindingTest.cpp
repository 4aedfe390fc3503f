// The output-file layer wired to the real command-line store and folder creation.
#include "program/OutFileBinding.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RecordingLog : public ProgressLog {
public:
    void AppendKeepScroll(const std::string& html) override { text += html; }
    std::string text;
};

TEST(OutFileBindingTest, FilesGoToTheExpandedOutputFolderUnderTheUniqueName)
{
    TempDir dir;
    ScopedEnv out("ZERULKAN_TEST_OUT", dir.Path().c_str());
    // Releasing before and after keeps this test's arguments apart from those of other tests.
    CommandLine::Release();
    CommandLine::SetProcessArgs(
        {"/opt/z/zerulkan", "-UniqueName", "top_u1_", "-WorkDirectory", "${ZERULKAN_TEST_OUT}\\hw\\out\\"});
    InstallOutFileBinding();
    RecordingLog log;
    gProgressWindow = &log;
    gOutFileCount = 0;

    // The HVK_UNIQUE prefix becomes the -UniqueName value in both the file name and the written
    // text. The file lands under -WorkDirectory, with the variable expanded and backslashes taken
    // as folder separators.
    OutFileHandle h = OutFileOpen("HVK_UNIQUE_edac_auto.v", "w");
    OutFilePrintf(h, "module HVK_UNIQUE_edac_enc;\n");
    EXPECT_EQ(OutFileClose(h), 0);

    EXPECT_EQ(ReadWholeFile(dir / "hw/out/top_u1_edac_auto.v"), "module top_u1_edac_enc;\n");
    // The progress line shows the folder text before expansion.
    EXPECT_EQ(log.text, "<br>...writing ${ZERULKAN_TEST_OUT}\\hw\\out\\top_u1_edac_auto.v <i>done</i>\n");

    // Clearing the globals keeps later tests from writing through this stack-local log.
    gProgressWindow = nullptr;
    SetOutFileEnvironment(nullptr);
    CommandLine::Release();
}

}  // namespace
