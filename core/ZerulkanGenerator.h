// The "Generation" tab: one pane into which the output-file layer logs every
// file it writes. It takes no part in validation or parameter exchange, so it
// is not in the page registry.
#pragma once

#include "ecc_hdl/OutFile.h"
#include "framework/pages/BasePage.h"

class LogPane;
class TheFrame;

// The output-file layer and the notices speak UTF-8 markup, which the pane
// takes as it is.
class ProgressPaneLog : public ProgressLog {
public:
    explicit ProgressPaneLog(LogPane* pane) : mpPane(pane) {}
    void AppendKeepScroll(const std::string& html) override;

private:
    LogPane* mpPane;
};

class ZerulkanGenerator : public BasePage {
public:
    ZerulkanGenerator();
    ~ZerulkanGenerator() override;

    static ZerulkanGenerator* Instance();
    void PopulatePage(GuiBuilder& S) override;

    LogPane* mpProgress = nullptr;

private:
    ProgressPaneLog* mpLog = nullptr;
};

extern ZerulkanGenerator* gZerulkanGenerator;

void CreateGeneratorPage(TheFrame* frame);
void ZerulkanGeneratorHook(TheFrame* frame, int phase);
