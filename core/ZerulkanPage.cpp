// A configuration page as the page code generator writes it from a page
// description: the generated lines stand where the skeleton in codegen/ has
// its marker lines. Change the description (or the skeleton) and regenerate
// rather than editing the generated lines by hand.
#include "ZerulkanPage.h"

#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/pages/Shuttle.h"

// Points at the most recently constructed page: every constructor sets it and every destructor
// clears it, including the constructor that runs for a ZerulkanExtPage, which is a ZerulkanPage.
ZerulkanPage* gZerulkanPage = nullptr;
// The builder's next free id as it stood when the page was first laid out in create mode; each
// later pass of PopulatePage puts it back into the builder, so controls laid out without an
// explicit Id get the same numbers on every pass.
int giZerulkanPageNextId = 0;

// Registers the class with wxWidgets' runtime type information as a BasePage; the event table is
// empty, so the page adds no event handlers of its own.
wxIMPLEMENT_DYNAMIC_CLASS(ZerulkanPage, BasePage);

wxBEGIN_EVENT_TABLE(ZerulkanPage, BasePage)
wxEND_EVENT_TABLE()

ZerulkanPage::ZerulkanPage()
{
   RegisterPage();
   msPageType = "ZerulkanPage";
   gZerulkanPage = this;
   // Choices and enum values are paired by index, and miMODE holds the index: 0 shows "Internal",
   // the first entry, and 1 shows "External".
   mMODEEnumValues.Add( "1" );mMODEChoices.Add( "Internal" );
   mMODEEnumValues.Add( "0" );mMODEChoices.Add( "External" );
   // The latency lists have no enum values, so the index is the value itself: index 2 means "2
   // Clock cycles" and USER_ENC_PIPE 2. The decoder list has one more entry and allows 3.
   mUSER_ENC_PIPEChoices.Add( "0 Clock cycles" );
   mUSER_ENC_PIPEChoices.Add( "1 Clock cycle" );
   mUSER_ENC_PIPEChoices.Add( "2 Clock cycles" );
   mUSER_DEC_PIPEChoices.Add( "0 Clock cycles" );
   mUSER_DEC_PIPEChoices.Add( "1 Clock cycle" );
   mUSER_DEC_PIPEChoices.Add( "2 Clock cycles" );
   mUSER_DEC_PIPEChoices.Add( "3 Clock cycles" );
   // No enum values here either: Large SRAM is URAM 0 and Micro SRAM is URAM 1.
   mURAMChoices.Add( "Large SRAM" );
   mURAMChoices.Add( "Micro SRAM" );
   // Index 0 "None" stands for the value "0" and index 1 "User" for "1"; InitVariables picks index
   // 1.
   mtestbenchEnumValues.Add( "0" );mtestbenchChoices.Add( "None" );
   mtestbenchEnumValues.Add( "1" );mtestbenchChoices.Add( "User" );
   // Must come after the lists are filled: InitVariables ends in DeriveValues, which translates
   // the indexes through these lists.
   InitVariables();
}

ZerulkanPage::~ZerulkanPage()
{
   // Cleared without checking that it still points at this page.
   gZerulkanPage = nullptr;
}

