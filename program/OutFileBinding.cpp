#include "program/OutFileBinding.h"

#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/base/Paths.h"

namespace {

class AppOutFileEnvironment : public OutFileEnvironment {
public:
    std::string Param(const std::string& key) override { return CommandLine::Param(key); }
    std::string PreparePath(const std::string& path) override { return ::PreparePath(path); }
};

AppOutFileEnvironment gAppOutFileEnvironment;

}  // namespace

void InstallOutFileBinding() { SetOutFileEnvironment(&gAppOutFileEnvironment); }
