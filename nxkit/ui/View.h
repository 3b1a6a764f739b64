#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ViewTransitionDelegate.h"

class ViewTransitionInterface;

/// A screen or screen controller: an element with child views by index, at
/// most one of them active, and a transition that switches between them.
/// With an active child the view updates, draws and forwards input to that
/// child only; while the transition runs, the transition decides and input
/// is held back.
class View : public BaseElement, public ViewTransitionDelegate {
public:
    /// Constructed, initialised and autoreleased.
    static View* create();

    View* init() override;
    void dealloc() override;
    const char* className() const override { return "View"; }
    void draw() override;
    void update(float delta) override;
    /// Swallowed (true) while a transition runs.
    bool onKeyDown(int32_t key) override;
    /// Ignored (false) while a transition runs.
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchCancel(const NX::Touch& touch) override;

    virtual View* initWithParent(View* parent);
    /// Through the parent view; nothing without one.
    virtual void activate();
    /// Starts the transition from the shown view to child view index (null
    /// when there is none there). Reads the transition only after
    /// onChildWillActivate, so a screen can install one for this switch.
    virtual void activateChild(int32_t index);
    virtual void activateChildView(View* view);
    virtual void deactivateActiveChild();
    /// Transition from the view back to this view's own elements.
    virtual void deactivateChild(View* view);
    virtual void deactivate();

    // Hooks for screens; nothing here.
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onChildWillActivate(int32_t index) { (void)index; }
    virtual void onTransitionStarted(View* from, View* to) { (void)from, (void)to; }
    virtual void onTransitionFinished(View* from, View* to) { (void)from, (void)to; }
    virtual void onChildActivated(int32_t index) { (void)index; }
    virtual void onChildDeactivated(int32_t index) { (void)index; }

    /// The child's parentView is not set here; it comes with initWithParent.
    virtual void addChildViewWithIndex(View* view, int32_t index);
    virtual void addChildView(View* view);
    virtual void removeChildView(int32_t index);

    void transitionEnteredView(View* view) override;
    void transitionLeftView(View* view) override;
    void transitionStarted(View* from, View* to) override;
    void transitionFinished(View* from, View* to) override;

    void setParentView(View* view) { parentView = view; }
    /// Retains the new transition; never null afterwards when given one.
    void setTransition(ViewTransitionInterface* newTransition);
    bool isTransitionActive();
    /// -1 when absent (or null).
    int32_t indexOfChildView(View* view);
    /// Null beyond the array.
    View* getChildView(int32_t index);
    View* getActiveChildView() { return activeChildView; }
    View* getActiveViewOrSelf();
    View* getDeepestActiveView();

    /// A nested update of this view takes the plain element path.
    bool inTransitionUpdate = false;
    bool inTransitionDraw = false;
    ZArray<View>* childViews = nullptr;
    /// Not retained.
    View* activeChildView = nullptr;
    /// Not retained.
    View* parentView = nullptr;
    /// Retained.
    ViewTransitionInterface* transition = nullptr;

private:
    /// Called before the slot's view is dropped or replaced.
    void forgetActiveChildAt(int32_t index);
};
