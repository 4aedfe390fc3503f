/*
 * Builds the "Generation" tab with one log pane and makes a ProgressPaneLog around that pane the
 * global gProgressWindow, so each AppendKeepScroll through that pointer, such as StartUpNotice's,
 * lands in the pane. Instance creates the single page on first use, and the destructor detaches
 * the log from gProgressWindow before deleting it.
 */
#include "core/ZerulkanGenerator.h"

#include "framework/app/TheFrame.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/LogPane.h"

ZerulkanGenerator* gZerulkanGenerator = nullptr;

void ProgressPaneLog::AppendKeepScroll(const std::string& html)
{
    mpPane->AppendMarkup(html);
}

ZerulkanGenerator::ZerulkanGenerator() { gZerulkanGenerator = this; }

ZerulkanGenerator::~ZerulkanGenerator()
{
    // The pane dies with this page: the layer must stop writing into it.
    if (gProgressWindow == mpLog)
        gProgressWindow = nullptr;
    delete mpLog;
    if (gZerulkanGenerator == this)
        gZerulkanGenerator = nullptr;
}

ZerulkanGenerator* ZerulkanGenerator::Instance()
{
    // The constructor stores itself in gZerulkanGenerator, so the result of new need not be kept
    // here.
    if (!gZerulkanGenerator)
        new ZerulkanGenerator();
    return gZerulkanGenerator;
}

void ZerulkanGenerator::PopulatePage(GuiBuilder& S)
{
    if (S.miMode != ModeCreate)
        return;
    S.StartNotebookPage("Generation", this);
    S.StartStatic("Progress", 1);
    mpProgress = S.AddLogPane();
    S.EndStatic();
    S.EndNotebookPage();

    // A repeated create pass replaces the previous wrapper rather than keeping two alive.
    delete mpLog;
    mpLog = new ProgressPaneLog(mpProgress);
    gProgressWindow = mpLog;
}

void CreateGeneratorPage(TheFrame* frame) { ZerulkanGenerator::Instance()->PopulatePage(*frame->mBuilder); }

void ZerulkanGeneratorHook(TheFrame* frame, int phase)
{
    if (phase == PhasePages)
        CreateGeneratorPage(frame);
}
