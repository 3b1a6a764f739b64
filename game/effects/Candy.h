#pragma once

#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

class ZString;

/// The candy the title character wants: a body of design "candy". Once eaten
/// it shrinks and fades toward the eater, then asks the scene to remove it; one
/// that leaves play is lost, and tells the character. A helicopter may carry
/// it by the point 0.2 m above its centre.
class Candy : public SingleBodyObject, public HelicopterDelegate, public ContactPreSolveDelegate {
public:
    /// Seconds of the shrink toward the eater.
    static constexpr float EATEN_TIME = 0.25f;
    /// Pixels beyond the visible screen (plus the usual 150) where a candy is lost.
    static constexpr int32_t LOST_MARGIN = 40;
    static constexpr int32_t SKIN_COUNT = 9;

    /// The skin's index for the missions: "candyskin1" to "candyskin5" are 0
    /// to 4, "candyskinred" 5, "candyskin7" to "candyskin9" 6 to 8; any other 0.
    static int32_t skinIndex(const ZString* skin);

    /// At a design position in pixels.
    static Candy* create(GameScene* scene, float x, float y);

    using SingleBodyObject::initWith;
    Candy* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Candy"; }
    void dealloc() override;
    ZDictionary* getDesign() override;
    /// The candy listens to contacts but leaves every pair to the element it touches.
    bool preSolve(SingleBodyObject*, SingleBodyObject*, b2Contact*) override { return false; }
    bool usesRopeDamping() override { return true; }
    void update(float delta) override;
    void draw() override;

    /// Starts the shrink toward the eater. Only flags change, so that it may
    /// run inside a world step; the next update takes the body out of play and
    /// tells the scene.
    void eat(BaseElement* eater);
    bool isEaten() const { return m_eater != nullptr; }
    bool isLost() const { return m_lost; }
    /// Counts the magnets that pull this candy; the first one on starts the hum, the last one off stops it.
    void setMagnetActive(bool on);
    int32_t getActiveMagnets() const { return m_activeMagnets; }
    /// The design's own linear damping, which a magnet's thick air replaces while it pulls.
    float getOwnLinearDamping();

    /// The skin's pictures of the candies atlas; "candyskin1" until the economy
    /// chooses another. Without the atlas the candy is drawn flat.
    void setSkin(const ZString* skin);
    int32_t getSkin() const { return m_skin; }
    /// The atlas quad of the skin's layer: 0 bottom, 1 main, 2 top; −1 for none.
    int32_t getSkinQuad(int32_t layer) const;

    /// Set by the loader for the level's own candy.
    bool isLevelCandy = false;
    /// Seconds of the current stretch of free flight: held by nothing, touching nothing solid, out of the water.
    float getFreeFlight() const { return m_freeFlight; }

private:
    /// False when the atlas lacks the skin's main picture.
    bool drawSkin(float radius);
    /// More than 10 s of free flight in one stretch is a levitation.
    void countFreeFlight(float delta);

    int32_t m_skin = 0;
    BaseElement* m_eater = nullptr;
    float m_eatenTime = 0.0f;
    bool m_eatenReported = false;
    /// 1 whole, 0 gone into the eater
    float m_shrink = 1.0f;
    bool m_lost = false;
    int32_t m_activeMagnets = 0;
    float m_freeFlight = 0.0f;
};
