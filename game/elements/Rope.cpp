#include "game/elements/Rope.h"

#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/GLDrawing.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace {

const float kStripWidth = 6.0f;
const RGBAColor kRopeColor = {0.55f, 0.36f, 0.18f, 1.0f};

b2Vec2 pixels(const b2Body* body)
{
    return kPixelsPerMetre * body->GetPosition();
}

float cross(const b2Vec2& a, const b2Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

bool segmentsCross(const b2Vec2& p, const b2Vec2& p2, const b2Vec2& q, const b2Vec2& q2)
{
    const b2Vec2 r = p2 - p;
    const b2Vec2 s = q2 - q;
    const float d = cross(r, s);
    if (std::fabs(d) < 1e-6f)
        return false;
    const float t = cross(q - p, s) / d;
    const float u = cross(q - p, r) / d;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

b2Body* bodyOfId(GameScene* scene, ZString* id)
{
    auto* owner = dynamic_cast<SingleBodyObject*>(scene->findObjectById(id));
    return owner ? owner->body : nullptr;
}

} // namespace

int32_t Rope::linkCount(float length, float bone)
{
    if (!(bone > 0.0f))
        bone = DEFAULT_BONE_LENGTH;
    if (!(length > 0.0f))
        return 1;
    return std::max(1, static_cast<int32_t>(std::ceil(length / bone - 1e-4f)));
}

Rope* Rope::readRopeInstance(GameScene* scene, XMLNode* node)
{
    ZString* headId = node->getAttribute(ZString::createWithCString("body2_id"), nullptr);
    ZString* tailId = node->getAttribute(ZString::createWithCString("body1_id"), nullptr);
    b2Body* head = headId ? bodyOfId(scene, headId) : nullptr;
    b2Body* tail = tailId ? bodyOfId(scene, tailId) : nullptr;
    if (!head || !tail) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance without two known body ids is skipped");
        return nullptr;
    }
    if (head == tail) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance with both ends on one body is skipped");
        return nullptr;
    }
    // level units are half pixels
    const float length = 2.0f * static_cast<float>(node->getIntAttribute(ZString::createWithCString("length"), 0));
    return create(scene, head, tail, length);
}

Rope* Rope::create(GameScene* scene, b2Body* head, b2Body* tail, float length)
{
    auto* rope = new Rope();
    rope->initWith(scene, head, tail, length);
    rope->autorelease();
    return rope;
}

Rope* Rope::initWith(GameScene* scene, b2Body* head, b2Body* tail, float length)
{
    BaseElement::init();
    m_scene = scene;
    m_world = scene->getWorld();
    DestructionListener::instance()->addDelegate(this);
    ZDictionary* design = scene->getDesign("rope_design");
    const int32_t links = linkCount(length, descriptionFloat(design, "bone_length", DEFAULT_BONE_LENGTH));
    const float linkLength = std::max(length, 1.0f) / static_cast<float>(links) / kPixelsPerMetre;
    const float hertz = descriptionFloat(design, "stretch_hertz", 0.0f);
    ZDictionary* point = scene->getDesign("ropeMaterialPoint");
    const b2Vec2 from = head->GetPosition();
    const b2Vec2 to = tail->GetPosition();
    m_bodies.push_back(head);
    for (int32_t i = 1; i < links; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(links);
        const b2Vec2 at = from + t * (to - from);
        b2Body* body = point ? createBodyAt(m_world, point, at.x, at.y) : nullptr;
        if (!body) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = at;
            body = m_world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.01f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.filter.maskBits = 0;
            body->CreateFixture(&fixture);
        }
        m_bodies.push_back(body);
    }
    m_bodies.push_back(tail);
    for (size_t i = 0; i + 1 < m_bodies.size(); ++i) {
        b2DistanceJointDef def;
        def.bodyA = m_bodies[i];
        def.bodyB = m_bodies[i + 1];
        def.length = linkLength;
        def.maxLength = linkLength;
        // a rope limits the stretch only; Box2D raises the minimum to its slop
        def.minLength = 0.0f;
        if (hertz > 0.0f)
            b2LinearStiffness(def.stiffness, def.damping, hertz, 0.3f, def.bodyA, def.bodyB);
        m_joints.push_back(m_world->CreateJoint(&def));
    }
    return this;
}

void Rope::dealloc()
{
    DestructionListener::instance()->removeDelegate(this);
    if (m_world) {
        for (b2Joint* joint : m_joints) {
            if (joint)
                destroyJointChecked(m_world, joint);
        }
        for (size_t i = 1; i + 1 < m_bodies.size(); ++i)
            destroyBodyChecked(m_world, m_bodies[i]);
    }
    forgetWorld();
    BaseElement::dealloc();
}

void Rope::forgetWorld()
{
    m_world = nullptr;
    m_bodies.clear();
    m_joints.clear();
}

bool Rope::jointWillBeDestroyed(b2Joint* joint)
{
    for (b2Joint*& link : m_joints) {
        if (link == joint) {
            link = nullptr;
            return true;
        }
    }
    return false;
}

bool Rope::cutBySegment(const b2Vec2& a, const b2Vec2& b)
{
    for (size_t i = 0; i < m_joints.size(); ++i) {
        if (!m_joints[i] || !segmentsCross(a, b, pixels(m_bodies[i]), pixels(m_bodies[i + 1])))
            continue;
        destroyJointChecked(m_world, m_joints[i]);
        m_joints[i] = nullptr;
        m_cut = true;
        return true;
    }
    return false;
}

std::vector<std::vector<b2Vec2>> Rope::getPiecePoints() const
{
    // only pieces still hanging from an end are shown: a run of points joined to
    // neither end is what is left after the candy went
    std::vector<std::vector<b2Vec2>> pieces;
    const size_t links = m_joints.size();
    size_t i = 0;
    while (i < links) {
        if (!m_joints[i]) {
            ++i;
            continue;
        }
        const size_t first = i;
        while (i < links && m_joints[i])
            ++i;
        if (first != 0 && i != links)
            continue;
        std::vector<b2Vec2> piece;
        for (size_t b = first; b <= i; ++b)
            piece.push_back(pixels(m_bodies[b]));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void Rope::draw()
{
    preDraw();
    for (const std::vector<b2Vec2>& piece : getPiecePoints()) {
        // one flat strip through the piece's points, kStripWidth across
        std::vector<float> strip;
        for (size_t i = 0; i < piece.size(); ++i) {
            const b2Vec2 along = piece[std::min(i + 1, piece.size() - 1)] - piece[i > 0 ? i - 1 : 0];
            b2Vec2 side(-along.y, along.x);
            side.Normalize();
            side *= kStripWidth * 0.5f;
            const b2Vec2 p(drawX + piece[i].x, drawY + piece[i].y);
            strip.insert(strip.end(), {p.x + side.x, p.y + side.y, p.x - side.x, p.y - side.y});
        }
        std::vector<float> colors;
        for (size_t i = 0; i < strip.size() / 2; ++i)
            colors.insert(colors.end(), {kRopeColor.r, kRopeColor.g, kRopeColor.b, kRopeColor.a});
        drawColoredVertices(strip.data(), colors.data(), static_cast<int32_t>(strip.size() / 2), GL_TRIANGLE_STRIP);
    }
    postDraw();
}
