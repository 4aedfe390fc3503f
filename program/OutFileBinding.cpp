#include "program/OutFileBinding.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"

#include <csignal>

namespace {

class AppOutFileEnvironment : public OutFileEnvironment {
public:
    std::string Param(const std::string& key) override { return CommandLine::Param(key); }
};

AppOutFileEnvironment gAppOutFileEnvironment;

}  // namespace

void InstallOutFileBinding()
{
    SetOutFileEnvironment(&gAppOutFileEnvironment);
    // At a file-size limit the system would end the program by a signal, in
    // the middle of a write, silently and with its temporary file left. Ignored,
    // the write fails instead and is reported as a full disk is.
    std::signal(SIGXFSZ, SIG_IGN);
}
