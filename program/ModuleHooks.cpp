// The program's modules, in the order the main frame calls them for every
// phase.
#include "codegen/GenInterface.h"
#include "core/CommandLinePage.h"
#include "core/StartUp.h"
#include "core/ZerulkanExtPage.h"
#include "core/ZerulkanGenerator.h"
#include "framework/app/AboutDialog.h"
#include "framework/app/TheFrame.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"

const ModuleHook gModuleHooks[] = {
    AboutDialogHook,        // the About and Help dialog
    PageCodeGenHook,        // the page code generator: its paths
    ZerulkanExtPageHook,    // the core configuration page
    ZerulkanGeneratorHook,  // the Generation page
    ScriptHook,             // the script language and start-up sequence
    TgiTestModuleHook,      // the in-process test host
    CommandLineHook,        // the CLI page
    ShuttleTgiModuleHook,   // the host parameter shuttle
};
const int gModuleHookCount = sizeof gModuleHooks / sizeof gModuleHooks[0];
