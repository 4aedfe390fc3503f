// The core configuration's place in the frame's start-up: the script unit's
// Test-menu commands, the start-up sequence that decides the run's mode, and
// the host-mode trim of the window.
#pragma once

class TheFrame;

void ScriptHook(TheFrame* frame, int phase);

// The start-up sequence of phase 7.
void RunStartUpSequence(TheFrame* frame);

// After the start-up read of the host: a batch run whose read failed (or
// whose init failed), or that met a value that is not its parameter's kind,
// stops here, each named on stderr (false). In host mode the start-up box
// names them and says that the page shows defaults for them.
bool HostReadingStands(bool batch);

// Only the "Configuration" tab and the bottom row remain.
void SetHostMode();
// "Configuring <part of UniqueName> (<VLNV_N> <VLNV_Ver>)" when UniqueName
// has a part between its first and last underscore.
void SetConfiguringTitle(TheFrame* frame);
void RunValidator();
