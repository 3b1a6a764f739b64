#pragma once

#include <functional>

class View;

/// How the stock widgets reach the application frame and the platform layer,
/// which install these; in a bare element tree they are empty and the
/// defaults below hold.
struct WidgetHooks {
    /// The platform's display unit (the screen's scale times a per-idiom factor).
    static inline std::function<float()> displayUnit;
    /// The application's root view, where `Popup::show` looks for the screen shown now.
    static inline std::function<View*()> rootView;

    /// Display unit when none is installed: a phone at scale 1.
    static constexpr float kDefaultDisplayUnit = 64.0f;

    static float getDisplayUnit() { return displayUnit ? displayUnit() : kDefaultDisplayUnit; }
    static View* findRootView() { return rootView ? rootView() : nullptr; }
};
