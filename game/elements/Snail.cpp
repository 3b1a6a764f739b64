/*
 * Drives a snail's body around the spline of a polygon's outline, with the place on it kept as a
 * fraction from 0 to 1. Until attachToPolygon has succeeded there is no path, and both taps and
 * crawling are ignored. A tap switches between start and stop; while moving, update sets the
 * body's velocities instead of its place, so that the physics step moves it and contacts can carry
 * a load. Finished clips lead on to the next one in timelineFinished. Crawled metres add up and
 * are posted when the snail stops or is deallocated.
 */
#include "game/elements/Snail.h"

#include "game/elements/GeneralPolygon.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "game/widgets/SmoothCyclePath.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {


// Brings a path fraction back onto the closed outline: 1.02 becomes about 0.02 and -0.25 becomes
// 0.75, while exactly 1 stays 1.
float wrapUnit(float t)
{
    while (t < 0.0f)
        t += 1.0f;
    while (t > 1.0f)
        t -= 1.0f;
    return t;
}

} // namespace

Snail* Snail::create(GameScene* scene, ZDictionary* attributes)
{
    auto* snail = new Snail();
    snail->initWith(scene, attributes);
    snail->autorelease();
    return snail;
}

ZDictionary* Snail::getDesign()
{
    return scene ? scene->getDesign("snail") : nullptr;
}

// "3,4,5,6,7" has five pieces, so count is 4 and the result is "-3,4,-5,6,". Points after the
// fourth are dropped, and a null outline gives an empty string.
ZString* Snail::mirroredOutline(const ZString* outline)
{
    ZArray<ZString>* pieces = outline ? outline->componentsSeparatedByString(ZString::createWithCString(",")) : nullptr;
    // at most four points, and only whole pairs: a short outline must not be read past its end
    const int32_t count = pieces ? std::min(8, pieces->count() - pieces->count() % 2) : 0;
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        const float value = pieces->objectAtIndex(i)->floatValue();
        std::ostringstream piece;
        piece << (i % 2 == 0 ? -value : value) << ",";
        text += piece.str();
    }
    return ZString::createWithStdString(text);
}

Snail* Snail::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    ZDictionary* description = designWith(attributes);
    m_speed = descriptionFloat(description, "speed", 0.0f);
    // Must precede the creation of the body, which takes its shape from this description.
    if (m_speed < 0.0f)
        description->setObjectForKey(mirroredOutline(descriptionString(description, "polygon")),
                                     ZString::createWithCString("polygon"));
    setBody(createBodyFromAttributes(world, description));
    zReleaseAndSet(m_attachTo, descriptionString(description, "attachTo"));
    // The snail keeps its own reference, given back in dealloc, so the string does not depend on
    // the description staying alive.
    if (m_attachTo)
        m_attachTo->retain();
    type = TYPE_SNAIL;
    m_moving = descriptionBool(description, "activeOnStart", false);
    m_pathPosition = b2Clamp(descriptionFloat(description, "percent", 0.0f) / 100.0f, 0.0f, 1.0f);
    m_clips.load(this, FL_SNAIL, {CLIP_CRAWL}, {}, this);
    if (BaseElement* animation = m_clips.getAnimation()) {
        // the picture faces the crawling direction, its shell over the body
        animation->setScale(m_speed < 0.0f ? 1.0f : -1.0f, 1.0f);
        animation->translateY = -SHELL_HEIGHT;
    }
    m_clips.show();
    // a snail that crawls from the start still shows its shell until its first tap cycle
    m_clips.play(CLIP_SHELL);
    return this;
}

int32_t Snail::s_idleCountdown = -1;

void Snail::timelineFinished(Timeline* timeline)
{
    if (s_idleCountdown == -1)
        s_idleCountdown = 5 + static_cast<int32_t>(GameRandom::below(6));
    switch (m_clips.clipOf(timeline)) {
    case CLIP_SHELL: {
        // A count of 5 replays the shell after the endings at 5, 4, 3 and 2, then plays the
        // variant at 1. Resetting to -1 makes the next finished clip of any snail draw a new
        // count.
        const int32_t n = s_idleCountdown;
        s_idleCountdown = n - 1;
        if (n > 1) {
            m_clips.play(CLIP_SHELL);
        } else {
            m_clips.play(CLIP_SHELL_VARIANT);
            s_idleCountdown = -1;
        }
        break;
    }
    case CLIP_SHELL_VARIANT:
    case CLIP_HIDE:
        m_clips.play(CLIP_SHELL);
        break;
    case CLIP_COME_OUT:
        m_clips.play(CLIP_CRAWL);
        break;
    default:
        break;
    }
}

