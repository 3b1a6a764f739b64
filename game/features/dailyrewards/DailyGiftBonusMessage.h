#pragma once

#include "game/online/Rewards.h"

#include <functional>

class BaseElement;
class FlashAnimation;
class RectangleElement;
class TimelineDelegate;

/// The candy-bonus message over the daily gift: a dimming overlay and the panel with the bonus text, the bonus's
/// picture and the candy's. It shows until 5 seconds have passed or a touch comes, then hides; the gift grants the
/// bonus when the panel's hiding clip ends. Its elements are the gift's children and go with it.
class DailyGiftBonusMessage {
public:
    static constexpr float kShowSeconds = 5.0f;
    /// The panel's clips.
    enum : int32_t { ClipShow = 0, ClipHide = 1 };

    DailyGiftBonusMessage() = default;
    DailyGiftBonusMessage(const DailyGiftBonusMessage&) = delete;
    DailyGiftBonusMessage& operator=(const DailyGiftBonusMessage&) = delete;

    /// The overlay and the panel, hidden, added to the container of the size; the panel's timelines report to the
    /// delegate, which hears the end of the hiding clip. A panel without that clip calls onHidden instead.
    void build(BaseElement* container, float width, float height, TimelineDelegate* delegate,
               std::function<void()> hidden);
    void show(const Rewards::Result& bonus);
    /// The panel's showing clip ended.
    void shown() { showing = true; }
    /// Hides at 5 s.
    void update(float delta);
    /// Hides when showing; whether it did.
    bool touched();

    bool isShowing() const { return showing; }
    FlashAnimation* getPanel() const { return panel; }
    RectangleElement* getOverlay() const { return overlay; }

private:
    void hide();

    bool showing = false;
    RectangleElement* overlay = nullptr;
    FlashAnimation* panel = nullptr;
    float elapsed = 0.0f;
    std::function<void()> onHidden;
};