void ZerulkanPage::InitVariables()
{
   // Each default here equals the default passed for the same name in TransferParameters; keep the
   // two in step when one changes.
   miMODE                   = 0;
   miDAT_WIDTH              = 8;
   // These texts and the two latencies are what the page shows until a DeriveValues override
   // replaces them; ZerulkanExtPage::DeriveValues overwrites all six.
   msEncodedWidth           = "some$width";
   miRAM_DEPTH              = 256;
   msMaxDepth               = "some$depth";
   mbTMR                    = false;
   mbSINGLECLK              = true;
   mbTEST                   = false;
   miUSER_ENC_PIPE          = 0;
   msEncLatency             = "999";
   miUSER_DEC_PIPE          = 0;
   msDecLatency             = "999";
   mbDLY_RD_A_ON            = false;
   mbSCRUB_ON               = true;
   mbWRBK_ON                = true;
   msMinRefresh             = "100000 Read Clocks";
   msRefresh                = "100000 Read Clocks";
   miSCRUB_AMIN             = 0;
   miDIV_WDTH               = 10;
   // With a start address of 0, the end address 255 is the last word of the default depth of 256
   // words.
   miSCRUB_AMAX             = 255;
   miTMOUT_SET              = 1000;
   miURAM                   = 0;
   mbINIT_RAM               = false;
   mbRAM_PIPE               = false;
   mitestbench              = 1;
   miDIE_SIZE               = 0;
   // Parallel lists, one pair per transferred parameter in transfer order;
   // ZerulkanExtPage::OnValueChanged looks a changed control's id up here to get the parameter's
   // name. The derived-text ids and idLicense are absent, so a change reported for them names no
   // parameter.
   mParamNames.Add( "MODE" );mParamIds.Add( idMODE );
   mParamNames.Add( "DAT_WIDTH" );mParamIds.Add( idDAT_WIDTH );
   mParamNames.Add( "RAM_DEPTH" );mParamIds.Add( idRAM_DEPTH );
   mParamNames.Add( "TMR" );mParamIds.Add( idTMR );
   mParamNames.Add( "SINGLECLK" );mParamIds.Add( idSINGLECLK );
   mParamNames.Add( "TEST" );mParamIds.Add( idTEST );
   mParamNames.Add( "USER_ENC_PIPE" );mParamIds.Add( idUSER_ENC_PIPE );
   mParamNames.Add( "USER_DEC_PIPE" );mParamIds.Add( idUSER_DEC_PIPE );
   mParamNames.Add( "DLY_RD_A_ON" );mParamIds.Add( idDLY_RD_A_ON );
   mParamNames.Add( "SCRUB_ON" );mParamIds.Add( idSCRUB_ON );
   mParamNames.Add( "WRBK_ON" );mParamIds.Add( idWRBK_ON );
   mParamNames.Add( "SCRUB_AMIN" );mParamIds.Add( idSCRUB_AMIN );
   mParamNames.Add( "DIV_WDTH" );mParamIds.Add( idDIV_WDTH );
   mParamNames.Add( "SCRUB_AMAX" );mParamIds.Add( idSCRUB_AMAX );
   mParamNames.Add( "TMOUT_SET" );mParamIds.Add( idTMOUT_SET );
   mParamNames.Add( "URAM" );mParamIds.Add( idURAM );
   mParamNames.Add( "INIT_RAM" );mParamIds.Add( idINIT_RAM );
   mParamNames.Add( "RAM_PIPE" );mParamIds.Add( idRAM_PIPE );
   mParamNames.Add( "testbench" );mParamIds.Add( idtestbench );
   mParamNames.Add( "DIE_SIZE" );mParamIds.Add( idDIE_SIZE );
   // Called from the constructor, this virtual call runs ZerulkanPage::DeriveValues even when the
   // object is a ZerulkanExtPage, whose override is not yet in effect; the derived texts keep the
   // values above until a later call.
   DeriveValues();
}

void ZerulkanPage::DeriveValues()
{
   // Each mid* member is recomputed from its index member and a list; it must run after any index
   // changes, as OnValueChanged does at its end. The latency and URAM lines translate through the
   // choice texts, the others through the enum values.
   midMODE = TranslateInt( miMODE, mMODEEnumValues );
   midUSER_ENC_PIPE = TranslateInt( miUSER_ENC_PIPE, mUSER_ENC_PIPEChoices );
   midUSER_DEC_PIPE = TranslateInt( miUSER_DEC_PIPE, mUSER_DEC_PIPEChoices );
   midURAM = TranslateInt( miURAM, mURAMChoices );
   midtestbench = TranslateInt( mitestbench, mtestbenchEnumValues );
}

