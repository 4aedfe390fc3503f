#include "core/CommandLinePage.h"

#include "core/HostWait.h"
#include "framework/app/TheFrame.h"
#include "framework/base/Utilities.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/ShownWork.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/tgi/Tgiclient.h"

#include <wx/grid.h>
#include <wx/log.h>

#include <vector>

namespace {

const char kTraceMask[] = "cli";

}  // namespace

CommandLinePage::CommandLinePage()
{
    // The base store has parsed the command line and set VLNV_N by now;
    // lookups made while the identity is read reach this store.
    RegisterPage();
    msPageType = "CommandLinePage";
    ReadVlnvFromHost();
}

CommandLinePage::~CommandLinePage()
{
    // After the frame is gone an option lookup must not build the page again
    // (and, under a host, connect again): a plain store answers from then on.
    CommandLine::SetMaker(nullptr);
}

void CommandLinePage::Make() { new CommandLinePage(); }

CommandLinePage* CommandLinePageOf(CommandLine* store) { return dynamic_cast<CommandLinePage*>(store); }

void CommandLinePage::ReadVlnvFromHost()
{
    SetParam("VLNV_N", "ZERULKAN");
    if (!HasUrl())
        return;
    // The first exchanges of the run, before the window is up: one wait.
    const HostWait wait("Waiting for the host to name the instance…");
    ShuttleTgi().Connect();
    if (!gTgiClient)
        return;
    const std::string instance = gTgiClient->getComponentInstanceID(Param("DesignName"), Param("InstanceName"));
    const std::vector<std::string> vlnv = StringListToVector(gTgiClient->getComponentInstanceVLNV(instance));
    if (vlnv.size() < 4)
        return;
    SetParam("VLNV_V", vlnv[0]);
    SetParam("VLNV_L", vlnv[1]);
    SetParam("VLNV_N", vlnv[2]);
    SetParam("VLNV_Ver", vlnv[3]);
}

void CommandLinePage::PopulatePage(GuiBuilder& S)
{
    S.StartNotebookPage("CLI", this);
    S.StartStatic("Data", 1);
    S.Id(2201).AddGrid(&mGrid);
    S.EndStatic();
    S.EndNotebookPage();
    InitGrid();
}

void CommandLinePage::InitGrid()
{
    // Once per grid, not once per process: a grid may only be created once,
    // and a later frame brings a new one.
    if (!mGrid || mGrid->GetTable())
        return;
    mGrid->CreateGrid(static_cast<int>(Keys().size()), 2, wxGrid::wxGridSelectCells);
    mGrid->SetColLabelValue(0, "Key");
    mGrid->SetColLabelValue(1, "Value");
    mGrid->SetColSize(1, 150);
    mFitKeys = std::make_unique<ShownWork>(*mGrid, [this] { FitKeyColumn(); });
    RefreshGrid();
}

void CommandLinePage::RefreshGrid()
{
    if (!mGrid || !mGrid->GetTable())
        return;
    const int keys = static_cast<int>(Keys().size());
    mGrid->BeginBatch();
    const int rows = mGrid->GetNumberRows();
    if (rows < keys)
        mGrid->InsertRows(0, keys - rows);
    else if (rows > keys)
        mGrid->DeleteRows(0, rows - keys);
    for (int i = 0; i < keys; ++i) {
        mGrid->SetRowLabelValue(i, wxString::Format("%3i", i));
        // As messages show them: a byte that is no UTF-8 would empty the cell.
        mGrid->SetCellValue(i, 0, wxString::FromUTF8(ShownText(Keys()[i])));
        mGrid->SetCellValue(i, 1, wxString::FromUTF8(ShownText(Values()[i])));
    }
    if (keys > 0)
        mGrid->SetGridCursor(0, 0);
    // Fitting measures every key. While the window is up it is done at once,
    // since the user may open the tab any moment and would see the column
    // change; a hidden window, as in a batch run, waits until the grid is
    // shown, however many refreshes come meanwhile.
    mFitKeys->Due();
    if (wxWindow* window = wxGetTopLevelParent(mGrid); window && window->IsShown())
        mFitKeys->Finish();
    mGrid->EndBatch();
}

void CommandLinePage::FitKeyColumn()
{
    // Keys differ in length from run to run (a device table adds long ones);
    // the values keep the width they were given.
    mGrid->AutoSizeColumn(0, false);
}

void CommandLinePage::LogArgs()
{
    const std::vector<std::string>& args = GetProcessArgs();
    wxLogTrace(kTraceMask, "Argc was %i", static_cast<int>(args.size()));
    for (std::size_t i = 0; i < args.size(); ++i)
        wxLogTrace(kTraceMask, "Arg[%i]: %s", static_cast<int>(i), wxString::FromUTF8(args[i]));
}

void CommandLineCheckModes(TheFrame* frame)
{
    if (CommandLine::IsGeneratorMode()) {
        wxLogTrace(kTraceMask, "Generator Mode");
        frame->mbShowFrame = false;
    }
    if (CommandLine::IsValidatorMode()) {
        wxLogTrace(kTraceMask, "Validator Mode");
        frame->mbShowFrame = false;
    }
}

void CommandLineHook(TheFrame* frame, int phase)
{
    switch (phase) {
    case PhaseTestMenu:
        frame->AddMenuCommand("Log: Command Line", &CommandLinePage::LogArgs);
        break;
    case PhasePages:
        if (CommandLinePage* page = CommandLinePageOf(CommandLine::Instance()))
            page->PopulatePage(*frame->mBuilder);
        break;
    case PhaseBeforeShow:
        CommandLineCheckModes(frame);
        break;
    default:
        break;
    }
}
