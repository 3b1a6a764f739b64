#pragma once

#include "game/scene/GameScene.h"

#include <box2d/box2d.h>

class Aerostat;
class IntroGubbo;
class ParallaxElementMover;
class Rope;
class TutorialFinger;

/// Told when the intro has ended.
class IntroSceneDelegate {
public:
    virtual ~IntroSceneDelegate() = default;
    virtual void introFinished() = 0;
};

/// The playable part of the intro: the title character hangs on a rope under
/// a balloon over a scrolling sky and forest; the logo drops in with a line
/// of text, a hand shows a swipe after 5 s, and when the player cuts the rope
/// the character falls out of the screen and the intro ends. It has its own
/// small world without fixtures and uses the scene only for its ropes and traces.
class IntroScene : public GameScene {
public:
    static constexpr float STEP = 0.0167f;
    static constexpr float FINGER_DELAY = 5.0f;
    static constexpr float LOGO_DROP_AT = 2.5f;
    static constexpr float TEXT_POP_AT = 3.5f;

    /// Initialised and autoreleased.
    static IntroScene* create();

    IntroScene* init() override;
    void dealloc() override;
    const char* className() const override { return "IntroScene"; }
    void update(float delta) override;
    void draw() override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    b2World* getIntroWorld() const { return m_world; }
    /// Fire-and-forget effects; linked, the pool removes the element when it finishes.
    void addIntroAnimation(BaseElement* element, bool linkDelegate);
    /// Tells the delegate, when there is one.
    void finish();

    Aerostat* getAerostat() const { return m_aerostat; }
    IntroGubbo* getCharacter() const { return m_character; }
    Rope* getRope() const { return m_rope; }
    TutorialFinger* getFinger() const { return m_finger; }
    BaseElement* getLogo() const { return m_logo; }
    BaseElement* getLogoText() const { return m_logoText; }
    /// The height by which the visible screen reaches above and below the design area.
    static float verticalMargin();

    IntroSceneDelegate* introDelegate = nullptr;

private:
    void initIntro();
    void addBackground();
    void addLogo();
    /// Hides the line under the logo when the rope was cut before it popped up.
    void dropHintAfterCut();

    b2Vec2 m_touchPoints[FINGER_COUNT] = {};
    ParallaxElementMover* m_parallax = nullptr;
    FingerTraceSystem* m_traces = nullptr;
    AnimationsPool* m_animations = nullptr;
    b2World* m_world = nullptr;
    Aerostat* m_aerostat = nullptr;
    Rope* m_rope = nullptr;
    IntroGubbo* m_character = nullptr;
    TutorialFinger* m_finger = nullptr;
    BaseElement* m_logo = nullptr;
    BaseElement* m_logoText = nullptr;
};
