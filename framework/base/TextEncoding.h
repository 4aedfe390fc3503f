// The encoding of the program's narrow text.
#pragma once

// Narrow text in this program is UTF-8 wherever it comes from: options,
// scripts, values files, page descriptions and the literals a generated
// page is made of. The GUI library turns narrow text into its own through
// the C library's multibyte conversion, which follows the character-type
// locale; that stays "C" unless the program sets it (the GUI library no
// longer does), and in "C" a text with any byte beyond ASCII converts to
// nothing. This makes the character type a UTF-8 one: "C.UTF-8" where the
// system has it, else the environment's own when that is UTF-8. Only the
// character type changes: numbers are still read and written in the C
// locale. False, the locale unchanged, when no UTF-8 locale is to be had.
bool UseUtf8CharacterType();
