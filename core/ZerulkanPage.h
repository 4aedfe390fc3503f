// A configuration page as the page code generator writes it from a page
// description: the generated lines stand where the skeleton in codegen/ has
// its marker lines. Change the description (or the skeleton) and regenerate
// rather than editing the generated lines by hand.
#pragma once

#include "framework/pages/BasePage.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class Shuttle;
class TheFrame;

// The entry a module list would carry to show the page on its own.
#define DO_Zerulkan_REGISTRATIONS ZerulkanPageHook

enum {
   idZerulkanPageBase = 2200,
   idMODE,
   idDAT_WIDTH,
   idEncodedWidth,
   idRAM_DEPTH,
   idMaxDepth,
   idTMR,
   idSINGLECLK,
   idTEST,
   idUSER_ENC_PIPE,
   idEncLatency,
   idUSER_DEC_PIPE,
   idDecLatency,
   idDLY_RD_A_ON,
   idSCRUB_ON,
   idWRBK_ON,
   idMinRefresh,
   idRefresh,
   idSCRUB_AMIN,
   idDIV_WDTH,
   idSCRUB_AMAX,
   idTMOUT_SET,
   idURAM,
   idINIT_RAM,
   idRAM_PIPE,
   idtestbench,
   idLicense,
   idDIE_SIZE,
   idDIE_SIZESmartPrompt,
};

class ZerulkanPage : public BasePage {
public:
   ZerulkanPage();
   ~ZerulkanPage() override;

   void InitVariables();
   void PopulatePage(GuiBuilder& S) override;
   void OnValueChanged(GuiBuilder& S, int id) override;
   void RunValidations() override;
   void TransferParameters(Shuttle& S) override;
   // The values that follow from the members; a hand-written subclass adds its own.
   virtual void DeriveValues();
   // The parameters as HDL declarations, one line each.
   wxString VhdlGenerics();
   wxString VerilogGenerics();

   wxArrayString mMODEEnumValues;
   wxArrayString mMODEChoices;
   wxArrayString mUSER_ENC_PIPEChoices;
   wxArrayString mUSER_DEC_PIPEChoices;
   wxArrayString mURAMChoices;
   wxArrayString mtestbenchEnumValues;
   wxArrayString mtestbenchChoices;
   int midMODE;
   int miMODE;
   int miDAT_WIDTH;
   wxString msEncodedWidth;
   int miRAM_DEPTH;
   wxString msMaxDepth;
   bool mbTMR;
   bool mbSINGLECLK;
   bool mbTEST;
   int midUSER_ENC_PIPE;
   int miUSER_ENC_PIPE;
   wxString msEncLatency;
   int midUSER_DEC_PIPE;
   int miUSER_DEC_PIPE;
   wxString msDecLatency;
   bool mbDLY_RD_A_ON;
   bool mbSCRUB_ON;
   bool mbWRBK_ON;
   wxString msMinRefresh;
   wxString msRefresh;
   int miSCRUB_AMIN;
   int miDIV_WDTH;
   int miSCRUB_AMAX;
   int miTMOUT_SET;
   int midURAM;
   int miURAM;
   bool mbINIT_RAM;
   bool mbRAM_PIPE;
   int midtestbench;
   int mitestbench;
   int miDIE_SIZE;

private:
   wxDECLARE_DYNAMIC_CLASS(ZerulkanPage);
   wxDECLARE_EVENT_TABLE();
};

// The page constructed last; null when there is none.
extern ZerulkanPage* gZerulkanPage;
// The builder's next automatic id when the controls were made, restored
// before every later pass so that each pass meets the same ids.
extern int giZerulkanPageNextId;

// Phase 3 adds a plain page to the notebook.
void ZerulkanPageHook(TheFrame* frame, int phase);
void ZerulkanPageCreate(TheFrame* frame);
