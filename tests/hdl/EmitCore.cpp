// Command-line driver of the emitters for the HDL checks:
//
//   emit_core [--unique NAME] [--out DIR] KEY=VALUE...
//
// Starts from the record's defaults, sets each KEY of the key table (integers
// as decimal numbers, flags as 0 or 1, text fields as text that fits the
// field), writes the core's files into DIR (default ".") with NAME in place
// of the unique-name placeholder, and exits 0 when the run succeeded, 1 when
// it failed, 2 on a usage error. A failed run prints what the generation
// reported on its console and in its Progress log; a usage error is one line.
#include "ecc_hdl/EdacConfig.h"
#include "ecc_hdl/Emitters.h"
#include "ecc_hdl/OutFile.h"

#include <cerrno>
#include <climits>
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
};

// What the run told its console and its Progress log, in order, as plain text.
class Transcript : public ConsoleLog, public ProgressLog {
public:
    std::string text;

    void Append(const std::string& message) override { text += message; }

    // The Progress log is HTML: "<br>...writing PATH <i>done</i>\n".
    void AppendKeepScroll(const std::string& html) override
    {
        static const struct {
            const char* entity;
            char c;
        } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
        for (std::size_t i = 0; i < html.size(); ++i) {
            if (html.compare(i, 4, "<br>") == 0 && !text.empty() && text.back() != '\n')
                text += '\n';
            if (html[i] == '<') {
                const std::size_t end = html.find('>', i);
                if (end == std::string::npos)
                    break;
                i = end;
                continue;
            }
            bool entity = false;
            for (const auto& e : kEntities) {
                const std::size_t n = std::strlen(e.entity);
                if (html.compare(i, n, e.entity) == 0) {
                    text += e.c;
                    i += n - 1;
                    entity = true;
                    break;
                }
            }
            if (!entity)
                text += html[i];
        }
    }
};

// Empty when the value was stored, else why it was refused.
std::string SetKey(const std::string& key, const std::string& value)
{
    for (int i = 0; const ConfigParamDesc* desc = GetConfigParamDesc(i); ++i) {
        if (key != desc->key)
            continue;
        if (desc->capacity > 0) {
            if (value.size() > desc->capacity - 1 || value.find('\0') != std::string::npos)
                return key + " takes at most " + std::to_string(desc->capacity - 1) + " characters: " + value;
            SetConfigText(static_cast<char*>(desc->field), desc->capacity, value.c_str());
            return std::string();
        }
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
            return key + " takes a whole number of the int range: " + value;
        if (desc->kind == ParamBool && number != 0 && number != 1)
            return key + " takes 0 or 1: " + value;
        *static_cast<int*>(desc->field) = static_cast<int>(number);
        return std::string();
    }
    return "unknown key: " + key;
}

int Usage(const std::string& message)
{
    std::fprintf(stderr, "emit_core: %s (usage: emit_core [--unique NAME] [--out DIR] KEY=VALUE...)\n",
                 message.c_str());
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
            return Usage("not KEY=VALUE: " + arg);
        const std::string refused = SetKey(arg.substr(0, eq), arg.substr(eq + 1));
        if (!refused.empty())
            return Usage(refused);
    }

    Transcript transcript;
    gConsoleLog = &transcript;
    gProgressWindow = &transcript;
    SetOutFileEnvironment(&environment);
    gOutFileCount = 0;
    const int result = generate_rtl();
    SetOutFileEnvironment(nullptr);
    gProgressWindow = nullptr;
    gConsoleLog = nullptr;

    if (result != 0) {
        std::string report = transcript.text;
        if (!report.empty() && report.back() != '\n')
            report += '\n';
        std::fprintf(stderr, "emit_core: generation failed; the run reported:\n%s", report.c_str());
    }
    return result == 0 ? 0 : 1;
}
