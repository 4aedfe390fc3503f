// Developer tool: writes ZerulkanPage.cpp and ZerulkanPage.h from a page
// description and the TemplatePage skeleton that lies beside this program.
//
//   gen_page [description [output-folder]]
//
// Without arguments the paths are the program's own (the description
// "../Src/Zerulkan.Yaml" from the working folder, the outputs beside the
// program). Exit 0 once both files are written; otherwise a message on
// stderr, exit 1, and the old page files are left as they were. A
// description that cannot become a page that compiles is refused with its
// line; a missing output folder is made only once the description is taken.
#include "codegen/GenInterface.h"
#include "framework/base/Paths.h"
#include "framework/app/TheFrame.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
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

// Removes the folders that MakeDirs made for `folder` below its first
// existing ancestor `kept`, as long as they are empty.
void RemoveMadeFolders(std::filesystem::path folder, const std::filesystem::path& kept)
{
    std::error_code ignored;
    while (!folder.empty() && folder != kept && std::filesystem::remove(folder, ignored))
        folder = folder.parent_path();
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
    std::string folder;
    if (argc > 2) {
        folder = argv[2];
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        gPageCppPath = folder + "/ZerulkanPage.cpp";
        gPageHPath = folder + "/ZerulkanPage.h";
    }
    std::string error;
    GenInterface generator;
    if (!ReadPageDescription(generator, &error)) {
        std::fprintf(stderr, "gen_page: %s\n", error.c_str());
        return 1;
    }
    // The output folder is made only for a description that was taken, and
    // what was made goes again when the page cannot be written.
    std::filesystem::path kept;
    if (!folder.empty()) {
        kept = std::filesystem::absolute(folder);
        std::error_code ignored;
        while (kept.has_relative_path() && !std::filesystem::exists(kept, ignored))
            kept = kept.parent_path();
        MakeDirs(folder);
    }
    if (!generator.Write(&error)) {
        if (!folder.empty())
            RemoveMadeFolders(std::filesystem::absolute(folder), kept);
        std::fprintf(stderr, "gen_page: %s\n", error.c_str());
        return 1;
    }
    std::printf("gen_page: wrote %s and %s\n", gPageCppPath.c_str(), gPageHPath.c_str());
    return 0;
}
