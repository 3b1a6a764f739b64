#pragma once

class View;

/// How a view transition reports to the view that owns it.
class ViewTransitionDelegate {
public:
    virtual ~ViewTransitionDelegate() = default;
    virtual void transitionEnteredView(View* view) = 0;
    virtual void transitionLeftView(View* view) = 0;
    virtual void transitionStarted(View* from, View* to) = 0;
    virtual void transitionFinished(View* from, View* to) = 0;
};
