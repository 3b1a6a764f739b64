/*
 * Watches for the candy in an area and asks the scene's delegate for a tutorial when a countdown
 * runs out. The contact callbacks start and stop m_timer, and update runs it down and fires once.
 * In m_timer the value -1 means that no countdown is running, and m_done silences both the
 * callbacks and the countdown.
 */
#include "game/elements/TutorialSensor.h"

#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

TutorialSensor* TutorialSensor::create(GameScene* scene, ZDictionary* attributes)
{
    auto* sensor = new TutorialSensor();
    sensor->initWith(scene, attributes);
    sensor->autorelease();
    return sensor;
}

TutorialSensor* TutorialSensor::initWith(GameScene* scene, ZDictionary* attributes)
{
    SingleBodyObject::initWith(scene, 0);
    ZDictionary* description = scene ? scene->getDesign("tutorial_sensor") : nullptr;
    if (!description)
        description = ZDictionary::create();
    // The node's own attributes go in after the design, and the body, delay and tutorial name are
    // all read from the merged result.
    if (attributes)
        description->addEntriesFromDictionary(attributes);
    if (world)
        setBody(createBodyFromAttributes(world, description));
    auto* delay = dynamic_cast<ZString*>(description->objectForKey(ZString::createWithCString("delay")));
    m_delay = delay ? delay->floatValue() : 0.0f;
    auto* tutorial = dynamic_cast<ZString*>(description->objectForKey(ZString::createWithCString("tutorial")));
    // A missing or different tutorial name leaves the sensor done from the start.
    m_done = !tutorial || !tutorial->isEqualToString(ZString::createWithCString("balloons_1candy"));
    type = TYPE_TUTORIAL_SENSOR;
    m_timer = -1.0f;
    ContactListener::instance()->addPreSolveDelegate(this, this);
    ContactListener::instance()->addContactFinishedDelegate(this, this);
    return this;
}

void TutorialSensor::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    ContactListener::instance()->removeContactFinishedDelegate(this);
    SingleBodyObject::dealloc();
}

// Expects the candy as first and the sensor as second; the reverse order is not matched.
bool TutorialSensor::isCandyContact(SingleBodyObject* first, SingleBodyObject* second) const
{
    return !m_done && second == this && first && first->type == TYPE_CANDY;
}

bool TutorialSensor::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    if (!isCandyContact(first, second))
        return false;
    // Sets the full delay again even if a countdown is already running.
    m_timer = m_delay;
    return true;
}

bool TutorialSensor::contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    if (!isCandyContact(first, second))
        return false;
    m_timer = -1.0f;
    return true;
}

void TutorialSensor::update(float delta)
{
    SingleBodyObject::update(delta);
    if (m_done || m_timer == -1.0f)
        return;
    m_timer -= delta;
    // With a delay of 0.5 and steps of 0.2 the timer goes 0.3, 0.1, -0.1 and fires on the third
    // update.
    if (m_timer > 0.0f)
        return;
    // Only game mode 0 picks a state here, 4 if the preference is set and 5 if not. Other modes
    // keep the scene's present state, where 0 starts nothing.
    if (scene && GameState::instance()->getGameMode() == 0)
        scene->tutorialState = LevelNeighbours::getBooleanPreference("TUTORIAL_1CANDY_BALLOONS_SHOWN") ? 4 : 5;
    if (scene && scene->tutorialState != 0 && scene->delegate)
        scene->delegate->startTutorial(scene->tutorialState);
    // Set even when no tutorial was started, so the sensor gets a single chance.
    m_done = true;
}
