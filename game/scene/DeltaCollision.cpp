/*
 * Remembers recent contacts in a queue, so that a repeated report of the same pair near the same
 * point is turned down until the scene's clock passes the record's expiry.
 */
#include "game/scene/DeltaCollision.h"

#include "game/scene/GameScene.h"

DeltaCollision* DeltaCollision::create(GameScene* scene, float lifetime, float minimumDistance)
{
    auto* filter = new DeltaCollision();
    filter->initWith(scene, lifetime, minimumDistance);
    filter->autorelease();
    return filter;
}

DeltaCollision* DeltaCollision::initWith(GameScene* scene, float lifetime, float minimumDistance)
{
    BaseElement::init();
    m_scene = scene;
    m_lifetime = lifetime;
    m_minimumDistance = minimumDistance;
    return this;
}

bool DeltaCollision::registerCollision(const void* first, const void* second, const b2Vec2& point)
{
    // Expiry is not looked at here: a record counts until update() drops it. A rejected contact
    // does not extend the record's life.
    for (const Record& record : m_records) {
        if (record.first == first && record.second == second && b2Distance(record.point, point) < m_minimumDistance)
            return false;
    }
    m_records.push_back({first, second, point, m_scene->getTime() + m_lifetime});
    return true;
}

void DeltaCollision::update(float delta)
{
    BaseElement::update(delta);
    const float now = m_scene->getTime();
    // One lifetime serves all records, so the first unexpired one ends the search.
    while (!m_records.empty() && m_records.front().expiry < now)
        m_records.pop_front();
}
