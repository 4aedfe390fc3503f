// A small page in the shape of the generated pages: text boxes with range
// rules, a derived text, a check box and a choice, each at an explicit id
// with its validation mark, all described once in PopulatePage.
#pragma once

#include "framework/pages/BasePage.h"

#include <string>
#include <vector>

enum { idWidth = 2201, idDepth = 2202, idCoded = 2203, idTmr = 2204, idMode = 2205 };

class RangePage : public BasePage {
public:
    RangePage()
    {
        mModes.Add("Internal");
        mModes.Add("External");
        msPageType = "RangePage";
    }

    void PopulatePage(GuiBuilder& S) override
    {
        // Automatic ids of the layout items come out the same in every pass.
        if (S.miMode == ModeCreate)
            sNextId = S.miNextId;
        else
            S.miNextId = sNextId;
        S.StartNotebookPage("Range", this);
        S.StartVerticalLay(0, 1);
        S.StartStatic("Sizes", 0);
        S.Prop(1).StartMultiColumn(3, wxEXPAND);
        S.Id(idWidth).TieTextBox("Width :", miWidth);
        S.AddValidation(0);
        S.Id(idDepth).TieTextBox("Depth :", miDepth);
        S.AddValidation(0);
        S.AddPrompt("Coded :", wxALIGN_RIGHT);
        S.Id(idCoded).TieVariableText(msCoded);
        S.AddValidation(0);
        S.EndMultiColumn();
        S.EndStatic();
        S.Prop(1).StartMultiColumn(2, wxEXPAND);
        S.Id(idTmr).TieCheckBox("Triplicate", mbTmr);
        S.AddValidation(0);
        S.Id(idMode).TieChoice("RAM block :", miMode, mModes);
        S.AddValidation(0);
        S.EndMultiColumn();
        S.EndVerticalLay();
        S.EndNotebookPage();
    }

    void OnValueChanged(GuiBuilder& S, int id) override
    {
        changes.push_back(id);
        switch (id) {
        case idWidth: S.Id(idWidth).TieTextBox("Width :", miWidth); break;
        case idDepth: S.Id(idDepth).TieTextBox("Depth :", miDepth); break;
        case idTmr: S.Id(idTmr).TieCheckBox("Triplicate", mbTmr); break;
        case idMode: S.Id(idMode).TieChoice("RAM block :", miMode, mModes); break;
        default: break;
        }
        DeriveValues();
        RefreshControls();
    }

    void DeriveValues() { msCoded = std::to_string(miWidth + 7); }

    void RunValidations() override
    {
        passes.push_back(giValidationPass);
        SetValidation(miWidth >= 4 && miWidth <= 64, idWidth, "'Width' must be between 4 and 64");
        SetValidation(miDepth >= 8 && miDepth <= 1024, idDepth, "'Depth' must be between 8 and 1024");
        SetValidationPair(!(mbTmr && miMode == 1), idTmr, idMode, "No triplication with an external RAM block");
    }

    int miWidth = 32;
    int miDepth = 256;
    std::string msCoded = "39";
    bool mbTmr = false;
    int miMode = 0;
    wxArrayString mModes;

    std::vector<int> changes;
    std::vector<int> passes;

    static inline int sNextId = 0;
};
