#pragma once

#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <functional>

class ZString;

namespace nxad {
class InterstitialSystem;
}

/// The extra-hint offers a struggling player gets: a free hint, a hint for a rewarded video, or
/// one hint now against two for a video; and the notices shown when the video could not play.
/// The result reaches the owner once, when the last popup of the chain has hidden.
class ExtraHintsPopup : public Mok2Popup {
public:
    /// 0 closed without hints, 1 hints granted, 2 the notice of a missing video was pressed.
    using Result = int32_t;

    /// Reports the popup's end to its result callback, and its close to the extra-hints logic.
    class ExtraHintsPopupDelegate : public PopupDelegate {
    public:
        explicit ExtraHintsPopupDelegate(ExtraHintsPopup* popup) : popup(popup) {}
        void popupDismissed(Popup* hidden) override;
        void popupCloseButtonPressed(Popup* closed) override;
        void popupCustomButtonPressed(Popup*, int32_t) override {}

    private:
        ExtraHintsPopup* popup = nullptr;
    };

    /// Kind 1 free, 2 double, 3 hints for a video; autoreleased and initialised. Other kinds: null.
    static ExtraHintsPopup* createForKind(int32_t kind);
    /// `createForKind`, shown on the active view, with `Events::Game::ExtraHintsPopupShown` posted.
    static ExtraHintsPopup* showForKind(int32_t kind);
    /// The rewarded-video system the video offers launch; null or not ready shows the notice.
    static inline std::function<nxad::InterstitialSystem*()> videoSystem;

    const char* className() const override { return "ExtraHintsPopup"; }
    void dealloc() override;
    ExtraHintsPopup* init() override;
    void setResultCallback(std::function<void(Result)> callback) { resultCallback = std::move(callback); }

    virtual ZString* title() { return nullptr; }
    virtual ZString* text() { return nullptr; }
    virtual ZString* mainButtonText() { return nullptr; }
    /// Non-null adds the second button and the two-button bottom of the frame.
    virtual ZString* secondButtonText() { return nullptr; }
    virtual bool hasCloseButton() { return false; }
    virtual void onMainButtonPressed() {}
    virtual void onSecondButtonPressed() {}

    ExtraHintsPopupDelegate* popupDelegate = nullptr;
    std::function<void(Result)> resultCallback;
    Result result = 0;

protected:
    ExtraHintsPopup();
    /// Adds count hints with the "free_hints" reason and tells the logic where they came from.
    static void grantHints(int32_t count, int32_t source);
    /// Launches the video offering count hints; without a ready video shows the notice.
    void watchVideo(int32_t count);
    /// Replaces this offer by its notice, which inherits the result callback.
    void showErrorPopup();
    /// The notice of a failed video; none for the offers without a video.
    virtual ExtraHintsPopup* createInterruptedPopup() { return nullptr; }

    /// Ends the launcher's callbacks when the popup goes.
    NX3::Subscription adHandle;
};

class FreeHintsPopup : public ExtraHintsPopup {
public:
    const char* className() const override { return "FreeHintsPopup"; }
    ZString* title() override;
    ZString* text() override;
    ZString* mainButtonText() override;
    void onMainButtonPressed() override;
};

class DoubleHintsPopup : public ExtraHintsPopup {
public:
    const char* className() const override { return "DoubleHintsPopup"; }
    ZString* title() override;
    ZString* text() override;
    ZString* mainButtonText() override;
    ZString* secondButtonText() override;
    void onMainButtonPressed() override;
    void onSecondButtonPressed() override;

protected:
    ExtraHintsPopup* createInterruptedPopup() override;
};

class HintsForAdPopup : public ExtraHintsPopup {
public:
    const char* className() const override { return "HintsForAdPopup"; }
    ZString* title() override;
    ZString* text() override;
    ZString* mainButtonText() override;
    bool hasCloseButton() override { return true; }
    void onMainButtonPressed() override;

protected:
    ExtraHintsPopup* createInterruptedPopup() override;
};

class HintsForAdInterruptedPopup : public ExtraHintsPopup {
public:
    const char* className() const override { return "HintsForAdInterruptedPopup"; }
    ZString* title() override;
    ZString* text() override;
    ZString* mainButtonText() override;
    bool hasCloseButton() override { return true; }
    void onMainButtonPressed() override;
};

class DoubleHintsInterruptedPopup : public ExtraHintsPopup {
public:
    const char* className() const override { return "DoubleHintsInterruptedPopup"; }
    ZString* title() override;
    ZString* text() override;
    ZString* mainButtonText() override;
    void onMainButtonPressed() override;
};
