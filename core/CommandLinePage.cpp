#include "core/CommandLinePage.h"

#include "core/HostWait.h"
#include "framework/app/TheFrame.h"
#include "framework/base/Utilities.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/widgets/ShownWork.h"
#include "host/shuttle/ShuttleTgi.h"
#include "host/tgi/Tgiclient.h"

#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/log.h>

#include <algorithm>
#include <vector>

namespace {

const char kTraceMask[] = "cli";

// The Value column's width in a grid too narrow to give it more; the Key
// column's, where a long key gives way to the values.
constexpr int kLeastValueWidth = 150;
constexpr int kLeastKeyWidth = 100;

// The windows Tab stops on, in the order it takes them: each window before
// its children, as the toolkit orders them. A window that holds stops hands
// the keyboard on to them, except a notebook, whose tabs take it.
void CollectTabStops(wxWindow* window, std::vector<wxWindow*>& stops)
{
    if (!window->IsShownOnScreen() || !window->IsEnabled())
        return;
    const std::size_t at = stops.size();
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            CollectTabStops(child, stops);
    const bool holdsStops = stops.size() > at;
    if (window->CanAcceptFocusFromKeyboard() && (!holdsStops || dynamic_cast<wxBookCtrlBase*>(window)))
        stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(at), window);
}

// Gives the keyboard to the stop after (or before) the grid and all it
// holds. The toolkit moves the focus between its own controls, but not out
// of a grid: the grid takes Tab to move between its cells.
void LeaveGrid(wxGrid* grid, bool forward)
{
    std::vector<wxWindow*> stops;
    CollectTabStops(wxGetTopLevelParent(grid), stops);
    auto within = [grid](wxWindow* w) {
        for (; w; w = w->GetParent())
            if (w == grid)
                return true;
        return false;
    };
    const auto first = std::find_if(stops.begin(), stops.end(), within);
    if (first == stops.end())
        return;
    const std::size_t at = static_cast<std::size_t>(first - stops.begin());
    stops.erase(first, std::find_if_not(first, stops.end(), within));
    if (stops.empty())
        return;
    stops[forward ? at % stops.size() : (at + stops.size() - 1) % stops.size()]->SetFocus();
}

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
    mGrid->SetColSize(1, kLeastValueWidth);
    // The grid shows the store; the program reads no edit back, so none is
    // offered. Tab and Shift+Tab go on to the next control, or the keyboard
    // could never leave the grid.
    mGrid->EnableEditing(false);
    mGrid->Bind(wxEVT_GRID_TABBING, [this](wxGridEvent& event) { LeaveGrid(mGrid, !event.ShiftDown()); });
    // A value wider than its column (a path, a long name) shows it is cut.
    mGrid->SetDefaultCellFitMode(wxGridFitMode::Ellipsize(wxELLIPSIZE_MIDDLE));
    // The cells' window, not the grid: it also narrows when a scroll bar
    // shows.
    mGrid->GetGridWindow()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitColumns();
    });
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
    // the values take the width left beside them.
    mGrid->AutoSizeColumn(0, false);
    miKeysWidth = mGrid->GetColSize(0);
    FitColumns();
}

void CommandLinePage::FitColumns()
{
    // The keys as wide as the longest, but one long key (a misspelt option,
    // a script's name) must not push the values out of sight: it gives way,
    // cut in the middle as a long value is, down to a least width. The
    // values take what the keys leave, and no less than a narrow grid
    // would scroll to.
    const int shown = mGrid->GetGridWindow()->GetClientSize().GetWidth();
    if (miKeysWidth >= 0)
        mGrid->SetColSize(0, std::min(miKeysWidth, std::max(shown - kLeastValueWidth, kLeastKeyWidth)));
    mGrid->SetColSize(1, std::max(shown - mGrid->GetColSize(0), kLeastValueWidth));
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
