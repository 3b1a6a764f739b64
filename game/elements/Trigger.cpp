/*
 * Builds a button body that reacts to the first qualifying press and ignores later ones. initWith
 * makes the body, registers it for pre-solve contacts and shows the armed clip. preSolve then
 * filters the contacts, and one that passes sets m_triggered, plays the click and the press clip,
 * starts the pins' motors and posts the events. dealloc takes the registration back before the
 * base class is torn down.
 */
#include "game/elements/Trigger.h"

#include "game/elements/Pin.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"

namespace {

const int64_t kClicks[] = {SND_GAMEOBJECT_TRIGGER_01, SND_GAMEOBJECT_TRIGGER_02};

} // namespace

Trigger* Trigger::create(GameScene* scene, ZDictionary* attributes, int64_t objectId)
{
    auto* trigger = new Trigger();
    trigger->initWith(scene, attributes, objectId);
    trigger->autorelease();
    return trigger;
}

ZDictionary* Trigger::getDesign()
{
    return scene ? scene->getDesign("trigger") : nullptr;
}

Trigger* Trigger::initWith(GameScene* owner, ZDictionary* attributes, int64_t id)
{
    SingleBodyObject::initWith(owner, id);
    ZDictionary* description = designWith(attributes);
    // Set after the attributes are merged in, so the shape is normalised whatever the level node
    // says.
    description->setObjectForKey(ZString::createWithCString("true"), ZString::createWithCString("normalizeShape"));
    setBody(createBodyFromAttributes(world, description));
    ContactListener::instance()->addPreSolveDelegate(this, this);
    m_triggered = false;
    type = TYPE_TRIGGER;
    m_clips.load(this, FL_TRIGGER, {}, {}, nullptr);
    // the cap stands above the plate, the plate lies on the body
    if (BaseElement* animation = m_clips.getAnimation())
        animation->translateY = -PLATE_DROP;
    m_clips.show();
    m_clips.play(CLIP_ARMED);
    return this;
}

void Trigger::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    SingleBodyObject::dealloc();
}

bool Trigger::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    // Contacts can repeat while bodies touch, so m_triggered lets one press through. Static and
    // kinematic bodies never press, nor do material points and the frog.
    if (first != this || m_triggered || !second->body || second->body->GetType() != b2_dynamicBody)
        return false;
    if (second->type == TYPE_MATERIAL_POINT || second->type == TYPE_FROG)
        return false;
    m_triggered = true;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(kClicks[GameRandom::below(2)]);
    m_clips.play(CLIP_PRESS);
    ZArray<BaseElement>* pins = scene ? scene->getList(GameScene::PINS) : nullptr;
    // The list may be absent or hold null slots; both are passed over.
    for (int32_t i = 0; pins && i < pins->count(); ++i) {
        if (auto* pin = static_cast<Pin*>(pins->objectAtIndex(i)))
            pin->startMotor();
    }
    const auto bus = NX3::getEventBus();
    // For this presser the special event goes out before the general one.
    if (second->type == TYPE_BOOKA)
        bus->post(Events::Game::TriggerPressedByBooka{});
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::TRIGGER);
    bus->post(Events::Game::TriggerPressed{objectId});
    return true;
}