// Lays out the Configuration tab; the same calls run in every builder mode, and only the id
// counter is handled differently in create mode.
void ZerulkanPage::PopulatePage(GuiBuilder& S)
{
   if( S.miMode == ModeCreate )
      giZerulkanPageNextId = S.miNextId;
   else
      S.miNextId = giZerulkanPageNextId;
   S.StartNotebookPage( "Configuration", this );
   S.StartVerticalLay( 0, 1 );
   S.AddFixedText( "" );
   S.Prop(1).StartMultiColumn(3,wxEXPAND);
   S.Id( idMODE ).TieChoice(  "RAM block :", miMODE, &mMODEChoices );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   S.StartStatic( "User Data", 0 );
   //Start 3
   S.Prop(1).StartMultiColumn(6,wxEXPAND);
   S.Id( idDAT_WIDTH ).TieTextBox( "Width (bits) :", miDAT_WIDTH );
   S.AddValidation( 0 );
   S.AddPrompt(  "Encoded width (bits) :");
   S.Id( idEncodedWidth ).TieVariableText( msEncodedWidth );
   S.AddValidation( 0 );
   S.Id( idRAM_DEPTH ).TieTextBox( "Depth (words) :", miRAM_DEPTH );
   S.AddValidation( 0 );
   S.AddPrompt(  "Approx. Max RAM depth :");
   S.Id( idMaxDepth ).TieVariableText( msMaxDepth );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   S.AddFixedText(  "Click on \"Check Configuration\" to check availability of Depth entered\n");
   //Start 3
   S.Prop(1).StartMultiColumn(6,wxEXPAND);
   S.Id( idTMR ).TieCheckBox( "Use Triple Redundancy", mbTMR );
   S.AddValidation( 0 );
   S.Id( idSINGLECLK ).TieCheckBox( "Use single Read/Write clock", mbSINGLECLK );
   S.AddValidation( 0 );
   S.Id( idTEST ).TieCheckBox( "Create error injection test port", mbTEST );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   S.EndStatic();
   S.StartStatic( "Encoder / Decoder", 0 );
   //Start 3
   S.Prop(1).StartMultiColumn(6,wxEXPAND);
   S.Id( idUSER_ENC_PIPE ).TieChoice(  "Limit encoder latency to :", miUSER_ENC_PIPE, &mUSER_ENC_PIPEChoices );
   S.AddValidation( 0 );
   S.AddPrompt(  "Actual Latency :");
   S.Id( idEncLatency ).TieVariableText( msEncLatency );
   S.AddValidation( 0 );
   S.Id( idUSER_DEC_PIPE ).TieChoice(  "Limit decoder latency to :", miUSER_DEC_PIPE, &mUSER_DEC_PIPEChoices );
   S.AddValidation( 0 );
   S.AddPrompt(  "Actual Latency :");
   S.Id( idDecLatency ).TieVariableText( msDecLatency );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   S.Prop(1).StartMultiColumn(2,wxEXPAND);
   S.Id( idDLY_RD_A_ON ).TieCheckBox( "Provide RAM read address with the data", mbDLY_RD_A_ON );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   S.EndStatic();
   S.StartStatic( "Error Scrubber", 0 );
   //Start 3
   S.Prop(1).StartMultiColumn(4,wxEXPAND);
   S.Id( idSCRUB_ON ).TieCheckBox( "Use scrubber to detect data errors", mbSCRUB_ON );
   S.AddValidation( 0 );
   S.Id( idWRBK_ON ).TieCheckBox( "Allow scrubber to repair detected errors", mbWRBK_ON );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   //Start 3
   S.Prop(1).StartMultiColumn(6,wxEXPAND);
   S.AddPrompt(  "Min Refresh Period :");
   S.Id( idMinRefresh ).TieVariableText( msMinRefresh );
   S.AddValidation( 0 );
   S.AddPrompt(  "Refresh Period :");
   S.Id( idRefresh ).TieVariableText( msRefresh );
   S.AddValidation( 0 );
   S.Id( idSCRUB_AMIN ).TieTextBox( "Start Address :", miSCRUB_AMIN );
   S.AddValidation( 0 );
   S.Id( idDIV_WDTH ).TieTextBox( "Binary Divider Width :", miDIV_WDTH );
   S.AddValidation( 0 );
   S.Id( idSCRUB_AMAX ).TieTextBox( "End Address :", miSCRUB_AMAX );
   S.AddValidation( 0 );
   S.Id( idTMOUT_SET ).TieTextBox( "Timeout :", miTMOUT_SET );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   S.EndStatic();
   S.StartStatic( "Protected RAM (generated)", 0 );
   //Start 3
   S.Prop(1).StartMultiColumn(3,wxEXPAND);
   // The RAM Type choice is laid out only when the FamilyInteger option is exactly the text 19,
   // 24, 25, 26 or 27, so a value such as "019" matches none. Without the control, miURAM keeps
   // its loaded or default value (0, Large SRAM) and still goes to the transfer and to both
   // generics lists.
   if(
      (CommandLine::Param("FamilyInteger") == "19" ) ||
      (CommandLine::Param("FamilyInteger") == "24" ) ||
      (CommandLine::Param("FamilyInteger") == "25" ) ||
      (CommandLine::Param("FamilyInteger") == "26" ) ||
      (CommandLine::Param("FamilyInteger") == "27")  ){
   S.Id( idURAM ).TieChoice(  "RAM Type :", miURAM, &mURAMChoices );
   S.AddValidation( 0 );
   }
   S.EndMultiColumn();
   //End 3
   //Start 3
   S.Prop(1).StartMultiColumn(4,wxEXPAND);
   S.Id( idINIT_RAM ).TieCheckBox( "Initialize RAM with 0", mbINIT_RAM );
   S.AddValidation( 0 );
   S.Id( idRAM_PIPE ).TieCheckBox( "Use pipeline register for read data", mbRAM_PIPE );
   S.AddValidation( 0 );
   S.EndMultiColumn();
   //End 3
   S.EndStatic();
   S.AddFixedText( "" );
   S.Prop(1).StartMultiColumn(3,wxEXPAND);
   S.Id( idtestbench ).TieChoice(  "Testbench :", mitestbench, &mtestbenchChoices );
   S.AddValidation( 0 );
   S.Id( idLicense ).AddPrompt(  "License :");
   // Shows the License option as given, fixed at layout: nothing ties it to a member, and
   // OnValueChanged has nothing to read for idLicense.
   S.AddFixedText(  CommandLine::Param("License"));
   S.AddValidation( 0 );
   // Smart prompts are switched on only for the Die Size box and switched off again before the
   // column ends.
   S.mbSmartPrompts = true;
   // The Die Size box exists only when no Die option is given; otherwise miDIE_SIZE keeps its
   // loaded or default value, yet RunValidations still checks it against 0 to 200.
   if( CommandLine::Param("Die").IsEmpty() ){
   S.Id( idDIE_SIZE ).TieTextBox( "Die Size :", miDIE_SIZE );
   S.AddValidation( 0 );
   }
   S.mbSmartPrompts = false;
   S.EndMultiColumn();
   S.EndVerticalLay();
   S.EndNotebookPage();
}

