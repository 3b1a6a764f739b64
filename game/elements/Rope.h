#pragma once

#include "game/scene/DestructionListener.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <vector>

class GameScene;
class XMLNode;

/// A chain of small point bodies between two bodies, each link a distance
/// joint that only limits the stretch. A swipe across a link cuts it; both
/// pieces stay drawn while their links hold.
class Rope : public BaseElement, public DestructionDelegate {
public:
    /// Used when the design gives no positive "bone_length" (pixels).
    static constexpr float DEFAULT_BONE_LENGTH = 20.0f;

    /// Null, with a log line, when an id is missing or unknown, or both ends are one body.
    static Rope* readRopeInstance(GameScene* scene, XMLNode* node);
    /// From head to tail; length in pixels.
    static Rope* create(GameScene* scene, b2Body* head, b2Body* tail, float length);
    /// Links of a rope: at least one, none longer than the bone.
    static int32_t linkCount(float length, float bone);

    Rope* initWith(GameScene* scene, b2Body* head, b2Body* tail, float length);
    void dealloc() override;
    const char* className() const override { return "Rope"; }
    void draw() override;
    bool jointWillBeDestroyed(b2Joint* joint) override;

    /// Cuts the first link the segment (pixels) crosses; true when one was cut.
    bool cutBySegment(const b2Vec2& a, const b2Vec2& b);
    bool isCut() const { return m_cut; }
    int32_t getLinkCount() const { return static_cast<int32_t>(m_joints.size()); }
    b2Joint* getLink(int32_t i) const { return m_joints[static_cast<size_t>(i)]; }
    /// Pixel points of the pieces still joined to the head or the tail, one polyline each.
    std::vector<std::vector<b2Vec2>> getPiecePoints() const;
    /// The scene is deleting its world: hold nothing of it.
    void forgetWorld();

private:
    GameScene* m_scene = nullptr;
    b2World* m_world = nullptr;
    /// head, points, tail; only the points are ours
    std::vector<b2Body*> m_bodies;
    /// link i joins bodies i and i + 1; null once cut or destroyed
    std::vector<b2Joint*> m_joints;
    bool m_cut = false;
};