void Snail::dealloc()
{
    flushDistance();
    zReleaseAndSet(m_attachTo, static_cast<ZString*>(nullptr));
    if (m_path)
        m_path->release();
    m_path = nullptr;
    SingleBodyObject::dealloc();
}

void Snail::attachToPolygon(GeneralPolygon* polygon)
{
    if (!polygon || !polygon->isStatic() || !polygon->body || !body)
        return;
    auto* path = new SmoothCyclePath();
    // The old path is replaced only after the new one has loaded, so a failure leaves the snail as
    // it was.
    if (!path->initWithDictionary(polygon->getAttributes())) {
        path->release();
        return;
    }
    if (m_path)
        m_path->release();
    m_path = path;
    const AkimaSpline& s = m_path->getSpline();
    const Vector at = s.getPoint(m_pathPosition);
    // The spline's points are pixels relative to the polygon's body, whose position is in metres,
    // hence the scaling.
    setTransformChecked(body, polygon->body->GetPosition() + (1.0f / kPixelsPerMetre) * b2Vec2(at.x, at.y),
                        s.getAngle(m_pathPosition));
    // onTouchDown measures from x and y, which would otherwise stay at the old place until the
    // next update.
    copyBodyPlacement();
}

bool Snail::onTouchDown(const NX::Touch& touch)
{
    if (!m_path || !body)
        return false;
    const float a = body->GetAngle();
    // The shell turns with the body: at angle 0 it lies at (x, y - 57), at a quarter turn at (x +
    // 57, y).
    const b2Vec2 shell = b2Vec2(x, y) + SHELL_HEIGHT * b2Vec2(std::sin(a), -std::cos(a));
    if (b2Distance(shell, b2Vec2(touch.x, touch.y)) >= TOUCH_REACH)
        return false;
    if (m_moving)
        stop();
    else
        start();
    return true;
}

void Snail::start()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_CHARACTER_SNAIL_START);
    if (body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
    }
    m_moving = true;
    m_clips.play(CLIP_COME_OUT);
}

void Snail::stop()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_CHARACTER_SNAIL_END);
    if (body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
    }
    // Turning by velocity can leave the angle slightly off the outline, so it is set exactly here.
    // m_path exists because onTouchDown, the only caller, has checked it.
    setTransformChecked(body, body->GetPosition(), m_path->getSpline().getAngle(m_pathPosition));
    m_moving = false;
    m_clips.play(CLIP_HIDE);
    flushDistance();
}

void Snail::flushDistance()
{
    // 3.7 metres post 3 and keep 0.7 for later; a distance of exactly 1 still waits.
    if (m_distance <= 1.0f)
        return;
    const float whole = std::floor(m_distance);
    NX3::getEventBus()->post(Events::Game::SnailCrawled{static_cast<int32_t>(whole)});
    m_distance -= whole;
}

void Snail::update(float delta)
{
    // The turn is divided by delta below, so a frame of almost no time would give a huge angular
    // velocity.
    if (delta < 0.001f)
        return;
    SingleBodyObject::update(delta);
    if (!m_moving || !m_path || !body)
        return;
    const AkimaSpline& s = m_path->getSpline();
    const float length = s.getLength();
    const float k = m_speed * SPEED_SCALE;
    const Vector origin = m_path->getPosition();
    const Vector point = s.getPoint(m_pathPosition);
    const b2Vec2 target(origin.x + point.x, origin.y + point.y);
    const b2Vec2 current = kPixelsPerMetre * body->GetPosition();
    const float step = k * delta;
    const float next = wrapUnit(m_pathPosition + step);
    // The shorter way round: from 3.0 to -3.0 radians the difference of -6.0 becomes about 0.28,
    // not almost a full turn backwards.
    float turn = s.getAngle(next) - s.getAngle(m_pathPosition);
    while (turn > b2_pi)
        turn -= 2.0f * b2_pi;
    while (turn <= -b2_pi)
        turn += 2.0f * b2_pi;
    if (body->GetType() != b2_staticBody) {
        const Vector tangent = s.getTangent(m_pathPosition);
        // length * k is the crawling speed in pixels per second: 1000 pixels at k = 0.06 give 60.
        // Adding the gap to the target pulls the body back to the outline, 5 pixels of drift
        // adding 5 pixels per second, so errors do not build up.
        body->SetLinearVelocity((1.0f / kPixelsPerMetre) * (length * k * b2Vec2(tangent.x, tangent.y) + (target - current)));
        body->SetAngularVelocity(turn / delta);
    }
    // Stored only now, because the target, tangent and turn above belong to the old position. It
    // advances with time, even if the body is held back.
    m_pathPosition = next;
    // A negative speed makes step negative, but distance crawled backwards counts too.
    m_distance += std::fabs(step * length / kPixelsPerMetre);
}
