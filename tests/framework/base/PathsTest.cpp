#include "framework/base/Paths.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(PathsTest, BasePathIsTheProgramFolder)
{
    const struct {
        const char* program;
        const char* base;
    } cases[] = {
        {"d:\\tools\\cfg\\x.exe", "D:/tools/cfg"},
        {"/opt/zerulkan/bin/zerulkan", "/opt/zerulkan/bin"},
        {"/opt\\mixed/zerulkan", "/opt/mixed"},
        {"./zerulkan", "."},
        // Started from its own folder.
        {"zerulkan", "."},
        {"/zerulkan", ""},
    };
    for (const auto& c : cases) {
        SetBasePath(c.program);
        EXPECT_EQ(GetBasePath(), c.base) << c.program;
        EXPECT_EQ(gExeDir, c.base) << c.program;
    }
}

TEST(PathsTest, GettersBuildOnTheProgramFolder)
{
    SetBasePath("d:\\tools\\cfg\\x.exe");
    EXPECT_EQ(GetHelpDir(), "D:/tools/cfg/");
    EXPECT_EQ(GetHelpIndex(), "D:/tools/cfg/index.htm");
    EXPECT_EQ(SourcePath("TemplatePage.h"), "D:/tools/cfg/TemplatePage.h");
    EXPECT_EQ(GetSrcDir(), "D:/tools/Src");
    EXPECT_EQ(GetImageCaptureFile("shot"), "D:/tools/cfg/ImageCapture/shot.png");
}

TEST(PathsTest, MakeDirsCreatesEveryMissingParent)
{
    TempDir dir;
    MakeDirs(dir / "a\\b/c");
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    MakeDirs(dir / "a/b/c");  // already there: nothing to do
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
}

TEST(PathsTest, MakeDirsCreatesShortRelativeFolders)
{
    TempDir dir;
    ScopedCwd cwd(dir.Path());
    for (const char* folder : {"hw/out/", "x\\y", "a/bc/def"})
        MakeDirs(folder);
    for (const char* created : {"hw", "hw/out", "x", "x/y", "a", "a/bc", "a/bc/def"})
        EXPECT_TRUE(fs::is_directory(dir / created)) << created;
}

TEST(PathsTest, MakeDirsIgnoresFailures)
{
    TempDir dir;
    WriteWholeFile(dir / "file", "");
    MakeDirs(dir / "file/sub");
    MakeDirs("");
    EXPECT_TRUE(fs::is_regular_file(dir / "file"));
}

TEST(PathsTest, ExpandPathReadsEveryVariableForm)
{
    ScopedEnv set("ZERULKAN_TEST_DIR", "/tmp/z");
    ScopedEnv unset("ZERULKAN_TEST_UNSET", nullptr);
    const struct {
        const char* path;
        const char* expanded;
    } cases[] = {
        {"%ZERULKAN_TEST_DIR%\\x/y\\f.v", "/tmp/z/x/y/f.v"},
        {"$ZERULKAN_TEST_DIR/f.v", "/tmp/z/f.v"},
        {"${ZERULKAN_TEST_DIR}x/f.v", "/tmp/zx/f.v"},
        {"%ZERULKAN_TEST_UNSET%/f.v", "%ZERULKAN_TEST_UNSET%/f.v"},
        {"$ZERULKAN_TEST_UNSET/f.v", "$ZERULKAN_TEST_UNSET/f.v"},
        {"${ZERULKAN_TEST_UNSET}/f.v", "${ZERULKAN_TEST_UNSET}/f.v"},
        {"100%/$/${/f.v", "100%/$/${/f.v"},
        {"a\\..\\b/f.v", "a/../b/f.v"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPath(c.path), c.expanded) << c.path;
}

TEST(PathsTest, PreparePathCreatesTheFolderPartAndReturnsTheExpandedPath)
{
    TempDir dir;
    ScopedEnv tmp("ZERULKAN_TEST_DIR", dir.Path().c_str());
    EXPECT_EQ(PreparePath("%ZERULKAN_TEST_DIR%\\x/y\\f.v"), dir / "x/y/f.v");
    EXPECT_TRUE(fs::is_directory(dir / "x/y"));
    EXPECT_FALSE(fs::exists(dir / "x/y/f.v"));
}

TEST(PathsTest, ConfigFilePathFollowsAppData)
{
    {
        ScopedEnv unset("APPDATA", nullptr);
        EXPECT_EQ(GetConfigFilePath(), "./QelConfig.txt");
    }
    {
        ScopedEnv empty("APPDATA", "");
        EXPECT_EQ(GetConfigFilePath(), "./QelConfig.txt");
    }
    TempDir dir;
    ScopedEnv set("APPDATA", dir.Path().c_str());
    EXPECT_EQ(GetConfigFilePath(), dir / "Havik/QelConfigurator/QelConfig.txt");
    EXPECT_TRUE(fs::is_directory(dir / "Havik/QelConfigurator"));
}

TEST(PathsTest, AllFilenamesClearsOnlyOnce)
{
    AllFilenames names;
    names.Add("a", "b");
    names.Clear();
    EXPECT_TRUE(names.mFirstList.empty());
    names.Add("c", "d");
    names.Clear();
    EXPECT_EQ(names.mFirstList, std::vector<std::string>{"d"});
    EXPECT_EQ(names.mSecondList, std::vector<std::string>{"c"});
}

}  // namespace
