#include "host/spirit/SpiritComponent.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace {

// What the generation flow builds: one HDL set with a package and a source,
// one stimulus set with an include file.
SpiritComponent SmallComponent(const std::string& name)
{
    SpiritComponent component(name, "/out", 1);
    SpiritView hdl("HDL");
    SpiritFileSet hdlSet("HDL_FILESET");
    hdlSet.AddFile(SpiritFileDescriptor("pkg.vhd", "VHDLPackage", "ZERULKAN_LIB"));
    hdlSet.AddFile(SpiritFileDescriptor("enc.vhd", "VHDLSource", "ZERULKAN_LIB"));
    EXPECT_TRUE(component.AddView(hdl));
    EXPECT_TRUE(component.AddFileSet(hdlSet, "HDL"));
    SpiritFileSet stimulus("STIMULUS_FILESET");
    SpiritFileDescriptor include("tb.v", "verilogSource", "");
    include.AddVendorExtension("isIncludeFile", "");
    stimulus.AddFile(include);
    EXPECT_TRUE(component.AddView(SpiritView("Simulation")));
    EXPECT_TRUE(component.AddFileSet(stimulus, "Simulation"));
    return component;
}

TEST(SpiritComponentTest, WritesTheComponentFileLineByLine)
{
    TempDir dir;
    SpiritComponent component = SmallComponent("u1ZERULKAN");
    component.AddVendorExtension("tool", "x");
    ASSERT_TRUE(component.Write(dir / "u1.cxf"));
    EXPECT_EQ(ReadWholeFile(dir / "u1.cxf"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
              "<component> \n"
              "<vendor></vendor>\n<library></library>\n<name>u1ZERULKAN</name>\n<version></version>\n"
              "<hwModel>\n<views>\n"
              "<view>\n<name>HDL</name>\n<fileSetRef>HDL_FILESET</fileSetRef>\n</view>\n"
              "<view>\n<name>Simulation</name>\n<fileSetRef>STIMULUS_FILESET</fileSetRef>\n</view>\n"
              "</views>\n</hwModel>\n"
              "<fileSets>\n"
              "<fileSet fileSetId=\"HDL_FILESET\">\n"
              "<file>\n<name>pkg.vhd</name>\n<userFileType>VHDLPackage</userFileType>\n"
              "<logicalName>ZERULKAN_LIB</logicalName>\n</file>\n"
              "<file>\n<name>enc.vhd</name>\n<userFileType>VHDLSource</userFileType>\n"
              "<logicalName>ZERULKAN_LIB</logicalName>\n</file>\n"
              "</fileSet>\n"
              "<fileSet fileSetId=\"STIMULUS_FILESET\">\n"
              "<file>\n<name>tb.v</name>\n<userFileType>verilogSource</userFileType>\n"
              "<vendorExtensions>\n<isIncludeFile></isIncludeFile>\n</vendorExtensions>\n</file>\n"
              "</fileSet>\n"
              "</fileSets>\n"
              "<vendorExtensions>\n<tool>x</tool>\n</vendorExtensions>\n"
              "</component>");
}

TEST(SpiritComponentTest, HostileNamesStillGiveWellFormedXml)
{
    TempDir dir;
    const std::string hostile = "a&b<c>\"d'</name>";
    SpiritComponent component = SmallComponent(hostile);
    SpiritFileSet other("set\"&<");
    other.AddFile(SpiritFileDescriptor(hostile + ".vhd", "VHDLSource", hostile));
    ASSERT_TRUE(component.AddView(SpiritView(hostile)));
    ASSERT_TRUE(component.AddFileSet(other, hostile));
    component.AddVendorExtension("note", hostile);
    ASSERT_TRUE(component.Write(dir / "h.cxf"));

    const std::string text = ReadWholeFile(dir / "h.cxf");
    EXPECT_NE(text.find("<name>a&amp;b&lt;c&gt;&quot;d'&lt;/name&gt;</name>"), std::string::npos) << text;
    EXPECT_NE(text.find("<fileSet fileSetId=\"set&quot;&amp;&lt;\">"), std::string::npos) << text;
    const std::string check = std::string(XMLLINT_PROGRAM) + " --noout '" + (dir / "h.cxf") + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << text;
}

TEST(SpiritComponentTest, WriteTargetAndFailures)
{
    TempDir dir;
    SpiritComponent byPath("core", dir.Path(), 1);
    ASSERT_TRUE(byPath.Write(""));
    EXPECT_EQ(ReadWholeFile(dir / "core.cxf").substr(0, 5), "<?xml");

    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(byPath.Write(dir / "missing/core.cxf"));

    // A host must never read half a component: a disk that fills up keeps
    // the old file, and leaves nothing else beside it.
    WriteWholeFile(dir / "core.cxf", "old");
    {
        ScopedFullDisk disk(100);
        EXPECT_FALSE(byPath.Write(""));
    }
    EXPECT_EQ(ReadWholeFile(dir / "core.cxf"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
              1);

    const struct {
        std::string name, message;
    } noTarget[] = {
        {"core", "Cannot write Spirit Component core Path not specified."},
        {"", "Cannot write Spirit Component Path not specified."},
    };
    for (const auto& c : noTarget) {
        SpiritComponent component(c.name, "", 1);
        try {
            component.Write("");
            ADD_FAILURE() << "no exception for " << c.name;
        } catch (const SpiritComponentExcept& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SpiritComponentTest, FileSetsNeedANamedViewAndANewId)
{
    SpiritComponent component("c", "/out", 1);
    EXPECT_FALSE(component.AddFileSet(SpiritFileSet("A"), "HDL")); // no such view
    EXPECT_TRUE(component.AddView(SpiritView("HDL")));
    EXPECT_FALSE(component.AddView(SpiritView("HDL")));
    EXPECT_TRUE(component.AddFileSet(SpiritFileSet("A"), "HDL"));
    EXPECT_FALSE(component.AddFileSet(SpiritFileSet("A"), "HDL"));
    EXPECT_EQ(component.FindView("HDL")->GetFileSetRefs(), std::vector<std::string>{"A"});
    EXPECT_NE(component.FindFileSet("A"), component.FileSetsEnd());
    EXPECT_EQ(component.FindFileSet("a"), component.FileSetsEnd());
    EXPECT_TRUE(component.HasViewNamed("HDL"));
    EXPECT_FALSE(component.HasViewNamed("hdl"));

    // A set found inside the component takes further files in place.
    EXPECT_TRUE(component.FindFileSet("A")->AddFile(SpiritFileDescriptor("x.v", "verilogSource", "")));
    EXPECT_EQ(component.FindFileSet("A")->FilesEnd() - component.FindFileSet("A")->FilesBegin(), 1);
}

TEST(SpiritComponentTest, DescriptorsCompareByNameAndReportedType)
{
    const struct {
        const char* firstType;
        const char* secondName;
        const char* secondType;
        bool secondAdded;
    } cases[] = {
        {"VHDLSource", "f", "VHDLSource", false},
        {"VHDLSource", "f", "verilogSource", true},
        {"VHDLPackage", "f", "VHDLSource", false},
        {"VHDLPackage", "f", "VHDLPackage", false},
        {"VHDLSource", "F", "VHDLSource", true},
    };
    for (const auto& c : cases) {
        SpiritFileSet set("S");
        ASSERT_TRUE(set.AddFile(SpiritFileDescriptor("f", c.firstType, "")));
        EXPECT_EQ(set.AddFile(SpiritFileDescriptor(c.secondName, c.secondType, "")), c.secondAdded)
            << c.firstType << " then " << c.secondName << " " << c.secondType;
        EXPECT_EQ(set.FilesBegin()->GetStoredFileType(), c.firstType);
    }
    EXPECT_FALSE(SpiritFileDescriptor("f", "VHDLSource", "").IsUserFileType());
    EXPECT_FALSE(SpiritFileDescriptor("f", "verilogSource", "").IsUserFileType());
    EXPECT_TRUE(SpiritFileDescriptor("f", "VHDLPackage", "").IsUserFileType());
}

std::string Written(const SpiritBase& element)
{
    std::ostringstream out;
    element.WriteVendorExtensions(out);
    return out.str();
}

TEST(SpiritComponentTest, VendorExtensionsReplaceAndMoveToTheEnd)
{
    SpiritView view("v");
    EXPECT_FALSE(view.AddVendorExtension("", "x"));
    EXPECT_TRUE(view.AddVendorExtension("a", "1"));
    EXPECT_TRUE(view.AddVendorExtension("b", "2"));
    EXPECT_TRUE(view.AddVendorExtension("a", "3"));
    EXPECT_EQ(Written(view), "<vendorExtensions>\n<b>2</b>\n</vendorExtensions>\n"
                             "<vendorExtensions>\n<a>3</a>\n</vendorExtensions>\n");
    EXPECT_FALSE(view.RemoveVendorExtension(""));
    EXPECT_FALSE(view.RemoveVendorExtension("c"));
    EXPECT_TRUE(view.RemoveVendorExtension("b"));
    view.ClearVendorExtensions();
    EXPECT_EQ(Written(view), "");
}

TEST(SpiritComponentTest, ChildrenFollowTheirParentInOneBlock)
{
    SpiritVendorExtension parent("p", "v");
    EXPECT_TRUE(parent.AddChild("", "first"));
    EXPECT_FALSE(parent.AddChild("", "second")); // its removal refuses the empty name
    SpiritVendorExtension child("c", "1");
    EXPECT_TRUE(child.AddChild("g", "2"));
    EXPECT_TRUE(parent.AddChildElement(child));
    EXPECT_TRUE(parent.AddChild("c", "3")); // replaces, dropping the grandchild
    EXPECT_FALSE(parent.RemoveChild(""));
    EXPECT_TRUE(parent.SetAttribute("k", "v"));
    EXPECT_EQ(parent.GetAttributes().at("k"), "v");

    SpiritFileSet set("S");
    EXPECT_TRUE(set.AddVendorExtensionElement(parent));
    EXPECT_EQ(Written(set), "<vendorExtensions>\n<p>v</p>\n<>first</>\n<c>3</c>\n</vendorExtensions>\n");
}

TEST(SpiritComponentTest, BaseNameTakesThePartAfterTheLastSeparator)
{
    const struct {
        const char* path;
        const char* base;
    } cases[] = {{"", ""}, {"a.v", "a.v"}, {"d/a.v", "a.v"}, {"d\\e/a.v", "a.v"}, {"d/e\\a.v", "a.v"}, {"d/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SpiritComponent::BaseName(c.path), c.base) << c.path;
}

TEST(SpiritComponentTest, IdentityStartsWithTheNameOnly)
{
    SpiritComponent component("n", "", 1);
    EXPECT_EQ(component.GetName(), "n");
    component.SetVlnv(Vlnv("V", "L", "N", "1.0"));
    EXPECT_EQ(component.GetName(), "N");
    EXPECT_EQ(component.GetVlnv().GetVendor(), "V");
    EXPECT_EQ(component.GetVlnv().GetLibrary(), "L");
    EXPECT_EQ(component.GetVlnv().GetVersion(), "1.0");
}

} // namespace
