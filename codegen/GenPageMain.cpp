// Developer tool: writes ZerulkanPage.cpp and ZerulkanPage.h from a page
// description and the TemplatePage skeleton that lies beside this program.
//
//   gen_page [description [output-folder]]
//
// Without arguments the paths are the program's own (the description
// "../Src/Zerulkan.Yaml" from the working folder, the outputs beside the
// program). Exit 0 once both files are written; otherwise a message on
// stderr, exit 1, and the old page files are left as they were.
#include "codegen/GenInterface.h"
#include "framework/base/Paths.h"
#include "framework/app/TheFrame.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The program's path; a bare name found through PATH says nothing about
// where the program lies, so the system's own record is asked then.
std::string ProgramPath(const char* argv0)
{
    const std::string given = argv0 ? argv0 : "";
    if (given.find('/') != std::string::npos)
        return given;
    char resolved[4096];
    const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (length <= 0)
        return given;
    return std::string(resolved, static_cast<std::size_t>(length));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: gen_page [description [output-folder]]\n");
        return 2;
    }
    SetBasePath(ProgramPath(argv[0]));
    PageCodeGenHook(nullptr, PhaseBeforeMenus);
    if (argc > 1)
        gYamlPath = argv[1];
    if (argc > 2) {
        std::string folder = argv[2];
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        MakeDirs(folder);
        gPageCppPath = folder + "/ZerulkanPage.cpp";
        gPageHPath = folder + "/ZerulkanPage.h";
    }
    std::string error;
    if (!GeneratePageCode(&error)) {
        std::fprintf(stderr, "gen_page: %s\n", error.c_str());
        return 1;
    }
    std::printf("gen_page: wrote %s and %s\n", gPageCppPath.c_str(), gPageHPath.c_str());
    return 0;
}
