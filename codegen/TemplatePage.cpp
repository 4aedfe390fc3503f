// A configuration page as the page code generator writes it from a page
// description: the generated lines stand where the skeleton in codegen/ has
// its marker lines. Change the description (or the skeleton) and regenerate
// rather than editing the generated lines by hand.
#include "TemplatePage.h"

#include "framework/app/TheFrame.h"
#include "framework/base/CommandLine.h"
#include "framework/pages/GuiBuilder.h"
#include "framework/pages/Shuttle.h"

TemplatePage* gTemplatePage = nullptr;
int giTemplatePageNextId = 0;

wxIMPLEMENT_DYNAMIC_CLASS(TemplatePage, BasePage);

wxBEGIN_EVENT_TABLE(TemplatePage, BasePage)
//<Dispatch>
wxEND_EVENT_TABLE()

TemplatePage::TemplatePage()
{
   RegisterPage();
   msPageType = "TemplatePage";
   gTemplatePage = this;
//<ChoiceInits>
   InitVariables();
}

TemplatePage::~TemplatePage()
{
   gTemplatePage = nullptr;
}

void TemplatePage::InitVariables()
{
//<VarInits>
//<Params>
   DeriveValues();
}

void TemplatePage::DeriveValues()
{
//<VarDeriv>
}

void TemplatePage::PopulatePage(GuiBuilder& S)
{
   if( S.miMode == ModeCreate )
      giTemplatePageNextId = S.miNextId;
   else
      S.miNextId = giTemplatePageNextId;
   S.StartNotebookPage( "Configuration", this );
   S.StartVerticalLay( 0, 1 );
//<PopEx>
   S.EndVerticalLay();
   S.EndNotebookPage();
}

// Reads the one control that changed, by the same line that laid it out.
void TemplatePage::OnValueChanged([[maybe_unused]] GuiBuilder& S, int id)
{
   switch( id ){
//<AcceptChange>
   }
   DeriveValues();
}

void TemplatePage::RunValidations()
{
//<Validations>
}

void TemplatePage::TransferParameters([[maybe_unused]] Shuttle& S)
{
//<ShuttleExchanges>
}

wxString TemplatePage::VhdlGenerics()
{
   return
//<VhdlGenerics>
      wxString( "\n" );
}

wxString TemplatePage::VerilogGenerics()
{
   return
//<VerilogGenerics>
      wxString( "\n" );
}

void TemplatePageHook(TheFrame* frame, int phase)
{
   if( phase == PhasePages )
      TemplatePageCreate( frame );
}

void TemplatePageCreate(TheFrame* frame)
{
   TemplatePage* page = new TemplatePage();
   page->PopulatePage( *frame->mBuilder );
}
//<FunctionDefs>
