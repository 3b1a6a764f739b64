#pragma once

#include "game/scene/ContactListener.h"
#include "nxkit/ui/BaseElement.h"

#include <map>
#include <vector>

class AverageSpeedCalculator;
class DeltaCollision;
class GameScene;

/// The level's incidental sounds: a knock when shapes, candies and the title
/// character strike each other, louder the faster they meet, and a swoosh when
/// a resting candy suddenly flies off. One per level, invisible.
class UniversalSoundGenerator : public BaseElement, public ContactPreSolveDelegate {
public:
    enum Knock : int32_t { KNOCK_WOOD = 0, KNOCK_LAND = 1, KNOCK_UNIVERSAL = 2, KNOCK_NONE = -1 };

    static UniversalSoundGenerator* create(GameScene* scene);

    UniversalSoundGenerator* initWith(GameScene* scene);
    void dealloc() override;
    const char* className() const override { return "UniversalSoundGenerator"; }
    void update(float delta) override;

    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;

    /// 0.013 r + 0.019 r² for a relative speed r in m/s.
    static float knockVolume(float relativeSpeed);
    /// The knock of a pair whose first has the lower type code, none when silent or not knocking.
    static Knock knockKind(const SingleBodyObject* first, const SingleBodyObject* second, float volume);

    /// Sounds asked for so far, for the level runner and tests.
    int32_t getKnockCount() const { return m_knocks; }
    int32_t getSwooshCount() const { return m_swooshes; }

private:
    DeltaCollision* m_impactFilter = nullptr;
    GameScene* m_scene = nullptr;
    std::map<b2Body*, AverageSpeedCalculator*> m_candySpeeds;
    // the tracked candies not found in the world this frame
    std::vector<b2Body*> m_gone;
    int32_t m_knocks = 0;
    int32_t m_swooshes = 0;
};
