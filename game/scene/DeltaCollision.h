#pragma once

#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <deque>

class GameScene;

/// Filters repeated contact reports: a pair of objects that touches again
/// near a live record, within its lifetime, is not new. A child of its owner,
/// so it is updated (and pruned) with it.
class DeltaCollision : public BaseElement {
public:
    static DeltaCollision* create(GameScene* scene, float lifetime, float minimumDistance);

    DeltaCollision* initWith(GameScene* scene, float lifetime, float minimumDistance);
    const char* className() const override { return "DeltaCollision"; }

    /// True when the contact is new and has been recorded; the pair is ordered
    /// and second may be null. The point is in pixels.
    bool registerCollision(const void* first, const void* second, const b2Vec2& point);
    void update(float delta) override;

    int32_t getRecordCount() const { return static_cast<int32_t>(m_records.size()); }

private:
    struct Record {
        const void* first = nullptr;
        const void* second = nullptr;
        b2Vec2 point{0.0f, 0.0f};
        float expiry = 0.0f;
    };

    GameScene* m_scene = nullptr;
    float m_lifetime = 0.0f;
    float m_minimumDistance = 0.0f;
    // in insertion order, which is also expiry order
    std::deque<Record> m_records;
};
