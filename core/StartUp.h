// The core configuration's place in the frame's start-up: its Test-menu
// commands and, in time, the start-up sequence.
#pragma once

class TheFrame;

void ScriptHook(TheFrame* frame, int phase);