// Reads the one control that changed, by the same line that laid it out.
void ZerulkanPage::OnValueChanged([[maybe_unused]] GuiBuilder& S, int id)
{
   // An id with no case here reads nothing but still reruns DeriveValues below.
   switch( id ){
   case idMODE:
      S.Id( idMODE ).TieChoice(  "RAM block :", miMODE, &mMODEChoices );
      break;
   case idDAT_WIDTH:
      S.Id( idDAT_WIDTH ).TieTextBox( "Width (bits) :", miDAT_WIDTH );
      break;
   case idEncodedWidth:
      S.Id( idEncodedWidth ).TieVariableText( msEncodedWidth );
      break;
   case idRAM_DEPTH:
      S.Id( idRAM_DEPTH ).TieTextBox( "Depth (words) :", miRAM_DEPTH );
      break;
   case idMaxDepth:
      S.Id( idMaxDepth ).TieVariableText( msMaxDepth );
      break;
   case idTMR:
      S.Id( idTMR ).TieCheckBox( "Use Triple Redundancy", mbTMR );
      break;
   case idSINGLECLK:
      S.Id( idSINGLECLK ).TieCheckBox( "Use single Read/Write clock", mbSINGLECLK );
      break;
   case idTEST:
      S.Id( idTEST ).TieCheckBox( "Create error injection test port", mbTEST );
      break;
   case idUSER_ENC_PIPE:
      S.Id( idUSER_ENC_PIPE ).TieChoice(  "Limit encoder latency to :", miUSER_ENC_PIPE, &mUSER_ENC_PIPEChoices );
      break;
   case idEncLatency:
      S.Id( idEncLatency ).TieVariableText( msEncLatency );
      break;
   case idUSER_DEC_PIPE:
      S.Id( idUSER_DEC_PIPE ).TieChoice(  "Limit decoder latency to :", miUSER_DEC_PIPE, &mUSER_DEC_PIPEChoices );
      break;
   case idDecLatency:
      S.Id( idDecLatency ).TieVariableText( msDecLatency );
      break;
   case idDLY_RD_A_ON:
      S.Id( idDLY_RD_A_ON ).TieCheckBox( "Provide RAM read address with the data", mbDLY_RD_A_ON );
      break;
   case idSCRUB_ON:
      S.Id( idSCRUB_ON ).TieCheckBox( "Use scrubber to detect data errors", mbSCRUB_ON );
      break;
   case idWRBK_ON:
      S.Id( idWRBK_ON ).TieCheckBox( "Allow scrubber to repair detected errors", mbWRBK_ON );
      break;
   case idMinRefresh:
      S.Id( idMinRefresh ).TieVariableText( msMinRefresh );
      break;
   case idRefresh:
      S.Id( idRefresh ).TieVariableText( msRefresh );
      break;
   case idSCRUB_AMIN:
      S.Id( idSCRUB_AMIN ).TieTextBox( "Start Address :", miSCRUB_AMIN );
      break;
   case idDIV_WDTH:
      S.Id( idDIV_WDTH ).TieTextBox( "Binary Divider Width :", miDIV_WDTH );
      break;
   case idSCRUB_AMAX:
      S.Id( idSCRUB_AMAX ).TieTextBox( "End Address :", miSCRUB_AMAX );
      break;
   case idTMOUT_SET:
      S.Id( idTMOUT_SET ).TieTextBox( "Timeout :", miTMOUT_SET );
      break;
   case idURAM:
      S.Id( idURAM ).TieChoice(  "RAM Type :", miURAM, &mURAMChoices );
      break;
   case idINIT_RAM:
      S.Id( idINIT_RAM ).TieCheckBox( "Initialize RAM with 0", mbINIT_RAM );
      break;
   case idRAM_PIPE:
      S.Id( idRAM_PIPE ).TieCheckBox( "Use pipeline register for read data", mbRAM_PIPE );
      break;
   case idtestbench:
      S.Id( idtestbench ).TieChoice(  "Testbench :", mitestbench, &mtestbenchChoices );
      break;
   // The License line is fixed text, so there is nothing to read.
   case idLicense:
      
      break;
   case idDIE_SIZE:
      S.Id( idDIE_SIZE ).TieTextBox( "Die Size :", miDIE_SIZE );
      break;
   }
   // Virtual, so on a ZerulkanExtPage its override runs and refreshes the derived texts after
   // every change.
   DeriveValues();
}

