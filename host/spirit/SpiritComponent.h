// The component description the generation flow hands to the host: identity,
// views, file sets with their files, and vendor extensions on every element,
// with the writer of the component file (one element per line).
#pragma once

#include "host/spirit/Vlnv.h"

#include <exception>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// One vendor-extension element. Its children are written as further lines
// after it, not inside it; attributes are kept but never written.
class SpiritVendorExtension {
public:
    SpiritVendorExtension(const std::string& name, const std::string& value) : msName(name), msValue(value) {}

    const std::string& GetName() const { return msName; }
    const std::string& GetValue() const { return msValue; }
    const std::vector<SpiritVendorExtension>& GetChildren() const { return mChildren; }
    const std::map<std::string, std::string>& GetAttributes() const { return mAttributes; }

    // Replaces a child of the same name (moving it to the end). An empty name
    // is not refused here, so only the first empty-named child gets in.
    bool AddChildElement(const SpiritVendorExtension& child);
    bool AddChild(const std::string& name, const std::string& value);
    bool RemoveChild(const std::string& name);
    bool SetAttribute(const std::string& name, const std::string& value);

    // A top-level extension (not nested) gets its own <vendorExtensions> block.
    void Write(std::ostream& out, bool nested) const;

    bool operator==(const std::string& name) const { return msName == name; }

private:
    std::string msName;
    std::string msValue;
    std::vector<SpiritVendorExtension> mChildren;
    std::map<std::string, std::string> mAttributes;
};

class SpiritBase {
public:
    virtual ~SpiritBase() = default;

    // False for an empty name. An extension of the same name is replaced,
    // which moves it to the end of the list.
    bool AddVendorExtensionElement(const SpiritVendorExtension& extension);
    bool AddVendorExtension(const std::string& name, const std::string& value);
    bool RemoveVendorExtension(const std::string& name);
    void WriteVendorExtensions(std::ostream& out) const;
    void ClearVendorExtensions() { mVendorExtensions.clear(); }

private:
    std::vector<SpiritVendorExtension> mVendorExtensions;
};

class SpiritFileDescriptor : public SpiritBase {
public:
    SpiritFileDescriptor(const std::string& name, const std::string& fileType, const std::string& logicalName)
        : msName(name), msFileType(fileType), msLogicalName(logicalName)
    {
    }

    const std::string& GetName() const { return msName; }
    void SetName(const std::string& name) { msName = name; }
    // A package counts as a source when descriptors are compared; the file
    // still receives the stored type.
    std::string GetFileType() const;
    const std::string& GetStoredFileType() const { return msFileType; }
    void SetFileType(const std::string& fileType) { msFileType = fileType; }
    const std::string& GetLogicalName() const { return msLogicalName; }
    void SetLogicalName(const std::string& logicalName) { msLogicalName = logicalName; }
    bool IsUserFileType() const;

    void Write(std::ostream& out) const;

    bool operator==(const SpiritFileDescriptor& other) const
    {
        return msName == other.msName && GetFileType() == other.GetFileType();
    }

private:
    std::string msName;
    std::string msFileType;
    std::string msLogicalName;
};

class SpiritFileSet : public SpiritBase {
public:
    explicit SpiritFileSet(const std::string& fileSetId) : msFileSetId(fileSetId) {}

    const std::string& GetFileSetId() const { return msFileSetId; }
    void SetFileSetId(const std::string& fileSetId) { msFileSetId = fileSetId; }
    // False, and nothing added, when an equal descriptor is already there.
    bool AddFile(const SpiritFileDescriptor& file);
    std::vector<SpiritFileDescriptor>::const_iterator FilesBegin() const { return mFiles.begin(); }
    std::vector<SpiritFileDescriptor>::const_iterator FilesEnd() const { return mFiles.end(); }

    void Write(std::ostream& out) const;

    bool operator==(const std::string& fileSetId) const { return msFileSetId == fileSetId; }
    bool operator==(const SpiritFileSet& other) const { return this == &other || msFileSetId == other.msFileSetId; }

private:
    std::vector<SpiritFileDescriptor> mFiles;
    std::string msFileSetId;
};

class SpiritView : public SpiritBase {
public:
    explicit SpiritView(const std::string& name) : msName(name) {}

    const std::string& GetName() const { return msName; }
    void SetName(const std::string& name) { msName = name; }
    bool AddFileSetRef(const std::string& fileSetId);
    bool RemoveFileSetRef(const std::string& fileSetId);
    const std::vector<std::string>& GetFileSetRefs() const { return mFileSetRefs; }

    void Write(std::ostream& out) const;

    bool operator==(const std::string& name) const { return msName == name; }
    bool operator==(const SpiritView& other) const { return this == &other || msName == other.msName; }

private:
    std::string msName;
    std::vector<std::string> mFileSetRefs;
};

class SpiritComponentExcept : public std::exception {
public:
    explicit SpiritComponentExcept(const std::string& message) : msMessage(message) {}
    const char* what() const noexcept override { return msMessage.c_str(); }

private:
    std::string msMessage;
};

class SpiritComponent : public SpiritBase {
public:
    typedef std::vector<SpiritView>::iterator ViewPosition;
    typedef std::vector<SpiritFileSet>::iterator FileSetPosition;

    // The int is accepted for the callers' sake and not used.
    SpiritComponent(const std::string& name, const std::string& path, int unused);

    bool AddView(const SpiritView& view);
    // Appends the set only when its id is new and the named view exists and
    // takes the reference, so true means both were added.
    bool AddFileSet(const SpiritFileSet& fileSet, const std::string& viewName);
    FileSetPosition FindFileSet(const std::string& fileSetId);
    ViewPosition FindView(const std::string& name);
    bool HasView(const SpiritView& view) const { return HasViewNamed(view.GetName()); }
    bool HasViewNamed(const std::string& name) const;

    // Writes to fileName, or without one to path/name.cxf, whole or not at
    // all. Throws SpiritComponentExcept when there is neither; false when the
    // file cannot be written (the old one then stays as it was).
    // `error`, when given, takes the system's error number of a failed write.
    bool Write(const std::string& fileName, int* error = nullptr) const;
    // The text Write writes, for a writer that puts it in place itself.
    std::string Text() const;

    const std::string& GetName() const { return mVlnv.GetName(); }
    const Vlnv& GetVlnv() const { return mVlnv; }
    void SetVlnv(const Vlnv& vlnv) { mVlnv = vlnv; }

    // The part after the last "/" or "\".
    static std::string BaseName(const std::string& path);

    ViewPosition ViewsEnd() { return mViews.end(); }
    FileSetPosition FileSetsEnd() { return mFileSets.end(); }

private:
    void WriteVlnv(std::ostream& out) const;
    void WriteViews(std::ostream& out) const;
    void WriteFileSets(std::ostream& out) const;

    std::string msStartTag;
    std::string msPath;
    std::vector<SpiritView> mViews;
    std::vector<SpiritFileSet> mFileSets;
    Vlnv mVlnv;
};
