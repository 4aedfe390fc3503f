#include "core/StartUp.h"

#include "core/GenerationFlow.h"
#include "framework/app/TheFrame.h"

namespace {

struct MenuEntry {
    const char* label;
    MenuCommand command;
};

// The Test menu's generation commands, in menu order ("Generte" is the
// label users know).
const MenuEntry kScriptMenu[] = {
    {"Do: List Params", &ListRecordParams},
    {"Do: Generate Vhdl", &GenerateVhdl},
    {"Do: Generte Verilog", &GenerateVerilog},
};

}  // namespace

void ScriptHook(TheFrame* frame, int phase)
{
    if (phase != PhaseTestMenu)
        return;
    for (const MenuEntry& entry : kScriptMenu)
        frame->AddMenuCommand(entry.label, entry.command);
}
