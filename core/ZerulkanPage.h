// A configuration page generated from its page description by the page code
// generator. Change the description or the page template, not this file.
#ifndef DO_Zerulkan_REGISTRATIONS
#define DO_Zerulkan_REGISTRATIONS

#include "framework/pages/BasePage.h"

class Shuttle;
class TheFrame;

// Control ids of the page, from 2201 on.
enum
{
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

class ZerulkanPage : public BasePage
{
public:
   ZerulkanPage();
   ~ZerulkanPage() override;

   void InitVariables();
   void PopulatePage( GuiBuilder & S ) override;
   void OnValueChanged( GuiBuilder & S, int id ) override;
   void RunValidations() override;
   void TransferParameters( Shuttle & S ) override;
   virtual void DeriveValues();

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
   wxDECLARE_DYNAMIC_CLASS( ZerulkanPage );
   wxDECLARE_EVENT_TABLE();
};

// The last page constructed; null when none exists.
extern ZerulkanPage * gZerulkanPage;
// The builder's next automatic id when the page's layout was created.
extern int giZerulkanPageNextId;

// Creates a page and builds it with the frame's builder; the hook does it in
// the page phase.
void ZerulkanPageCreate( TheFrame * frame );
void ZerulkanPageHook( TheFrame * frame, int phase );

#endif
