#include "game/features/dailyspin/SpinToWinView.h"

SpinToWinView* SpinToWinView::create()
{
    auto* view = new SpinToWinView();
    view->autorelease();
    return view;
}
