// Process entry. The command line is kept as the process received it: the
// GUI toolkit removes the options it knows from argv while it starts, and
// the program's own store must see every one of them.
#include "core/CommandLinePage.h"
#include "core/HostFailures.h"
#include "core/HostWait.h"
#include "framework/app/TheApp.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"
#include "framework/base/StopSignals.h"
#include "framework/base/Utilities.h"
#include "program/ModuleHooks.h"
#include "program/OutFileBinding.h"

#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// The application framework with this program's modules in its frame.
class ProgramApp : public TheApp {
public:
    ProgramApp() : TheApp(ProgramModules()) {}
};

wxIMPLEMENT_APP_NO_MAIN(ProgramApp);

namespace {

// A closed standard stream would be the lowest free descriptor, which the
// display connection then takes: every message meant for stderr would go
// into the display's socket, and the program would hang there. A closed one
// reads nothing and takes what is written, as a build system that closed
// it expects.
void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// The arguments as the GUI toolkit is handed them. It converts each to its
// own text by the locale and names on stderr one it cannot convert, which
// it then leaves out; the program reads every argument from its own copy,
// so such an argument is handed over as its escaped bytes instead, which
// every locale converts.
std::vector<char*> ToolkitArguments(int argc, char** argv, std::vector<std::string>& kept)
{
    kept.assign(argv, argv + argc);
    for (std::string& arg : kept)
        if (!wxConvLocal.cMB2WC(arg.c_str()))
            arg = EscapedBytes(arg);
    std::vector<char*> pointers;
    for (std::string& arg : kept)
        pointers.push_back(&arg[0]);
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

int main(int argc, char** argv)
{
    OpenClosedStandardStreams();
    // First, so that a run stopped while it starts up ends as any other.
    CatchStopSignals();
    SetStopSignalEnd(&EndStoppedProgram);
    std::vector<std::string> args(argv, argv + argc);
    // Started through PATH, argv[0] has no folder; the program's folder
    // (where "init.txt" is read) is still the one the shell found it in.
    if (!args.empty())
        args[0] = ProgramPathFromSearchPath(args[0]);
    CommandLine::SetProcessArgs(args);
    // The store is the "CLI" page from its first use on.
    CommandLine::SetMaker(&CommandLinePage::Make);
    // The output files go to the folder the options name, with their folders made.
    InstallOutFileBinding();
    // The first exchange (init) comes while the pages are made, before the window is up.
    InstallHostWaitHooks();
    std::vector<std::string> kept;
    std::vector<char*> toolkitArgs = ToolkitArguments(argc, argv, kept);
    const int code = wxEntry(argc, toolkitArgs.data());
    // A signal from here on ends the program at once; one that came before
    // ends it now, by that signal.
    ReleaseStopSignals();
    EndIfStopped();
    return code;
}
