// The encoding of the program's narrow text.
#pragma once

// Narrow text in this program is UTF-8 wherever it comes from: options,
// scripts, values files, page descriptions and the literals a generated
// page is made of. Text that reaches the GUI library from those is converted
// from UTF-8 explicitly (a generated page's literals beyond ASCII are wide),
// so it shows as written whatever locale is or is not installed. Narrow text
// handed to the library without a conversion goes through the C library's
// multibyte conversion, which follows the character-type locale: in "C" a
// byte beyond ASCII turns the whole text into nothing. This makes the
// character type a UTF-8 one where the system has one, for such text:
// "C.UTF-8", else the environment's own when that is UTF-8. Only the
// character type changes: numbers are still read and written in the C
// locale, and the program's keywords fold ASCII letters alone. False, the
// locale unchanged, when no UTF-8 locale is to be had.
bool UseUtf8CharacterType();
