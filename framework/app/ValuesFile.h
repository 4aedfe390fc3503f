// The parameter values file: the parameters of every registered page saved
// as a text file of sections and name=value lines and read back into the
// pages, with a history of the files used. It works through the page
// registry alone; nothing in the program calls it, it is there to be used.
#pragma once

#include <wx/filehistory.h>
#include <wx/string.h>

class TheFrame;

// The file last read or written; the file dialogs do nothing while it is empty.
extern wxString gValuesFilePath;
// The recently used files, newest first, at most 9 (menu ids from 5051).
// The platform-neutral history: it lives in memory only and tells the
// desktop's recent-files list nothing.
extern wxFileHistoryBase gRecentValuesFiles;

// Each returns whether it wrote or read the file. Only then do the path,
// the history and the main frame's title change.
bool SaveValuesFile(const wxString& path);
bool LoadValuesFile(const wxString& path);

void SaveValues();
void SaveValuesDialog();
void LoadValuesDialog();
// An index outside the history loads nothing.
void LoadRecentValuesFile(int index);

// Sets the default file before the menus are built. Not in the module list.
void ValuesFileHook(TheFrame* frame, int phase);

// What a file dialog is asked: the arguments of the library's file dialog.
struct ValuesFileChoice {
    wxString title;
    wxString defaultDir;
    wxString defaultFile;
    wxString wildcard;
    long style = 0;
    wxString name;
};
// True, with the chosen path, when the user confirmed.
using ValuesFileChooser = bool (*)(const ValuesFileChoice& choice, wxString& path);
// The library's dialog neither takes a path nor gives one back unless it is
// really shown, so tests put their own chooser here; null restores the dialog.
void SetValuesFileChooser(ValuesFileChooser chooser);
