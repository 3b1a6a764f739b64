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

#include <cfloat>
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

} // namespace

Rope::Links Rope::links(float length, float bone)
{
    if (!(length > 0.0f) || !(bone > 0.0f))
        return {1, bone > 0.0f ? bone : DEFAULT_BONE_LENGTH * 2.0f / kPixelsPerMetre};
    const int32_t whole = static_cast<int32_t>(length / bone);
    const float rest = length - bone * static_cast<float>(whole);
    if (std::fabs(rest) < FLT_EPSILON)
        return {std::max(whole, 1), bone};
    return {whole + 1, rest};
}

float Rope::chainDamping(float averageSpeed)
{
    return averageSpeed > DAMPING_SPEED ? 0.0f : 5.0f * std::exp(-3.0f * averageSpeed);
}

Rope* Rope::readRopeInstance(GameScene* scene, XMLNode* node)
{
    ZString* firstId = node->getAttribute(ZString::createWithCString("body1_id"), nullptr);
    ZString* secondId = node->getAttribute(ZString::createWithCString("body2_id"), nullptr);
    auto* first = firstId ? dynamic_cast<SingleBodyObject*>(scene->findObjectById(firstId)) : nullptr;
    auto* second = secondId ? dynamic_cast<SingleBodyObject*>(scene->findObjectById(secondId)) : nullptr;
    if (!first || !second || !first->body || !second->body) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance without two known body ids is skipped");
        return nullptr;
    }
    // Box2D refuses a joint from a body to itself
    if (first->body == second->body) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance with both ends on one body is skipped");
        return nullptr;
    }
    auto number = [node](const char* name) {
        return static_cast<float>(node->getIntAttribute(ZString::createWithCString(name), 0));
    };
    Rope* rope = create(scene, first->body, second->body, 4.0f * number("length"),
                        2.0f * b2Vec2(number("x_shift_1"), number("y_shift_1")),
                        2.0f * b2Vec2(number("x_shift_2"), number("y_shift_2")));
    first->attachRope(rope);
    second->attachRope(rope);
    return rope;
}

Rope* Rope::create(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                   const b2Vec2& shift2)
{
    auto* rope = new Rope();
    rope->initWith(scene, first, second, length, shift1, shift2);
    rope->autorelease();
    return rope;
}

Rope* Rope::initWith(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                     const b2Vec2& shift2)
{
    BaseElement::init();
    m_scene = scene;
    m_world = scene->getWorld();
    m_shift1 = shift1;
    m_shift2 = shift2;
    DestructionListener::instance()->addDelegate(this);
    ZDictionary* design = scene->getDesign("rope_design");
    float bone = descriptionFloat(design, "bone_length", DEFAULT_BONE_LENGTH);
    if (!(bone > 0.0f))
        bone = DEFAULT_BONE_LENGTH;
    const float boneLength = bone * 2.0f / kPixelsPerMetre;
    const Links chain = links(length / kPixelsPerMetre, boneLength);
    ZDictionary* point = scene->getDesign("ropeMaterialPoint_menu");
    // the points share the line from the first end; the last starts on the second
    const int32_t pointCount = chain.count - 1;
    const b2Vec2 from = first->GetPosition();
    const b2Vec2 step = pointCount > 0 ? (1.0f / static_cast<float>(pointCount)) * (second->GetPosition() - from)
                                       : b2Vec2_zero;
    m_bodies.push_back(first);
    for (int32_t k = 1; k <= pointCount; ++k) {
        const b2Vec2 at = from + static_cast<float>(k) * step;
        b2Body* body = point ? createBodyAt(m_world, point, at.x, at.y) : nullptr;
        if (!body) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = at;
            body = m_world->CreateBody(&def);
        }
        m_bodies.push_back(body);
    }
    m_bodies.push_back(second);
    for (size_t i = 0; i + 1 < m_bodies.size(); ++i) {
        const bool last = i + 2 == m_bodies.size();
        b2DistanceJointDef def;
        def.bodyA = m_bodies[i];
        def.bodyB = m_bodies[i + 1];
        if (i == 0)
            def.localAnchorA = (1.0f / kPixelsPerMetre) * shift1;
        if (last)
            def.localAnchorB = (1.0f / kPixelsPerMetre) * shift2;
        // a rope link limits the stretch only; Box2D raises the minimum to its slop
        def.maxLength = last ? chain.last : boneLength;
        def.length = def.maxLength;
        def.minLength = 0.0f;
        def.stiffness = 0.0f;
        def.collideConnected = chain.count == 1;
        m_joints.push_back(m_world->CreateJoint(&def));
    }
    return this;
}

void Rope::update(float delta)
{
    BaseElement::update(delta);
    // an end link that went with its body (a popped balloon) leaves no end to read
    if (m_cut || m_bodies.size() < 2 || !m_joints.front() || !m_joints.back())
        return;
    b2Body* first = m_bodies.front();
    b2Body* second = m_bodies.back();
    m_speedSamples.push_back((first->GetLinearVelocity() - second->GetLinearVelocity()).Length());
    if (m_speedSamples.size() > 60)
        m_speedSamples.erase(m_speedSamples.begin());
    float sum = 0.0f;
    for (float v : m_speedSamples)
        sum += v;
    const float damping = chainDamping(sum / static_cast<float>(m_speedSamples.size()));
    for (size_t i = 1; i + 1 < m_bodies.size(); ++i)
        m_bodies[i]->SetLinearDamping(damping);
    // a slack rope leaves its ends undamped
    for (b2Body* end : {first, second}) {
        SingleBodyObject* owner = getBodyOwner(end);
        if (owner && owner->usesRopeDamping())
            end->SetLinearDamping(0.0f);
    }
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
        // an end whose link is gone may have gone with its body
        SingleBodyObject* ends[2] = {m_joints.front() ? getBodyOwner(m_bodies.front()) : nullptr,
                                     m_joints.back() ? getBodyOwner(m_bodies.back()) : nullptr};
        destroyJointChecked(m_world, m_joints[i]);
        m_joints[i] = nullptr;
        m_cut = true;
        // an end that goes with its piece (a balloon pops) takes that piece out of the drawing
        for (SingleBodyObject* owner : ends) {
            if (owner)
                owner->detachRope(this);
        }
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
