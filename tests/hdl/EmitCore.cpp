// Command-line driver of the emitters for the HDL checks:
//
//   emit_core [--unique NAME] [--out DIR] KEY=VALUE...
//
// Starts from the record's defaults, sets each KEY of the key table (integers
// and flags as numbers, text fields as text), writes the core's files into
// DIR (default ".") with NAME in place of the unique-name placeholder, and
// exits 0 when the run succeeded, 1 when it failed, 2 on a usage error.
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/OutFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

class DriverEnvironment : public OutFileEnvironment {
public:
    std::string unique;
    std::string workDirectory;

    std::string Param(const std::string& key) override
    {
        if (key == "UniqueName")
            return unique;
        if (key == "WorkDirectory")
            return workDirectory;
        return std::string();
    }

    std::string PreparePath(const std::string& path) override
    {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ignored);
        return path;
    }
};

bool SetKey(const std::string& key, const std::string& value)
{
    for (int i = 0; const ConfigParamDesc* desc = GetConfigParamDesc(i); ++i) {
        if (key != desc->key)
            continue;
        if (desc->capacity > 0) {
            SetConfigText(static_cast<char*>(desc->field), desc->capacity, value.c_str());
        } else {
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0')
                return false;
            *static_cast<int*>(desc->field) = static_cast<int>(number);
        }
        return true;
    }
    return false;
}

int Usage(const char* message, const char* what)
{
    std::fprintf(stderr, "emit_core: %s%s\nusage: emit_core [--unique NAME] [--out DIR] KEY=VALUE...\n", message, what);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    DriverEnvironment environment;
    environment.workDirectory = "./";
    SetConfigDefaults();

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--unique" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--unique")
                environment.unique = value;
            else
                environment.workDirectory = value.empty() || value.back() == '/' ? value : value + "/";
            continue;
        }
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage("not KEY=VALUE: ", argv[i]);
        if (!SetKey(arg.substr(0, eq), arg.substr(eq + 1)))
            return Usage("unknown key or bad value: ", argv[i]);
    }

    SetOutFileEnvironment(&environment);
    gOutFileCount = 0;
    const int result = generate_rtl();
    if (result != 0)
        std::fprintf(stderr, "emit_core: generation failed\n");
    return result == 0 ? 0 : 1;
}
