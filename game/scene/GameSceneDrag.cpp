/*
 * Lets a developer pull a dynamic body around through a single Box2D mouse joint. Starting creates
 * the joint, moving shifts its target and ending destroys it; the joint pointer itself tells
 * whether a drag is running.
 */
#include "game/scene/GameScene.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/LevelNeighbours.h"

namespace {

constexpr float kDragMaxForce = 50000.0f;
constexpr float kDragFrequencyHz = 5.0f;
constexpr float kDragDampingRatio = 0.7f;

// Snails and helicopters steer their own bodies; a drag would fight them.
bool isDraggable(const b2Fixture* fixture)
{
    if (!fixture || fixture->IsSensor() || fixture->GetBody()->GetType() != b2_dynamicBody)
        return false;
    const SingleBodyObject* owner = getBodyOwner(fixture->GetBody());
    // A body without an owner may be dragged too.
    return !owner || (owner->type != SingleBodyObject::TYPE_SNAIL && owner->type != SingleBodyObject::TYPE_HELICOPTER);
}

} // namespace

void GameScene::startDrag(float x, float y)
{
    // A running drag refuses a second start, which would overwrite the only pointer to the first
    // joint.
    if (m_dragJoint || !m_world || !m_groundBody || !LevelNeighbours::isDebugEnabled() ||
        !LevelNeighbours::getBooleanPreference("DRAG_EVERYTHING_ON"))
        return;
    b2Fixture* fixture = queryFixtureAtScreenPoint(m_world, x, y);
    if (!isDraggable(fixture))
        return;
    b2MouseJointDef def;
    def.bodyA = m_groundBody;
    def.bodyB = fixture->GetBody();
    // Box2D anchors the body at this initial target, so it hangs from the touched point, not its
    // centre.
    def.target = toWorldVector(x, y);
    def.maxForce = kDragMaxForce;
    setMouseJointSpring(def, kDragFrequencyHz, kDragDampingRatio);
    m_dragJoint = static_cast<b2MouseJoint*>(m_world->CreateJoint(&def));
}

bool GameScene::moveDrag(float x, float y)
{
    if (!m_dragJoint)
        return false;
    m_dragJoint->SetTarget(toWorldVector(x, y));
    return true;
}

void GameScene::endDrag()
{
    if (!m_dragJoint)
        return;
    destroyJointChecked(m_world, m_dragJoint);
    m_dragJoint = nullptr;
}
