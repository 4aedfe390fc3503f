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
#define DO_TEMPLATE_PAGE_REGISTRATIONS TemplatePageHook

enum {
   idTemplatePageBase = 2200,
//<Ids>
};

class TemplatePage : public BasePage {
public:
   TemplatePage();
   ~TemplatePage() override;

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

//<FunctionDeclares>
//<ChoiceDeclares>
//<VarDeclares>

private:
   wxDECLARE_DYNAMIC_CLASS(TemplatePage);
   wxDECLARE_EVENT_TABLE();
};

// The page constructed last; null when there is none.
extern TemplatePage* gTemplatePage;
// The builder's next automatic id when the controls were made, restored
// before every later pass so that each pass meets the same ids.
extern int giTemplatePageNextId;

// Phase 3 adds a plain page to the notebook.
void TemplatePageHook(TheFrame* frame, int phase);
void TemplatePageCreate(TheFrame* frame);
