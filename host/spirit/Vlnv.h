// The identity quadruple of a component: vendor, library, name, version.
#pragma once

#include <string>

// Holds a component's vendor, library, name and version as four strings, which only the
// constructor sets, with no setters. WriteVlnvId prints them in this order, each followed by a
// colon.
class Vlnv {
public:
    Vlnv(const std::string& vendor, const std::string& library, const std::string& name,
         const std::string& version)
        : msVendor(vendor), msLibrary(library), msName(name), msVersion(version)
    {
    }

    const std::string& GetVendor() const { return msVendor; }
    const std::string& GetLibrary() const { return msLibrary; }
    const std::string& GetName() const { return msName; }
    const std::string& GetVersion() const { return msVersion; }

private:
    std::string msVendor;
    std::string msLibrary;
    std::string msName;
    std::string msVersion;
};
