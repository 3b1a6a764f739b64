#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class GameScene;
class ZDictionary;

/// An animated hand that shows up at a point after a delay and shows a tap or
/// a swipe, over and over, until the player touches the screen; then it fades
/// and leaves at the end of its gesture. It never takes the touch.
class TutorialFinger : public BaseElement, public TimelineDelegate {
public:
    enum Kind : int32_t { TAP = 0, SWIPE = 1 };
    static constexpr float FADE_SECONDS = 0.4f;
    /// A swipe starts this far along its own direction.
    static constexpr float SWIPE_SHIFT = 90.0f;

    /// Count 1, not initialised.
    static TutorialFinger* alloc();
    /// "x" and "y" are doubled; "delay" in seconds, "angle" in degrees (a swipe's direction).
    TutorialFinger* initWith(GameScene* scene, ZDictionary* attributes, bool swipe);
    const char* className() const override { return "TutorialFinger"; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    void timelineFinished(Timeline* timeline) override;

    Kind getKind() const { return m_kind; }
    bool isStarted() const { return m_started != 0; }
    bool isDismissed() const { return m_dismissed; }
    bool isFading() const { return m_fading; }
    float getDelay() const { return m_delay; }
    BaseElement* getFader() const { return m_fader; }
    BaseElement* getAnimation() const { return m_animation; }

private:
    int32_t m_started = 0;
    Kind m_kind = TAP;
    GameScene* m_scene = nullptr;
    BaseElement* m_fader = nullptr;
    BaseElement* m_animation = nullptr;
    float m_delay = 0.0f;
    bool m_dismissed = false;
    bool m_fading = false;
};
