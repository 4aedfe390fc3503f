#include "program/ModuleHooks.h"

#include "codegen/GenInterface.h"
#include "core/CommandLinePage.h"
#include "core/StartUp.h"
#include "core/ZerulkanExtPage.h"
#include "core/ZerulkanGenerator.h"
#include "framework/app/AboutDialog.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"

const std::vector<ModuleHook>& ProgramModules()
{
    static const std::vector<ModuleHook> modules = {
        AboutDialogHook,        // the About and Help dialog
        PageCodeGenHook,        // the page code generator: its paths
        ZerulkanExtPageHook,    // the core configuration page
        ZerulkanGeneratorHook,  // the Generation page
        ScriptHook,             // the script language and start-up sequence
        TgiTestModuleHook,      // the in-process test host
        CommandLineHook,        // the CLI page
        ShuttleTgiModuleHook,   // the host parameter shuttle
    };
    return modules;
}
