/*
 * Builds an in-memory component: its VLNV, views that refer to file sets by id, file sets of file
 * descriptors, and vendor extensions at each level. It writes the whole component as one XML text.
 * The Add methods return false for what is already present, except vendor extensions, which
 * replace the element of the same name. AddFileSet also ties each file set to an existing view.
 * Write gets the complete text from Text, which calls the section writers in a fixed order, and
 * hands it to WriteFileWhole in one go.
 */
#include "host/spirit/SpiritComponent.h"
#include "framework/base/Paths.h"
#include "framework/base/Utilities.h"

#include <algorithm>
#include <sstream>

namespace {

const char* const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>";
const char* const kComponentEnd = "</component>";

// Instance and file names come from the user, so every text and attribute
// value is escaped to keep the file well-formed whatever they hold.
void WriteElement(std::ostream& out, const char* tag, const std::string& text)
{
    out << '<' << tag << '>' << XmlEscape(text) << "</" << tag << ">\n";
}

// Removes the first element equal to key; true when one was removed.
template <typename Element, typename Key>
bool RemoveFirst(std::vector<Element>& list, const Key& key)
{
    auto found = std::find(list.begin(), list.end(), key);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// The replace rule shared by extensions and their children: a present
// element of the same name goes first, then the new one is appended. The
// removal refuses an empty name, so a second empty-named element is refused.
bool ReplaceOrAppend(std::vector<SpiritVendorExtension>& list, const SpiritVendorExtension& element)
{
    const std::string& name = element.GetName();
    // Example: with extensions a and b, adding a new a removes the old one and appends, giving b,
    // a, so a replaced element moves to the end. An empty name is accepted only while none is
    // present.
    if (std::find(list.begin(), list.end(), name) != list.end() && (name.empty() || !RemoveFirst(list, name)))
        return false;
    list.push_back(element);
    return true;
}

} // namespace

bool SpiritVendorExtension::AddChildElement(const SpiritVendorExtension& child)
{
    return ReplaceOrAppend(mChildren, child);
}

bool SpiritVendorExtension::AddChild(const std::string& name, const std::string& value)
{
    return AddChildElement(SpiritVendorExtension(name, value));
}

bool SpiritVendorExtension::RemoveChild(const std::string& name)
{
    // An empty name removes nothing; otherwise only the first child of that name goes.
    return !name.empty() && RemoveFirst(mChildren, name);
}

bool SpiritVendorExtension::SetAttribute(const std::string& name, const std::string& value)
{
    // Always succeeds, replacing any earlier value stored under the same name.
    mAttributes[name] = value;
    return true;
}

void SpiritVendorExtension::Write(std::ostream& out, bool nested) const
{
    // Only a top-level call writes the vendorExtensions wrapper. Children recurse with nested
    // true, so they land inside their root's wrapper, right after their parent element.
    if (!nested)
        out << "<vendorExtensions>\n";
    out << '<' << msName << '>' << XmlEscape(msValue) << "</" << msName << ">\n";
    for (const SpiritVendorExtension& child : mChildren)
        child.Write(out, true);
    if (!nested)
        out << "</vendorExtensions>\n";
}

bool SpiritBase::AddVendorExtensionElement(const SpiritVendorExtension& extension)
{
    // Unlike a child, a top-level extension needs a name, so even the first empty-named one is
    // refused.
    if (extension.GetName().empty())
        return false;
    return ReplaceOrAppend(mVendorExtensions, extension);
}

bool SpiritBase::AddVendorExtension(const std::string& name, const std::string& value)
{
    return AddVendorExtensionElement(SpiritVendorExtension(name, value));
}

bool SpiritBase::RemoveVendorExtension(const std::string& name)
{
    return !name.empty() && RemoveFirst(mVendorExtensions, name);
}

void SpiritBase::WriteVendorExtensions(std::ostream& out) const
{
    for (const SpiritVendorExtension& extension : mVendorExtensions)
        extension.Write(out, false);
}

std::string SpiritFileDescriptor::GetFileType() const
{
    // A VHDL package reports as a VHDL source; every other type is reported as stored.
    return msFileType == "VHDLPackage" ? std::string("VHDLSource") : msFileType;
}

bool SpiritFileDescriptor::IsUserFileType() const
{
    // Every type except the two source types counts as a user type, VHDLPackage included.
    return msFileType != "VHDLSource" && msFileType != "verilogSource";
}

void SpiritFileDescriptor::Write(std::ostream& out) const
{
    out << "<file>\n";
    WriteElement(out, "name", msName);
    WriteElement(out, "userFileType", msFileType);
    if (!msLogicalName.empty())
        WriteElement(out, "logicalName", msLogicalName);
    WriteVendorExtensions(out);
    out << "</file>\n";
}

bool SpiritFileSet::AddFile(const SpiritFileDescriptor& file)
{
    // Equal descriptors are refused; files are written in the order they were added.
    if (std::find(mFiles.begin(), mFiles.end(), file) != mFiles.end())
        return false;
    mFiles.push_back(file);
    return true;
}

void SpiritFileSet::Write(std::ostream& out) const
{
    out << "<fileSet fileSetId=\"" << XmlEscape(msFileSetId) << "\">\n";
    for (const SpiritFileDescriptor& file : mFiles)
        file.Write(out);
    WriteVendorExtensions(out);
    out << "</fileSet>\n";
}

bool SpiritView::AddFileSetRef(const std::string& fileSetId)
{
    if (std::find(mFileSetRefs.begin(), mFileSetRefs.end(), fileSetId) != mFileSetRefs.end())
        return false;
    mFileSetRefs.push_back(fileSetId);
    return true;
}

bool SpiritView::RemoveFileSetRef(const std::string& fileSetId)
{
    return RemoveFirst(mFileSetRefs, fileSetId);
}

void SpiritView::Write(std::ostream& out) const
{
    out << "<view>\n";
    WriteElement(out, "name", msName);
    for (const std::string& ref : mFileSetRefs)
        WriteElement(out, "fileSetRef", ref);
    WriteVendorExtensions(out);
    out << "</view>\n";
}

// The VLNV holds only the name; vendor, library and version start empty.
SpiritComponent::SpiritComponent(const std::string& name, const std::string& path, int)
    : msStartTag("<component> "), msPath(path), mVlnv("", "", name, "")
{
}

bool SpiritComponent::AddView(const SpiritView& view)
{
    if (HasView(view))
        return false;
    mViews.push_back(view);
    return true;
}

bool SpiritComponent::AddFileSet(const SpiritFileSet& fileSet, const std::string& viewName)
{
    // Refused when the id already exists, the view is unknown, or the view already refers to the
    // id. The set is stored only after the reference was added, so a refusal changes neither list.
    if (FindFileSet(fileSet.GetFileSetId()) != FileSetsEnd())
        return false;
    ViewPosition view = FindView(viewName);
    if (view == ViewsEnd() || !view->AddFileSetRef(fileSet.GetFileSetId()))
        return false;
    mFileSets.push_back(fileSet);
    return true;
}

SpiritComponent::FileSetPosition SpiritComponent::FindFileSet(const std::string& fileSetId)
{
    return std::find(mFileSets.begin(), mFileSets.end(), fileSetId);
}

SpiritComponent::ViewPosition SpiritComponent::FindView(const std::string& name)
{
    return std::find(mViews.begin(), mViews.end(), name);
}

bool SpiritComponent::HasViewNamed(const std::string& name) const
{
    return std::find(mViews.begin(), mViews.end(), name) != mViews.end();
}

std::string SpiritComponent::BaseName(const std::string& path)
{
    // Example: "out/sub\cpu.cxf" gives "cpu.cxf". A path without a separator comes back whole, and
    // a trailing separator gives an empty string.
    std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SpiritComponent::Write(const std::string& fileName, int* error) const
{
    if (msPath.empty() && fileName.empty()) {
        std::string message = "Cannot write Spirit Component ";
        if (!GetName().empty())
            message += GetName() + " ";
        throw SpiritComponentExcept(message + "Path not specified.");
    }
    // An explicit file name wins; otherwise path "out" and name "cpu" give "out/cpu.cxf".
    std::string target = fileName.empty() ? msPath + "/" + GetName() + ".cxf" : fileName;
    // A host reading the file must never find half a component.
    return WriteFileWhole(target, Text(), error);
}

std::string SpiritComponent::Text() const
{
    std::ostringstream out;
    // The sections come in a fixed order: declaration, start tag, VLNV, views, file sets, the
    // component's own vendor extensions, then the end tag with no newline after it.
    out << kXmlDeclaration << '\n' << msStartTag << '\n';
    WriteVlnv(out);
    WriteViews(out);
    WriteFileSets(out);
    WriteVendorExtensions(out);
    out << kComponentEnd;
    return out.str();
}

void SpiritComponent::WriteVlnv(std::ostream& out) const
{
    WriteElement(out, "vendor", mVlnv.GetVendor());
    WriteElement(out, "library", mVlnv.GetLibrary());
    WriteElement(out, "name", mVlnv.GetName());
    WriteElement(out, "version", mVlnv.GetVersion());
}

void SpiritComponent::WriteViews(std::ostream& out) const
{
    // The hwModel and views wrappers are written even when there are no views.
    out << "<hwModel>\n<views>\n";
    for (const SpiritView& view : mViews)
        view.Write(out);
    out << "</views>\n</hwModel>\n";
}

void SpiritComponent::WriteFileSets(std::ostream& out) const
{
    out << "<fileSets>\n";
    for (const SpiritFileSet& fileSet : mFileSets)
        fileSet.Write(out);
    out << "</fileSets>\n";
}
