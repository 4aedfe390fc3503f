// The program's modules, in the order the main frame calls them for every
// phase.
#pragma once

#include "framework/app/TheFrame.h"

#include <vector>

const std::vector<ModuleHook>& ProgramModules();
