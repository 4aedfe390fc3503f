// Process entry. The command line is kept as the process received it: the
// GUI toolkit removes the options it knows from argv while it starts, and
// the program's own store must see every one of them.
#include "framework/base/CommandLine.h"
#include "framework/app/TheApp.h"

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(TheApp);

int main(int argc, char** argv)
{
    CommandLine::SetProcessArgs(std::vector<std::string>(argv, argv + argc));
    return wxEntry(argc, argv);
}
