#pragma once

#include "nxkit/ui/BaseElement.h"

#include <functional>
#include <memory>
#include <set>

class ButtonDelegate;

/// Self-contained push button working through the element's touch handlers:
/// it tracks the touch that pressed it and swaps the visibility of an up and
/// a down element held by its content element.
class ZButton : public BaseElement {
public:
    using ClickHandler = std::shared_ptr<std::function<void(ZButton*)>>;

    enum : int32_t { TOUCH_IDLE = 0, TOUCH_INSIDE = 1, TOUCH_OUTSIDE = 2 };

    /// Constructed, count 1, not initialised.
    static ZButton* alloc();
    /// `alloc`, `init`, autoreleased.
    static ZButton* create(BaseElement* up, BaseElement* down, int32_t id, ButtonDelegate* delegate);

    const char* className() const override { return "ZButton"; }

    using BaseElement::init;
    /// Sized to the larger of the two elements on each axis, both centred.
    virtual ZButton* init(BaseElement* up, BaseElement* down, int32_t id, ButtonDelegate* newDelegate);
    virtual void showPressed();
    virtual void showReleased();

    /// The same handle twice is kept once.
    void addClickHandler(const ClickHandler& handler) { clickHandlers.insert(handler); }

    std::set<ClickHandler> clickHandlers;
    /// The only direct child; holds the up and down elements.
    BaseElement* contentElement = nullptr;
    int32_t touchState = TOUCH_IDLE;
    int32_t buttonId = 0;
    int32_t trackedTouchId = 0;
    /// Not owned.
    ButtonDelegate* delegate = nullptr;
    /// Owned through the element tree.
    BaseElement* upElement = nullptr;
    BaseElement* downElement = nullptr;

private:
    bool handleDown(const NX::Touch& touch);
    bool handleMove(const NX::Touch& touch);
    bool handleUp(const NX::Touch& touch);
    void reportClick();
};
