// The command-line store as the "CLI" tab: every key and value in a grid.
// Under a host the store also reads the component instance's identity while
// it is being built, so the connection exists before any page needs it.
#pragma once

#include "framework/base/CommandLine.h"
#include "framework/pages/BasePage.h"

#include <memory>

class ShownWork;
class TheFrame;
class wxGrid;

class CommandLinePage : public BasePage, public CommandLine {
public:
    CommandLinePage();
    ~CommandLinePage() override;

    // The store's maker for CommandLine::SetMaker.
    static void Make();

    void PopulatePage(GuiBuilder& S) override;
    void InitGrid();
    void RefreshGrid();
    void ReadVlnvFromHost();
    static void LogArgs();

    wxGrid* mGrid = nullptr;

private:
    void FitKeyColumn();
    void FitColumns();

    // The width the longest key asks for; -1 until the keys are measured.
    int miKeysWidth = -1;

    // The Key column fitted to its keys once someone can see the grid.
    std::unique_ptr<ShownWork> mFitKeys;
};

// The page of the store, or null while the store is a plain one.
CommandLinePage* CommandLinePageOf(CommandLine* store);

void CommandLineCheckModes(TheFrame* frame);
void CommandLineHook(TheFrame* frame, int phase);
