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
    /// "bone_length" when the design gives none or one not positive: 10 half
    /// pixels, a link of 0.1 m.
    static constexpr float DEFAULT_BONE_LENGTH = 10.0f;
    /// Relative speed of the ends (m/s, averaged over a second) above which the
    /// chain swings undamped.
    static constexpr float DAMPING_SPEED = 0.5f;

    /// The links of a rope: whole bones, then one shorter link for the rest.
    struct Links {
        int32_t count;
        /// length of the last link; a bone when the rope is a whole number of bones
        float last;
    };
    /// At least one link, whatever the lengths (metres).
    static Links links(float length, float bone);
    /// Linear damping of the chain's points at an average end speed (m/s).
    static float chainDamping(float averageSpeed);

    /// Null, with a log line, when an id is missing or unknown, or both ends are one body.
    static Rope* readRopeInstance(GameScene* scene, XMLNode* node);
    /// From the first body to the second; length and anchor shifts in pixels.
    static Rope* create(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                        const b2Vec2& shift2);

    Rope* initWith(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                   const b2Vec2& shift2);
    void dealloc() override;
    const char* className() const override { return "Rope"; }
    void update(float delta) override;
    void draw() override;
    bool jointWillBeDestroyed(b2Joint* joint) override;

    /// Cuts the first link the segment (pixels) crosses; true when one was cut.
    bool cutBySegment(const b2Vec2& a, const b2Vec2& b);
    bool isCut() const { return m_cut; }
    int32_t getLinkCount() const { return static_cast<int32_t>(m_joints.size()); }
    b2Body* getBody(int32_t i) const { return m_bodies[static_cast<size_t>(i)]; }
    b2Joint* getLink(int32_t i) const { return m_joints[static_cast<size_t>(i)]; }
    /// Pixel points of the pieces still joined to the head or the tail, one polyline each.
    std::vector<std::vector<b2Vec2>> getPiecePoints() const;
    /// The scene is deleting its world: hold nothing of it.
    void forgetWorld();

private:
    GameScene* m_scene = nullptr;
    b2World* m_world = nullptr;
    /// first end, points, second end; only the points are ours
    std::vector<b2Body*> m_bodies;
    b2Vec2 m_shift1{0.0f, 0.0f};
    b2Vec2 m_shift2{0.0f, 0.0f};
    /// the ends' relative speeds of the last second, newest last
    std::vector<float> m_speedSamples;
    /// link i joins bodies i and i + 1; null once cut or destroyed
    std::vector<b2Joint*> m_joints;
    bool m_cut = false;
};
