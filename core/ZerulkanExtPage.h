// The core's configuration page as the program runs it: the generated page
// plus its derived texts, cross-parameter rules and control enabling. The
// texts and rules themselves are plain functions (CoreRules.h); this class
// copies their results into the page's members, marks and controls.
#pragma once

#include "core/ZerulkanPage.h"

#include <cstdint>

struct CoreValues;

class ZerulkanExtPage : public ZerulkanPage {
public:
    ZerulkanExtPage();
    ~ZerulkanExtPage() override;

    void RunValidations() override;
    // A change the user made also tells the host's values it was set.
    void OnValueChanged(GuiBuilder& S, int id) override;
    void TransferParameters(Shuttle& S) override;
    void DeriveValues() override;

    // Without mark only the texts and the forced values; with mark also the
    // rules' marks and the enabling of the triple-redundancy box.
    void CheckDerived(bool mark);

    // 0 valid, 1 a validation rule failed, 2 the host's RAM generator
    // cannot build the internal RAM block of this width and depth.
    int CheckConfiguration();
    // The report of the "Check Configuration" button; always true.
    bool ShowCheckReport();

    // RAM bits of the die named by the option Die.
    static std::int64_t LsramBits();
    static std::int64_t UramBits();

private:
    CoreValues Values() const;
};

// The one core page of the program; null until phase 3 created it.
extern ZerulkanExtPage* gZerulkanExtPage;

// Creates the core page and builds it with the frame's builder.
void CreateZerulkanPage(TheFrame* frame);
// The core page's module hook.
void ZerulkanExtPageHook(TheFrame* frame, int phase);
