#pragma once

#include "nxkit/ui/BaseElement.h"

#include <functional>
#include <memory>
#include <set>

class ButtonDelegate;

/// Push button of two children: child 0 shows while released, child 1 while
/// pressed. Clicks when a touch that pressed it inside its exact area is
/// released within 15 units of slack around it.
class Button : public BaseElement {
public:
    using ClickHandler = std::shared_ptr<std::function<void(Button*)>>;

    /// Released (child 0 shown) and pressed (child 1 shown).
    enum : int32_t { STATE_RELEASED = 0, STATE_PRESSED = 1 };
    /// How far a release or move may stray beyond the touch area and still count.
    static constexpr float kTouchSlack = 15.0f;

    /// Constructed, count 1, not initialised.
    static Button* alloc();
    /// `alloc`, `initWithElements`, autoreleased.
    static Button* createWithElements(BaseElement* up, BaseElement* down, int32_t id);

    const char* className() const override { return "Button"; }
    /// Parent anchor LEFT|TOP; the child at index 1 gives the button its size.
    void addChildWithIndex(BaseElement* child, int32_t index) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchCancel(const NX::Touch& touch) override;

    virtual Button* initWithId(int32_t id);
    virtual Button* initWithElements(BaseElement* up, BaseElement* down, int32_t id);
    virtual void setTouchAreaIncrease(float left, float right, float top, float bottom);
    /// The element rectangle grown by the increases, plus the slack unless
    /// exact, mapped through the last drawn transform.
    virtual bool isInTouchArea(bool exact, float px, float py);
    /// Enables the child of the state and disables the other.
    virtual void setState(int32_t newState);

    /// The same handle twice is kept once.
    void addClickHandler(const ClickHandler& handler) { clickHandlers.insert(handler); }

    int32_t buttonId = 0;
    int32_t state = STATE_RELEASED;
    /// Not owned.
    ButtonDelegate* delegate = nullptr;
    float touchAreaIncreaseLeft = 0.0f;
    float touchAreaIncreaseRight = 0.0f;
    float touchAreaIncreaseTop = 0.0f;
    float touchAreaIncreaseBottom = 0.0f;
    std::set<ClickHandler> clickHandlers;

protected:
    /// Identifiers above 0 count only with FLAG_ALL_TOUCHES.
    bool acceptsButtonTouch(const NX::Touch& touch) const;
    /// Delegate first, then every click handler.
    void reportClick();
};
