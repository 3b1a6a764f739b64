#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

/// A piece of the fruit challenge: a still sensor the candy or the title
/// character collects by touching it. A bomb knocks it loose so that it falls.
class Fruit : public SingleBodyObject,
              public ContactPreSolveDelegate,
              public ParticleSystemDelegate,
              public TimelineDelegate {
public:
    static constexpr int32_t KIND_COUNT = 4;
    /// The coin fruit of the coin-fruit event.
    static constexpr int32_t COIN_KIND = 3;
    /// Mission events of a fruit taken by the character and of a fallen one.
    static constexpr int32_t EVENT_COLLECTED_BY_CHARACTER = 34;
    static constexpr int32_t EVENT_COLLECTED_FALLEN = 35;

    /// Null when the point (pixels) lies inside a fixture already there.
    static Fruit* create(GameScene* scene, int32_t kind, int64_t fruitId, float x, float y);

    using SingleBodyObject::initWith;
    Fruit* initWith(GameScene* scene, int32_t kind, int64_t fruitId, float x, float y);
    void dealloc() override;
    const char* className() const override { return "Fruit"; }
    void update(float delta) override;
    void knockLoose() override;
    bool isRecordable() override { return false; }
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void particleSystemFinished(ParticlesSystem* system) override;
    void timelineFinished(Timeline* timeline) override;
    /// The replay's record of a collection.
    void collectFromReplay() { collect(); }

    bool isCollected() const { return m_collected; }
    int32_t getKind() const { return m_kind; }
    /// The grid cell: column in the low 32 bits, row in the high 32 bits.
    int64_t getFruitId() const { return m_fruitId; }

private:
    /// False when the fruit was already collected.
    bool collect();
    /// The burst once the collect animation is over.
    void burst();

    int32_t m_kind = 0;
    int64_t m_fruitId = 0;
    bool m_collected = false;
};
