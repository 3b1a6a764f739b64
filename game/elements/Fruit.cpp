/*
 * Places a collectable on a free point and takes it through collection to removal. A touch in
 * preSolve or a replayed event leads to collect, which starts the picture's clip; its end triggers
 * burst, and the end of the particles schedules removal. Each stage that lacks its picture or
 * particles passes straight to the next, so a collected fruit does not linger.
 */
#include "game/elements/Fruit.h"

#include "game/effects/FruitParticles.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

#include <string>

namespace {

// `part` is both the piece of the animation to load and the timeline to play, and it differs from
// the kind: kind 0 uses part 1, kind 3 part 0. The pictures feed the burst.
struct KindInfo {
    int32_t part = 0;
    ResourceId pictureA;
    ResourceId pictureB;
};
const KindInfo kKinds[Fruit::KIND_COUNT] = {
    {1, IMG_FRUITS_jelly_a_01, IMG_FRUITS_jelly_a_02},
    {3, IMG_FRUITS_jelly_s_01, IMG_FRUITS_jelly_s_02},
    {2, IMG_FRUITS_jelly_g_01, IMG_FRUITS_jelly_g_02},
    {0, IMG_FRUITS_jelly_c_01, IMG_FRUITS_jelly_c_02},
};

std::string numberText(float value)
{
    return ZString::format(std::string("%1"), value)->getUtf8String();
}

} // namespace

Fruit* Fruit::create(GameScene* scene, int32_t kind, int64_t fruitId, float x, float y)
{
    auto* fruit = new Fruit();
    if (!fruit->initWith(scene, kind, fruitId, x, y)) {
        // A refused point is an ordinary outcome, so the object is released here and the caller
        // must expect null.
        fruit->release();
        return nullptr;
    }
    fruit->autorelease();
    return fruit;
}

Fruit* Fruit::initWith(GameScene* owner, int32_t kind, int64_t fruitId, float px, float py)
{
    SingleBodyObject::initWith(owner, 0);
    m_fruitId = fruitId;
    // a grid point inside a wall gets no fruit
    if (!queryFixturesAtPoint(world, px / kPixelsPerMetre, py / kPixelsPerMetre).empty())
        return nullptr;
    // An unknown kind becomes 0, which keeps later lookups in kKinds within the table.
    m_kind = kind >= 0 && kind < KIND_COUNT ? kind : 0;
    ZDictionary* description = owner->getDesign("clover");
    if (!description)
        description = ZDictionary::create();
    setDescriptionString(description, "normalizeShape", "true");
    // the body reader doubles level units back to pixels
    setDescriptionString(description, "x", numberText(px / 2.0f).c_str());
    setDescriptionString(description, "y", numberText(py / 2.0f).c_str());
    if (ZDictionary* booka = owner->getDesign("booka")) {
        const int32_t category = descriptionInt(booka, "filter.category", 0);
        if (category >= 0)
            setDescriptionString(description, "filter.excludeCategories", std::to_string(category).c_str());
    }
    setBody(createBodyFromAttributes(world, description));

    const int32_t part = kKinds[m_kind].part;
    if (FlashAnimation* picture = createAnimationParts(FL_FRUITS, {part})) {
        picture->stopActiveTimelines();
        picture->playTimeline(part);
        picture->setAnchorAndParentAnchor(BaseElement::CENTER);
        picture->setTimelinesDelegate(this);
        // frozen on the first frame until collected
        picture->updateable = false;
        picture->flags &= ~FLAG_TOUCHABLE;
        setView(picture);
    }
    ContactListener::instance()->addPreSolveDelegate(this, this);
    type = TYPE_FRUIT;
    return this;
}

void Fruit::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    SingleBodyObject::dealloc();
}

void Fruit::update(float delta)
{
    SingleBodyObject::update(delta);
    // the picture stays where the fruit was taken
    if (m_collected && body)
        body->SetType(b2_staticBody);
}

void Fruit::knockLoose()
{
    if (!body)
        return;
    // As a sensor the fruit would fall through everything; made solid, it can land.
    if (b2Fixture* fixture = body->GetFixtureList())
        fixture->SetSensor(false);
    body->SetType(b2_dynamicBody);
}

// Reacts only when the fruit is the second object. A repeated touch still returns true but posts
// no second event.
bool Fruit::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    (void)contact;
    if (second != this || !first || (first->type != TYPE_CANDY && first->type != TYPE_GUBBO))
        return false;
    // a played solution takes its fruits through its recorded events only
    if (scene && scene->isReplayPlaying())
        return false;
    const bool fallen = body && body->GetType() == b2_dynamicBody;
    if (!collect())
        return true;
    NX3::getEventBus()->post(Events::Game::FruitTaken{first->type == TYPE_GUBBO, fallen});
    return true;
}

// Setting the flag first makes collection happen once, however many contacts or replay events
// arrive. The FruitTaken event is left to preSolve, so a replayed collection does not post it.
bool Fruit::collect()
{
    if (m_collected)
        return false;
    m_collected = true;
    if (recorder)
        recorder->recordFruitCollected(this);
    if (scene)
        scene->onFruitCollected(m_fruitId);
    if (body) {
        // A fruit knocked loose is solid, so it becomes a sensor again and no longer blocks
        // whatever took it.
        if (b2Fixture* fixture = body->GetFixtureList())
            fixture->SetSensor(true);
    }
    auto* picture = dynamic_cast<FlashAnimation*>(view);
    const int32_t part = kKinds[m_kind].part;
    if (picture && picture->getTimeline(part)) {
        picture->updateable = true;
        picture->stopActiveTimelines();
        picture->playTimeline(part);
    } else {
        burst();
    }
    return true;
}

// The picture is frozen until collect, so a finished timeline means the collect clip is over.
void Fruit::timelineFinished(Timeline* timeline)
{
    (void)timeline;
    burst();
}

void Fruit::burst()
{
    if (view)
        view->setEnabled(false);
    FruitParticles* particles = FruitParticles::create(kKinds[m_kind].pictureA, kKinds[m_kind].pictureB);
    if (!particles) {
        particleSystemFinished(nullptr);
        return;
    }
    particles->sourcePosition = Vector{x, y};
    particles->delegate = this;
    addChild(particles);
    particles->startSystem(FruitParticles::PARTICLE_COUNT);
}

void Fruit::particleSystemFinished(ParticlesSystem* system)
{
    (void)system;
    if (scene)
        scene->scheduleRemoval(this);
}
