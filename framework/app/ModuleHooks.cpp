// The program's modules, in the order the main frame calls them for every
// phase. A module that is not built yet keeps its place with a hook that
// does nothing.
#include "core/ZerulkanExtPage.h"
#include "framework/app/AboutDialog.h"
#include "framework/app/TheFrame.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/shuttle/TgiClientTestImpl.h"

namespace {

void NotBuiltYet(TheFrame*, int) {}

}  // namespace

const ModuleHook gModuleHooks[] = {
    AboutDialogHook,       // the About and Help dialog
    NotBuiltYet,           // the page code generator
    ZerulkanExtPageHook,   // the core configuration page
    NotBuiltYet,           // the Generation page
    NotBuiltYet,           // the script language and start-up sequence
    TgiTestModuleHook,     // the in-process test host
    NotBuiltYet,           // the CLI page
    ShuttleTgiModuleHook,  // the host parameter shuttle
};
const int gModuleHookCount = sizeof gModuleHooks / sizeof gModuleHooks[0];
