// The scene's power-up modes: the candy rain, the balloon hints and balloons
// tied by a tap, the bomb marker and bombs, the teleport.
#include "game/scene/GameScene.h"

#include "game/effects/Candy.h"
#include "game/effects/GubboEatingRays.h"
#include "game/elements/Balloon.h"
#include "game/elements/BalloonPower.h"
#include "game/elements/Bomb.h"
#include "game/elements/Clover.h"
#include "game/elements/GeneralPolygon.h"
#include "game/elements/Gubbo.h"
#include "game/elements/Teleport.h"
#include "game/elements/TutorialSensor.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "game/widgets/FingerTouchableHint.h"
#include "nxkit/core/EventBus.h"

#include <cmath>
#include <vector>

namespace {

// The Box2D world counts in metres and the scene in pixels: 200 pixels make one metre, so the 640
// by 960 design area is 3.2 by 4.8 metres. A length handed to the physics is divided by this, and
// a point coming back is multiplied.
const float kGameScenePowerUpsPixelsPerMetre = 200.0f;
const float kGameScenePowerUpsDesignWidth = 640.0f;
const float kGameScenePowerUpsDesignHeight = 960.0f;
// Above the top edge of the design area, since y grows downwards here.
const float kRainStartY = -150.0f;
// a tap beside every target releases a balloon without a load on this much string
const float kFreeBalloonLength = 80.0f;
const int32_t kBalloonsOnOneCandy = 5;

b2Vec2 toMetres(float x, float y)
{
    return b2Vec2(x / kGameScenePowerUpsPixelsPerMetre, y / kGameScenePowerUpsPixelsPerMetre);
}

// Balloons still tied to the body.
int32_t balloonsOn(ZArray<BaseElement>* balloons, const b2Body* body)
{
    // A null list gives 0. Empty slots, balloons no longer alive and balloons on other bodies are
    // passed over.
    int32_t count = 0;
    for (int32_t i = 0; balloons && i < balloons->count(); ++i) {
        auto* balloon = static_cast<Balloon*>(balloons->objectAtIndex(i));
        if (balloon && balloon->isAlive() && balloon->getAttachedBody() == body)
            ++count;
    }
    return count;
}

// The caller owns the new list. It is kept in m_powerUpHints until removePowerUpHints releases it.
ZArray<BalloonPower::AbstractHint>* newHintList()
{
    auto* list = (new ZArray<BalloonPower::AbstractHint>())->initWithCapacity(10);
    list->growthStep = 10;
    return list;
}

} // namespace

// Leaves the old mode completely before entering the new one: the teleport is disarmed, a running
// solution stopped and the old markers removed, and only then is the new mode stored and its own
// setup run.
void GameScene::setPowerUpMode(int32_t mode, bool showMarkers)
{
    m_teleportArmed = false;
    if (m_teleport && m_teleport->getState() == Teleport::ARMED)
        m_teleport->cancel();
    // another power-up ends the playing solution; its touch 0 starts over
    if (m_powerUpMode == POWER_UP_HINT && mode != POWER_UP_HINT) {
        // Playback feeds its touches in as finger 0, which may still count as down when the
        // solution is cut short. stopReplay also sets the mode to none, so it has to run before
        // the new mode is stored below.
        m_fingers[0].down = false;
        stopReplay();
    }
    // Must come before new markers are made, because showPowerUpHints overwrites the list pointer
    // without releasing what it held.
    removePowerUpHints();
    m_powerUpMode = mode;
    if (mode != POWER_UP_NONE)
        LevelNeighbours::setBooleanPreference("PREFS_POWERUPS_USED", true);
    // While the tutorial's tap finger is showing, the balloon hints are left out.
    if (mode == POWER_UP_BALLOONS && tapFingerShown == 0)
        showPowerUpHints(showMarkers);
    // A bomb can be placed without the marker, which is only a suggestion of a free spot.
    if (mode == POWER_UP_BOMB && showMarkers)
        showBombMarker();
    // the hint power-up plays the level's solution; its end returns to no mode
    if (mode == POWER_UP_HINT && !isReplayPlaying())
        startReplay();
    if (mode == POWER_UP_TELEPORT) {
        m_teleportArmed = true;
        if (m_teleport)
            m_teleport->showPortal();
    }
    // Both of these modes point out the clovers; the others leave them as they are.
    if (mode == POWER_UP_CANDY_RAIN || mode == POWER_UP_BALLOONS) {
        ZArray<BaseElement>* clovers = m_lists[CLOVERS];
        for (int32_t i = 0; clovers && i < clovers->count(); ++i) {
            if (auto* clover = static_cast<Clover*>(clovers->objectAtIndex(i)))
                clover->highlight();
        }
    }
    if (mode != POWER_UP_NONE)
        disableTutorialSensors();
}

