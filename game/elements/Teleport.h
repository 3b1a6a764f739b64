#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

class FlashAnimation;
class GameScene;

/// The teleport power-up's portal, without a body: it opens around the title
/// character when armed, closes around it when the player taps a destination
/// and opens again there. The scene draws it in two passes, the back part
/// behind the character and the front part over it.
class Teleport : public BaseElement, public TimelineDelegate {
public:
    enum State : int32_t { HIDDEN = 0, ARMED = 1, TRAVELLING = 2, CANCELLING = 3 };

    static Teleport* create(GameScene* scene);

    Teleport* initWith(GameScene* scene);
    const char* className() const override { return "Teleport"; }
    void dealloc() override;
    /// Drawn only through the two passes.
    void draw() override {}
    /// The portal at the character follows it while armed or travelling.
    void update(float delta) override;
    void timelineFinished(Timeline* timeline) override;

    /// Opens the portal at the character; while busy, once the current travel ends. (Not
    /// `show`: the element tree calls that on every element it shows.)
    void showPortal();
    /// Starts the travel to a point in scene pixels; false unless armed.
    bool teleportTo(float x, float y);
    /// Closes the portal without travelling.
    void cancel();
    void drawBack();
    void drawFront();

    int32_t getState() const { return m_state; }
    bool isShowPending() const { return m_showPending; }

    /// Clips of the portal's element file.
    enum Clip : int32_t {
        CLIP_OPEN = 0,
        CLIP_OPEN_IDLE = 1,
        CLIP_CLOSE = 2,
        CLIP_CLOSE_FRONT = 3,
        CLIP_TARGET_OPEN = 5,
        CLIP_TARGET_OPEN_FRONT = 6,
        CLIP_GLOW_OPEN = 8,
        CLIP_GLOW_CLOSE = 9,
    };

private:
    void closeSource();
    void playClip(FlashAnimation* part, int32_t clip);
    /// What follows the end of a part's clip, by the part, the clip and the state.
    void clipFinished(FlashAnimation* part, int32_t clip);
    void setPassVisibility(bool front);

    int32_t m_state = HIDDEN;
    GameScene* m_scene = nullptr;
    bool m_showPending = false;
    float m_destinationX = 0.0f;
    float m_destinationY = 0.0f;
    FlashAnimation* m_sourceBack = nullptr;
    FlashAnimation* m_sourceFront = nullptr;
    FlashAnimation* m_sourceGlow = nullptr;
    FlashAnimation* m_targetBack = nullptr;
    FlashAnimation* m_targetFront = nullptr;
};
