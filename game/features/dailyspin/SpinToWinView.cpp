#include "game/features/dailyspin/SpinToWinView.h"

SpinToWinView* SpinToWinView::create()
{
    auto* view = new SpinToWinView();
    view->autorelease();
    return view;
}

bool SpinToWinView::onTouchDown(const NX::Touch&)
{
    pressed = true;
    return true;
}

bool SpinToWinView::onTouchUp(const NX::Touch&)
{
    if (pressed) {
        pressed = false;
        deactivate();
    }
    return true;
}
