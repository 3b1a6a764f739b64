#include "game/menus/PackSelectView.h"

#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ScreenSizeMgr.h"

PackSelectView* PackSelectView::create()
{
    auto* view = new PackSelectView();
    view->init();
    view->autorelease();
    view->setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    view->setAnchors(TOP | LEFT, TOP | LEFT);
    return view;
}

void PackSelectView::drawSlot(BaseElement* element, std::vector<BaseElement*>& drawn)
{
    if (!element || !element->visible)
        return;
    element->draw();
    drawn.push_back(element);
}

void PackSelectView::draw()
{
    preDraw();
    std::vector<BaseElement*> drawn;
    if (background) {
        // nothing lies under the background: blending it is wasted work (only in this order: the element keeps its
        // own mode for any other pass)
        const int8_t mode = background->blendingMode;
        background->blendingMode = BLENDING_DISABLED;
        drawSlot(background, drawn);
        background->blendingMode = mode;
    }
    beginDrawBatch();
    drawSlot(pages, drawn);
    for (BaseElement* element : batched)
        drawSlot(element, drawn);
    for (BaseElement* title : titles)
        if (title && title->color.a > 0.0f)
            drawSlot(title, drawn);
    for (BaseElement* control : controls)
        drawSlot(control, drawn);
    for (BaseElement* button : shopButtons)
        drawSlot(button, drawn);
    flushDrawBatch();
    // the base pass draws the view's other children; what was drawn above, and the titles, are skipped there
    std::vector<BaseElement*> skipped = drawn;
    for (BaseElement* title : titles)
        if (title && title->visible && title->color.a <= 0.0f)
            skipped.push_back(title);
    for (BaseElement* element : skipped)
        element->visible = false;
    postDraw();
    for (BaseElement* element : skipped)
        element->visible = true;
}