void ZerulkanPage::RunValidations()
{
   // Each check compares one value with fixed inclusive bounds: a width of 3 fails, 4 and 64 pass,
   // and 65 fails. Rules between values, such as the start address against the end address, are
   // not checked here.
   SetValidation( (4<=miDAT_WIDTH) && (miDAT_WIDTH<=64), idDAT_WIDTH, "'Width (bits)' must be between 4 and 64");
   SetValidation( (8<=miRAM_DEPTH) && (miRAM_DEPTH<=2437120), idRAM_DEPTH, "'Depth (words)' must be between 8 and 2437120");
   SetValidation( (0<=miSCRUB_AMIN) && (miSCRUB_AMIN<=294912), idSCRUB_AMIN, "'Start Address' must be between 0 and 294912");
   SetValidation( (1<=miDIV_WDTH) && (miDIV_WDTH<=31), idDIV_WDTH, "'Binary Divider Width' must be between 1 and 31");
   // The end address may go one above the start address's limit, 294913 against 294912, so a range
   // can end one past the largest start.
   SetValidation( (1<=miSCRUB_AMAX) && (miSCRUB_AMAX<=294913), idSCRUB_AMAX, "'End Address' must be between 1 and 294913");
   SetValidation( (1<=miTMOUT_SET) && (miTMOUT_SET<=2147483647), idTMOUT_SET, "'Timeout' must be between 1 and 2147483647");
   // Checked even when the Die Size box was not laid out because a Die option was given.
   SetValidation( (0<=miDIE_SIZE) && (miDIE_SIZE<=200), idDIE_SIZE, "'Die Size' must be between 0 and 200");
}

