#pragma once

#include "nxkit/ui/BaseElement.h"

#include <vector>

/// The pack selection's single child, the size of the design screen. It draws the screen's elements itself in a
/// fixed order, the pages and the overlapping small pictures batched (a batch leaves out what lies off the screen,
/// most of the pages), and lets the base pass draw only what else it holds.
class PackSelectView : public BaseElement {
public:
    /// Initialised and autoreleased.
    static PackSelectView* create();
    const char* className() const override { return "PackSelectView"; }
    /// The background unblended, one batch of the pages, decorations, header and arrows, the titles that show,
    /// the counters and corner button, the shop buttons; then the base pass for the other children.
    void draw() override;
    /// The same tree drawn by the base pass alone, in child order.
    void drawByBasePass() { BaseElement::draw(); }

    // the slots, each a child of the view; empty slots are skipped
    BaseElement* background = nullptr;
    BaseElement* pages = nullptr;
    /// The coming-soon decorations, the header's halves and the arrows, drawn in one batch.
    std::vector<BaseElement*> batched;
    /// The coming-soon and pack titles, drawn while they are not fully transparent.
    std::vector<BaseElement*> titles;
    /// The bullets, the vignette, the counters and the back button.
    std::vector<BaseElement*> controls;
    /// The store and unlock-all buttons.
    std::vector<BaseElement*> shopButtons;

private:
    /// Draws the element when it shows and notes it for the base pass to skip.
    void drawSlot(BaseElement* element, std::vector<BaseElement*>& drawn);
};
