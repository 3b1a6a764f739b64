#pragma once

#include "nxkit/ui/Popup.h"

/// The feature modules' popups until their artwork exists: a white panel with
/// a title and a close button (id 0).
class FeaturePopup : public Popup {
public:
    const char* className() const override { return "FeaturePopup"; }
    /// Sized, panel, title and the close button with its caption; the back key closes.
    FeaturePopup* initWithTitle(const char* title, const char* closeCaption = "OK");
};