void ZerulkanPage::TransferParameters([[maybe_unused]] Shuttle& S)
{
   // The defaults equal InitVariables'. MODE and testbench go through their enum-value lists; the
   // other choices (the two latency limits and URAM) are exchanged as bare indexes. The order here
   // matches mParamNames.
   S.TransferEnum(  "MODE"              , miMODE                   , 0         , mMODEEnumValues );
   S.TransferInt(   "DAT_WIDTH"         , miDAT_WIDTH              , 8         );
   S.TransferInt(   "RAM_DEPTH"         , miRAM_DEPTH              , 256       );
   S.TransferBool(  "TMR"               , mbTMR                    , false     );
   S.TransferBool(  "SINGLECLK"         , mbSINGLECLK              , true      );
   S.TransferBool(  "TEST"              , mbTEST                   , false     );
   S.TransferInt(   "USER_ENC_PIPE"     , miUSER_ENC_PIPE          , 0         );
   S.TransferInt(   "USER_DEC_PIPE"     , miUSER_DEC_PIPE          , 0         );
   S.TransferBool(  "DLY_RD_A_ON"       , mbDLY_RD_A_ON            , false     );
   S.TransferBool(  "SCRUB_ON"          , mbSCRUB_ON               , true      );
   S.TransferBool(  "WRBK_ON"           , mbWRBK_ON                , true      );
   S.TransferInt(   "SCRUB_AMIN"        , miSCRUB_AMIN             , 0         );
   S.TransferInt(   "DIV_WDTH"          , miDIV_WDTH               , 10        );
   S.TransferInt(   "SCRUB_AMAX"        , miSCRUB_AMAX             , 255       );
   S.TransferInt(   "TMOUT_SET"         , miTMOUT_SET              , 1000      );
   S.TransferInt(   "URAM"              , miURAM                   , 0         );
   S.TransferBool(  "INIT_RAM"          , mbINIT_RAM               , false     );
   S.TransferBool(  "RAM_PIPE"          , mbRAM_PIPE               , false     );
   S.TransferEnum(  "testbench"         , mitestbench              , 1         , mtestbenchEnumValues );
   S.TransferInt(   "DIE_SIZE"          , miDIE_SIZE               , 0         );
}

wxString ZerulkanPage::VhdlGenerics()
{
   // One constant per transferred parameter, in transfer order: booleans become 1 or 0, and MODE
   // and testbench print their enum value, so miMODE 0 gives "constant MODE : integer := 1;". The
   // enum lookups index the lists directly, so miMODE and mitestbench must each be 0 or 1.
   return
      wxString::Format("  constant MODE                 : integer := %s;\n",mMODEEnumValues[miMODE].c_str() )+
      wxString::Format("  constant DAT_WIDTH            : integer := %d;\n",miDAT_WIDTH)+
      wxString::Format("  constant RAM_DEPTH            : integer := %d;\n",miRAM_DEPTH)+
      wxString::Format("  constant TMR                  : integer := %d;\n",mbTMR ? 1:0)+
      wxString::Format("  constant SINGLECLK            : integer := %d;\n",mbSINGLECLK ? 1:0)+
      wxString::Format("  constant TEST                 : integer := %d;\n",mbTEST ? 1:0)+
      wxString::Format("  constant USER_ENC_PIPE        : integer := %d;\n",miUSER_ENC_PIPE)+
      wxString::Format("  constant USER_DEC_PIPE        : integer := %d;\n",miUSER_DEC_PIPE)+
      wxString::Format("  constant DLY_RD_A_ON          : integer := %d;\n",mbDLY_RD_A_ON ? 1:0)+
      wxString::Format("  constant SCRUB_ON             : integer := %d;\n",mbSCRUB_ON ? 1:0)+
      wxString::Format("  constant WRBK_ON              : integer := %d;\n",mbWRBK_ON ? 1:0)+
      wxString::Format("  constant SCRUB_AMIN           : integer := %d;\n",miSCRUB_AMIN)+
      wxString::Format("  constant DIV_WDTH             : integer := %d;\n",miDIV_WDTH)+
      wxString::Format("  constant SCRUB_AMAX           : integer := %d;\n",miSCRUB_AMAX)+
      wxString::Format("  constant TMOUT_SET            : integer := %d;\n",miTMOUT_SET)+
      wxString::Format("  constant URAM                 : integer := %d;\n",miURAM)+
      wxString::Format("  constant INIT_RAM             : integer := %d;\n",mbINIT_RAM ? 1:0)+
      wxString::Format("  constant RAM_PIPE             : integer := %d;\n",mbRAM_PIPE ? 1:0)+
      wxString::Format("  constant testbench            : integer := %s;\n",mtestbenchEnumValues[mitestbench].c_str() )+
      wxString::Format("  constant DIE_SIZE             : integer := %d;\n",miDIE_SIZE)+
      wxString( "\n" );
}

