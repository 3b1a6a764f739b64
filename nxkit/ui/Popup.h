#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

class PopupDelegate;

/// Base of modal dialogs over the current screen: pops in when shown, scales
/// out when hidden and then removes itself, swallows touches while modal,
/// closes on the back key and reports its buttons (id 0 closes) to its
/// delegate. Touches are locked while it animates.
class Popup : public BaseElement, public TimelineDelegate, public ButtonDelegate {
public:
    /// Values of backKeyMode; any other leaves the key unhandled.
    enum : int32_t { BACK_KEY_CLOSES = 0, BACK_KEY_SWALLOWED = 1 };
    /// The button id that closes.
    static constexpr int32_t kCloseButtonId = 0;

    /// The back key's code.
    bool onKeyDown(int32_t key) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;

    /// As wide as the middle quad and height tall: the top and bottom quads
    /// with the middle strip tiled between them.
    virtual Popup* initWithFrameQuads(ResourceId top, ResourceId middle, ResourceId bottom, float frameHeight);
    virtual Popup* initWithSize(const Vector& size);
    /// The hide animation ends the popup; the show animation unlocks it.
    void timelineFinished(Timeline* timeline) override;
    void onButtonPressed(int32_t buttonId) override;
    /// Appended as the parent's last child, then the show animation.
    virtual void showIn(BaseElement* newParent);
    /// Over the deepest active view of the application's root view.
    void show() override;
    virtual void replayShow();
    /// A second request while hiding is ignored.
    void hide() override;
    /// The screen under the popup shown or hidden: passed on to the popup's children, the popup stays as it is.
    void showWithParent() override { BaseElement::show(); }
    void hideWithParent() override { BaseElement::hide(); }
    virtual void createShowTimeline();
    virtual void createHideTimeline();
    virtual void playShowTimeline();
    virtual void playHideTimeline();

    /// Sized to a quad.
    Popup* initWithSizeOfQuad(ResourceId quad);

    /// Not owned; cleared when the popup has hidden.
    PopupDelegate* delegate = nullptr;
    bool modal = false;
    /// While set the children receive no touches.
    bool touchLock = false;
    int32_t backKeyMode = BACK_KEY_CLOSES;
    int32_t showTimelineIndex = 0;
    int32_t hideTimelineIndex = 1;

protected:
    Popup() = default;
    /// Size, centring, the backdrop layer (child 0), the timelines, locked and modal.
    void setUpWithSize(const Vector& size);

private:
    bool isPlaying(int32_t index);
    /// The trail line with the popup's name, when it has one.
    void logTrail(const char* format);
};