void GameScene::disableTutorialSensors()
{
    ZArray<BaseElement>* sensors = m_lists[TUTORIAL_SENSORS];
    for (int32_t i = 0; sensors && i < sensors->count(); ++i) {
        if (auto* sensor = static_cast<TutorialSensor*>(sensors->objectAtIndex(i)))
            sensor->disable();
    }
}

// Each hint is held twice, in m_powerUpHints and as a child of the scene, so taking one away has
// to undo both.
void GameScene::showPowerUpHints(bool showMarkers)
{
    m_powerUpHints = newHintList();
    for (ObjectList kind : {GUBBOS, CANDIES, BOOKAS, DYNAMIC_POLYGONS, FIREBALLS}) {
        ZArray<BaseElement>* list = m_lists[kind];
        for (int32_t i = 0; list && i < list->count(); ++i) {
            if (BaseElement* target = list->objectAtIndex(i)) {
                BalloonPower::Hint* hint = BalloonPower::Hint::create(this, target, showMarkers);
                m_powerUpHints->addObject(hint);
                addChild(hint);
            }
        }
    }
}

// Marks the first free spot found, searching from the centre outwards. If every candidate is
// occupied, no marker is shown and no list is made.
void GameScene::showBombMarker()
{
    // the screen centre first, then rings of twelve points growing by a fifth of the half screen
    const float cx = kGameScenePowerUpsDesignWidth / 2.0f;
    const float cy = kGameScenePowerUpsDesignHeight / 2.0f;
    // The smaller half, 320, bounds the search, so the radii are 64, 128, 192 and 256 and each
    // candidate stays inside the design area: x between 64 and 576, y between 224 and 736.
    const float reach = std::min(kGameScenePowerUpsDesignWidth / 2.0f, kGameScenePowerUpsDesignHeight / 2.0f);
    std::vector<Vector> candidates{{cx, cy}};
    for (float r = reach / 5.0f; r < reach; r += reach / 5.0f) {
        for (float a = 0.0f; a < 2.0f * static_cast<float>(M_PI); a += static_cast<float>(M_PI) / 6.0f)
            candidates.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    for (const Vector& spot : candidates) {
        // The free-spot test works in metres, while the marker itself is created from the pixel
        // position.
        if (!BalloonPower::isSpotFree(m_world, spot.x / kGameScenePowerUpsPixelsPerMetre, spot.y / kGameScenePowerUpsPixelsPerMetre))
            continue;
        if (!m_powerUpHints)
            m_powerUpHints = newHintList();
        m_powerUpHints->addObject(BalloonPower::BombHint::create(spot));
        for (int32_t i = 0; i < m_powerUpHints->count(); ++i) {
            if (BalloonPower::AbstractHint* hint = m_powerUpHints->objectAtIndex(i))
                addChild(hint);
        }
        return;
    }
}

void GameScene::removePowerUpHints()
{
    if (!m_powerUpHints)
        return;
    for (int32_t i = 0; i < m_powerUpHints->count(); ++i) {
        if (BalloonPower::AbstractHint* hint = m_powerUpHints->objectAtIndex(i))
            removeChild(hint);
    }
    zReleaseAndSet(m_powerUpHints, static_cast<ZArray<BalloonPower::AbstractHint>*>(nullptr));
    // The pending pointers may name hints that were just released, so none may survive into the
    // next pass.
    m_pendingHintRemovals.clear();
}

// Only notes the hint; it leaves the scene in the next runHintRemovalPass. Noting the same hint
// twice has no further effect.
void GameScene::scheduleHintRemoval(BalloonPower::AbstractHint* hint)
{
    m_pendingHintRemovals.insert(hint);
}

void GameScene::runHintRemovalPass()
{
    if (m_pendingHintRemovals.empty())
        return;
    // Works on a copy with the pending set already emptied, so a removal scheduled during the pass
    // waits for the next one and doesn't disturb this loop. A pointer that is not found in the
    // list is skipped without being dereferenced.
    const std::vector<BalloonPower::AbstractHint*> batch(m_pendingHintRemovals.begin(), m_pendingHintRemovals.end());
    m_pendingHintRemovals.clear();
    for (BalloonPower::AbstractHint* hint : batch) {
        for (int32_t i = 0; m_powerUpHints && i < m_powerUpHints->count(); ++i) {
            if (m_powerUpHints->objectAtIndex(i) != hint)
                continue;
            // the list holds the last reference
            hint->retain();
            // The slot is emptied, not closed up, so the indices of the other hints hold. That is
            // why loops over this list test for null.
            m_powerUpHints->setObjectAtIndex(nullptr, i);
            removeChild(hint);
            hint->release();
            break;
        }
    }
}

// An element can have several hints, so the search goes on after a match. The list itself is not
// changed here.
void GameScene::dismissHintsFor(BaseElement* element)
{
    for (int32_t i = 0; m_powerUpHints && i < m_powerUpHints->count(); ++i) {
        BalloonPower::AbstractHint* hint = m_powerUpHints->objectAtIndex(i);
        if (hint && hint->isHintFor(element))
            scheduleHintRemoval(hint);
    }
}

void GameScene::showTapFinger()
{
    ZArray<BaseElement>* candies = m_lists[CANDIES];
    BaseElement* candy = candies && candies->count() > 0 ? candies->objectAtIndex(0) : nullptr;
    if (!candy)
        return;
    // The value 1 is what onTapFingerResult asks for before it accepts a tap, and any value but 0
    // keeps setPowerUpMode from adding balloon hints.
    tapFingerShown = 1;
    FingerTouchableHint* finger = FingerTouchableHint::alloc();
    finger->initWith(TAP_FINGER_RADIUS, Vector{candy->x, candy->y}, TouchableHint::Tap);
    setTapHint(finger);
}

// Counts a use of the current mode, so call it only after the action has succeeded and before the
// mode changes. The first use also ends the tap finger's tutorial.
void GameScene::powerUpUsed()
{
    GameState::instance()->usePowerUp(m_powerUpMode);
    if (tapFingerShown) {
        tapFingerShown = 0;
        tutorialState = 0;
    }
}

// Takes metres. A refusal by the character or by the portal leaves the teleport armed, so the next
// tap can try again; success disarms it, which allows one jump for each arming.
bool GameScene::tryTeleport(const b2Vec2& point)
{
    ZArray<BaseElement>* characters = m_lists[GUBBOS];
    auto* character = characters && characters->count() > 0 ? static_cast<Gubbo*>(characters->objectAtIndex(0)) : nullptr;
    if (!character || !character->canTeleportTo(point))
        return false;
    // The portal takes pixels: a point at (1.6, 2.4) metres becomes (320, 480).
    if (!m_teleport || !m_teleport->teleportTo(point.x * kGameScenePowerUpsPixelsPerMetre, point.y * kGameScenePowerUpsPixelsPerMetre))
        return false;
    if (character->isEating())
        NX3::getEventBus()->post(Events::Game::TeleportedWhileChewing{});
    character->teleportTo(point);
    m_teleportArmed = false;
    powerUpUsed();
    return true;
}

bool GameScene::tryPlaceBomb(const b2Vec2& point)
{
    // Null means that no bomb could be placed at this point; the tap then costs nothing.
    Bomb* bomb = BalloonPower::placeBomb(this, point.x, point.y);
    if (!bomb)
        return false;
    addToList(BOMBS, bomb);
    addChild(bomb);
    powerUpUsed();
    return true;
}

void GameScene::placeBalloonAt(float x, float y)
{
    const BalloonPower::AttachPoint attach = BalloonPower::findAttachPoint(m_world, x / kGameScenePowerUpsPixelsPerMetre,
                                                                           y / kGameScenePowerUpsPixelsPerMetre, TAP_DISTANCE);
    // Set for a free balloon as well, before it is known whether anything was hit.
    m_balloonPlacedThisTouch = true;
    if (!attach.body) {
        // a balloon without a load rises away and is no use of the power-up
        Balloon::createAttached(this, nullptr, false, false, x, y, kFreeBalloonLength, 0.0f);
        return;
    }
    // The balloon is tied at the attach point found on the body, which can lie beside the tap,
    // converted back to pixels.
    const b2Vec2 at = kGameScenePowerUpsPixelsPerMetre * attach.point;
    Balloon* balloon = Balloon::createAttached(this, attach.body, true, false, at.x, at.y,
                                               Balloon::getDefaultLength(this), 0.0f);
    // A balloon that did not survive its creation is not counted as a use.
    if (!balloon->isAlive())
        return;
    powerUpUsed();
    // The equality makes the event fire when the count reaches exactly five; a sixth balloon
    // doesn't repeat it.
    const SingleBodyObject* owner = getBodyOwner(attach.body);
    if (owner && owner->type == SingleBodyObject::TYPE_CANDY &&
        balloonsOn(m_lists[BALLOONS], attach.body) == kBalloonsOnOneCandy)
        NX3::getEventBus()->post(Events::Game::FiveBalloonsOnCandy{});
}

void GameScene::powerUpTap(float x, float y)
{
    // In balloon mode the tap ends here whether or not a body was hit.
    if (m_powerUpMode == POWER_UP_BALLOONS) {
        placeBalloonAt(x, y);
        return;
    }
    if (m_powerUpMode == POWER_UP_BOMB && tryPlaceBomb(toMetres(x, y)))
        return;
    // Tests the armed flag and not the mode, because the mode stays set after a successful jump
    // while the flag is cleared.
    if (m_teleportArmed)
        tryTeleport(toMetres(x, y));
}

void GameScene::runCandyRain(float frameTime)
{
    // The timer restarts at the full period and any overshoot is dropped, so a long frame brings
    // one candy and not several.
    m_candyRainTimer = std::max(0.0f, m_candyRainTimer - frameTime);
    if (m_candyRainTimer > 0.0f)
        return;
    m_candyRainTimer = CANDY_RAIN_PERIOD;
    // The bound is 641 so that the right edge, 640, can be drawn too.
    const auto x = static_cast<float>(GameRandom::below(static_cast<uint32_t>(kGameScenePowerUpsDesignWidth) + 1));
    Candy* rain = Candy::create(this, x, kRainStartY);
    addToList(CANDIES, rain);
    addChild(rain);
    ZArray<BaseElement>* candies = m_lists[CANDIES];
    // Counts filled slots only, since the list can contain empty ones.
    if (candies->nonNullCount <= MAX_CANDIES)
        return;
    // the level's own candy (index 0) stays; held candies and those already leaving are skipped
    for (int32_t i = 1; i < candies->count(); ++i) {
        auto* oldest = static_cast<Candy*>(candies->objectAtIndex(i));
        // Skipping candies already scheduled keeps each pass from choosing the same one again. If
        // no candy qualifies, the limit is exceeded for now.
        if (!oldest || oldest->isCarried || oldest->thrower || isRemovalScheduled(oldest))
            continue;
        scheduleRemoval(oldest);
        GubboEatingRays::burst(m_particleLayers[0], oldest->x, oldest->y);
        return;
    }
}