// The same values, order and enum lookups as VhdlGenerics, in Verilog parameter syntax; a
// parameter added to one list belongs in the other as well.
wxString ZerulkanPage::VerilogGenerics()
{
   return
      wxString::Format("  parameter MODE                 = %s;\n",mMODEEnumValues[miMODE].c_str() )+
      wxString::Format("  parameter DAT_WIDTH            = %d;\n",miDAT_WIDTH)+
      wxString::Format("  parameter RAM_DEPTH            = %d;\n",miRAM_DEPTH)+
      wxString::Format("  parameter TMR                  = %d;\n",mbTMR ? 1:0)+
      wxString::Format("  parameter SINGLECLK            = %d;\n",mbSINGLECLK ? 1:0)+
      wxString::Format("  parameter TEST                 = %d;\n",mbTEST ? 1:0)+
      wxString::Format("  parameter USER_ENC_PIPE        = %d;\n",miUSER_ENC_PIPE)+
      wxString::Format("  parameter USER_DEC_PIPE        = %d;\n",miUSER_DEC_PIPE)+
      wxString::Format("  parameter DLY_RD_A_ON          = %d;\n",mbDLY_RD_A_ON ? 1:0)+
      wxString::Format("  parameter SCRUB_ON             = %d;\n",mbSCRUB_ON ? 1:0)+
      wxString::Format("  parameter WRBK_ON              = %d;\n",mbWRBK_ON ? 1:0)+
      wxString::Format("  parameter SCRUB_AMIN           = %d;\n",miSCRUB_AMIN)+
      wxString::Format("  parameter DIV_WDTH             = %d;\n",miDIV_WDTH)+
      wxString::Format("  parameter SCRUB_AMAX           = %d;\n",miSCRUB_AMAX)+
      wxString::Format("  parameter TMOUT_SET            = %d;\n",miTMOUT_SET)+
      wxString::Format("  parameter URAM                 = %d;\n",miURAM)+
      wxString::Format("  parameter INIT_RAM             = %d;\n",mbINIT_RAM ? 1:0)+
      wxString::Format("  parameter RAM_PIPE             = %d;\n",mbRAM_PIPE ? 1:0)+
      wxString::Format("  parameter testbench            = %s;\n",mtestbenchEnumValues[mitestbench].c_str() )+
      wxString::Format("  parameter DIE_SIZE             = %d;\n",miDIE_SIZE)+
      wxString( "\n" );
}

void ZerulkanPageHook(TheFrame* frame, int phase)
{
   // Builds the page at the pages phase only; every other phase is ignored.
   if( phase == PhasePages )
      ZerulkanPageCreate( frame );
}

// Builds a plain ZerulkanPage; CreateZerulkanPage builds the ZerulkanExtPage instead.
void ZerulkanPageCreate(TheFrame* frame)
{
   // The pointer is not kept here; the constructor has already stored it in gZerulkanPage.
   ZerulkanPage* page = new ZerulkanPage();
   page->PopulatePage( *frame->mBuilder );
}
