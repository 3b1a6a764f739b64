#pragma once

#include "nxkit/ui/Popup.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <functional>

namespace mok2::coinfruits {

/// The frame of both event popups: a picture, a title on a ribbon, a text and
/// one button, placed by the popup art's "_coins" layout boxes. The button plays
/// a tap, hides the popup and runs the close callback; once hidden the popup
/// posts its event, before it tells its delegate (a caller may set its own).
class PopupBase : public Popup, public PopupDelegate {
public:
    const char* className() const override { return "Popup"; }
    /// Builds the frame around createContent's element; the popup is its own delegate.
    PopupBase* init() override;
    /// Replaces the callback run when the button closes the popup.
    void setOnClose(std::function<void()> callback) { onClose = std::move(callback); }
    /// The button's action: tap sound, hide, then the close callback.
    void close();

    void popupCustomButtonPressed(Popup*, int32_t) override { }
    /// At the end of the hide animation: the event, then the base (the delegate).
    void timelineFinished(Timeline* timeline) override;

protected:
    /// Posts the popup's event.
    virtual void postHidden() = 0;
    /// The picture, title, text and button of one popup (string ids of the menu table).
    BaseElement* createContent(ResourceId picture, int32_t title, int32_t text, int32_t button);
    virtual BaseElement* createContent() = 0;

private:
    std::function<void()> onClose;
};

/// Announces the event; posts `events::StartPopupShown` once hidden.
class StartPopup : public PopupBase {
public:
    /// Built, autoreleased, not shown.
    static StartPopup* create();
    const char* className() const override { return "StartPopup"; }

protected:
    BaseElement* createContent() override;
    void postHidden() override;
};

/// Ends the event; posts `events::EndPopupShown` once hidden.
class EndPopup : public PopupBase {
public:
    /// Built, autoreleased, not shown.
    static EndPopup* create();
    const char* className() const override { return "EndPopup"; }

protected:
    BaseElement* createContent() override;
    void postHidden() override;
};

} // namespace mok2::coinfruits
