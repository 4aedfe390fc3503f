/*
 * Switches LC_CTYPE to a locale whose code set is UTF-8 if one can be set, and otherwise restores
 * the one that was in place.
 */
#include "framework/base/TextEncoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

bool UseUtf8CharacterType()
{
    const char* current = setlocale(LC_CTYPE, nullptr);
    // Copied now, since the next setlocale call may overwrite the string it returned.
    const std::string previous = current ? current : "C";
    // The empty name takes the locale from the environment; any name is kept only if its code set
    // really is UTF-8.
    for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
        if (setlocale(LC_CTYPE, name) && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
            return true;
    }
    setlocale(LC_CTYPE, previous.c_str());
    return false;
}
