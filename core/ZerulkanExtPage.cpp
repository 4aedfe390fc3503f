#include "core/ZerulkanExtPage.h"

#include "core/Availability.h"
#include "core/CoreRules.h"
#include "core/FamilyTables.h"
#include "core/HostValues.h"
#include "core/StartUp.h"
#include "ecc_hdl/OutFile.h"
#include "framework/base/CommandLine.h"
#include "framework/app/TheFrame.h"

#include <wx/textctrl.h>

ZerulkanExtPage* gZerulkanExtPage = nullptr;

// The rules name controls by the numbers the generated enumeration gives them.
static_assert(CoreId::Mode == idMODE && CoreId::DatWidth == idDAT_WIDTH && CoreId::RamDepth == idRAM_DEPTH &&
              CoreId::Tmr == idTMR && CoreId::ScrubOn == idSCRUB_ON && CoreId::WrbkOn == idWRBK_ON &&
              CoreId::ScrubAmin == idSCRUB_AMIN && CoreId::DivWdth == idDIV_WDTH &&
              CoreId::ScrubAmax == idSCRUB_AMAX && CoreId::TmoutSet == idTMOUT_SET && CoreId::Uram == idURAM &&
              CoreId::InitRam == idINIT_RAM && CoreId::RamPipe == idRAM_PIPE);

namespace {

wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

ZerulkanExtPage::ZerulkanExtPage() { gDieSizeFlag = 0; }

ZerulkanExtPage::~ZerulkanExtPage()
{
    if (gZerulkanExtPage == this)
        gZerulkanExtPage = nullptr;
}

CoreValues ZerulkanExtPage::Values() const
{
    CoreValues values;
    values.miMODE = miMODE;
    values.midMODE = midMODE;
    values.miDAT_WIDTH = miDAT_WIDTH;
    values.miRAM_DEPTH = miRAM_DEPTH;
    values.miUSER_ENC_PIPE = miUSER_ENC_PIPE;
    values.miUSER_DEC_PIPE = miUSER_DEC_PIPE;
    values.mbSCRUB_ON = mbSCRUB_ON;
    values.miSCRUB_AMIN = miSCRUB_AMIN;
    values.miDIV_WDTH = miDIV_WDTH;
    values.miSCRUB_AMAX = miSCRUB_AMAX;
    values.miTMOUT_SET = miTMOUT_SET;
    values.miURAM = miURAM;
    for (const int id : {idDAT_WIDTH, idRAM_DEPTH, idSCRUB_AMIN, idDIV_WDTH, idSCRUB_AMAX, idTMOUT_SET}) {
        const wxWindow* box = FindWindow(id);
        const NumberBox* number = NumberBox::Of(box);
        if (number && !number->Reads(static_cast<const wxTextCtrl*>(box)->GetValue()))
            values.noNumber.push_back(id);
    }
    return values;
}

void ZerulkanExtPage::DeriveValues()
{
    RefreshFamilyCode();
    const WidthTexts texts = DeriveWidthTexts(gFamilyCode, Values());
    msEncodedWidth = Wx(texts.encodedWidth);
    msEncLatency = Wx(texts.encLatency);
    msDecLatency = Wx(texts.decLatency);
    msMaxDepth = "not relevant";
    msMinRefresh = "not calculated";
    msRefresh = "not calculated";
    ZerulkanPage::DeriveValues();
    CheckDerived(false);
    if (InitRamForcedOff(Values()))
        mbINIT_RAM = false;
    RefreshControls();
    // A label that grew keeps its old cell until the page is laid out again,
    // and would run over its mark; the page's scroll area grows with it, so
    // a mark pushed past the edge can still be scrolled to.
    if (GetHandle())
        FitInside();
}

void ZerulkanExtPage::OnValueChanged(GuiBuilder& S, int id)
{
    ZerulkanPage::OnValueChanged(S, id);
    for (std::size_t i = 0; i < mParamIds.size() && i < mParamNames.size(); ++i)
        if (mParamIds[i] == id)
            NoteHostValuesSet({mParamNames[i].utf8_string()});
}

void ZerulkanExtPage::RunValidations()
{
    ZerulkanPage::RunValidations();
    for (const EnableState& state : ControlEnabling(Values()))
        EnableControl(state.enabled, state.id);
    CheckDerived(true);
}

void ZerulkanExtPage::TransferParameters(Shuttle& S)
{
    UpdateDieSizeFlag();
    ZerulkanPage::TransferParameters(S);
    UpdateDieSizeFlag();
}

void ZerulkanExtPage::CheckDerived(bool mark)
{
    const CrossCheck check = CheckCrossRules(Values());
    if (check.maxDepth)
        msMaxDepth = Wx(*check.maxDepth);
    if (check.minRefresh)
        msMinRefresh = Wx(*check.minRefresh);
    if (check.refresh)
        msRefresh = Wx(*check.refresh);
    if (check.tmrOff)
        mbTMR = false;
    if (!mark)
        return;
    for (const RuleCall& call : check.calls) {
        const wxString message = Wx(call.message);
        // One to three controls, as RuleMarks allows.
        switch (call.ids.size()) {
        case 1: SetValidation(call.ok, call.ids[0], message); break;
        case 2: SetValidationPair(call.ok, call.ids[0], call.ids[1], message); break;
        default: SetValidationTriple(call.ok, call.ids[0], call.ids[1], call.ids[2], message); break;
        }
    }
    if (check.tmrOff)
        EnableControl(false, idTMR);
}

std::int64_t ZerulkanExtPage::LsramBits() { return DieLsramBits(); }
std::int64_t ZerulkanExtPage::UramBits() { return DieUramBits(); }

void CreateZerulkanPage(TheFrame* frame)
{
    gZerulkanExtPage = new ZerulkanExtPage();
    UpdateDieSizeFlag();
    gZerulkanExtPage->PopulatePage(*frame->mBuilder);
}

// The core page's module: its Test-menu commands, the page itself, the close
// callback, first validation and host mode before the window is shown, and
// the report of "Check Configuration". The page's derived texts come later,
// when the start-up sequence (the script module, phase 7) refreshes the
// pages with the loaded values.
void ZerulkanExtPageHook(TheFrame* frame, int phase)
{
    switch (phase) {
    case PhaseTestMenu:
        frame->AddMenuCommand("Do: Set Varsel Mode", &SetHostMode);
        frame->AddMenuCommand("Do: Try Hvkgen", [] { gTheGenerator.TryRamGenerator(); });
        break;
    case PhasePages: CreateZerulkanPage(frame); break;
    case PhaseBeforeShow:
        UpdateDieSizeFlag();
        frame->mCloseCallback = &ConfirmClose;
        if (gZerulkanExtPage)
            gZerulkanExtPage->ValidatePage();
        // Host mode shows the window once the host's values are on the
        // page (the start-up sequence): until then it would show the page's
        // own texts, and take input the host's values then overwrite.
        if (!CommandLine::IsGeneratorMode() && !CommandLine::IsValidatorMode() && CommandLine::HasUrl()) {
            SetHostMode();
            frame->mbShowFrame = false;
        }
        break;
    case PhaseCheck:
        if (gZerulkanExtPage)
            gZerulkanExtPage->ShowCheckReport();
        break;
    default: break;
    }
}
