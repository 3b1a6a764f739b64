// The scene's side of hint playback, recording and the tutorials' tap finger.
#include "game/scene/GameScene.h"

#include "game/effects/Candy.h"
#include "game/effects/FingerTraceSystem.h"
#include "game/elements/Curtains.h"
#include "game/elements/TutorialSensor.h"
#include "game/scene/HintPlayback.h"
#include "game/scene/LevelNeighbours.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "game/widgets/TouchableHint.h"
#include "nxkit/core/ZString.h"

// Without a playback object nothing happens, and the curtains stay as they are.
void GameScene::startReplay()
{
    if (!m_playback)
        return;
    m_playback->start();
    if (m_fingerTraces)
        m_fingerTraces->setReplayMode(true);
    if (m_curtains)
        m_curtains->close();
}

// Undoes both startReplay and a freeze in the middle of a hint. The delegate is told last, when
// the scene is back to normal, and it is told even if no playback was active.
void GameScene::stopReplay()
{
    if (m_fingerTraces) {
        m_fingerTraces->clear();
        m_fingerTraces->setDrawing(true);
        m_fingerTraces->setReplayMode(false);
    }
    if (m_playback)
        m_playback->stop();
    // A hint waiting for its tap holds the step at 0; without this the scene would stay frozen
    // after an early stop.
    m_step = FIXED_STEP;
    if (m_powerUpMode == POWER_UP_HINT)
        m_powerUpMode = POWER_UP_NONE;
    setTapHint(nullptr);
    if (m_curtains)
        m_curtains->open();
    if (delegate)
        delegate->onReplayFinished();
}

bool GameScene::isReplayPlaying() const
{
    return m_playback && m_playback->isActive();
}

void GameScene::dropReplayTouches()
{
    if (m_playback)
        m_playback->dropTouches();
}

// The scene keeps one reference to the current hint, and null just drops it. The new hint is not
// added to a parent here.
void GameScene::setTapHint(TouchableHint* hint)
{
    // Without this test, setting the same hint again could release its last reference just before
    // retaining it.
    if (hint == m_tapHint)
        return;
    if (m_tapHint) {
        if (m_tapHint->parent)
            m_tapHint->parent->removeChild(m_tapHint);
        m_tapHint->release();
    }
    m_tapHint = hint;
    if (m_tapHint)
        m_tapHint->retain();
}

void GameScene::startRecording()
{
    // The recorder is told whether the level has gremlins; a list with nothing but empty slots
    // counts as none.
    ZArray<BaseElement>* gremlins = m_lists[GREMLINS];
    if (m_recorder)
        m_recorder->startRecording(gremlins && gremlins->nonNullCount > 0);
}

bool GameScene::isReplayLoaded() const
{
    return m_recorder && m_recorder->isReplayLoaded();
}

bool GameScene::isReplayRefused() const
{
    return m_recorder && m_recorder->isReplayRefused();
}

std::map<int32_t, bool> GameScene::getReplayAvailability() const
{
    return m_recorder ? m_recorder->getReplayAvailability() : std::map<int32_t, bool>();
}

// During playback a success unfreezes the scene and lets the journal go on, and a failure ends the
// playback. Any other code leaves the hint waiting and returns false.
bool GameScene::onTapHintResult(int32_t code, float x, float y)
{
    if (!isReplayPlaying())
        return onTapFingerResult(code, x, y);
    if (TouchableHint::isSuccess(code)) {
        // resume only clears the waiting flag, so the step has to be restored here.
        m_step = FIXED_STEP;
        m_playback->resume();
        setTapHint(nullptr);
        if (m_fingerTraces)
            m_fingerTraces->setDrawing(true);
        return true;
    }
    if (TouchableHint::isFailure(code)) {
        setLastTouchPoint(b2Vec2(x, y));
        stopReplay();
        return true;
    }
    return false;
}

// The finger hint has received the player's tap itself, so the tap is passed on to the scene as a
// down and an up of finger 0.
bool GameScene::onTapFingerResult(int32_t code, float x, float y)
{
    if (code != TouchableHint::UpSuccess || tapFingerShown != 1)
        return false;
    // the tutorial's own balloon is the one this tap ties
    if (tutorialState == 4)
        LevelNeighbours::setBooleanPreference("PREFS_TUTORIAL_BALLOONS_LITE_PREMIUM_ACTIVE", false);
    setTapHint(nullptr);
    NX::Touch tap;
    tap.id = 0;
    tap.x = x;
    tap.y = y;
    // Marks the two calls as generated input, as HintPlayback does for its own touches.
    replayingInput = true;
    onTouchDown(tap);
    onTouchUp(tap);
    replayingInput = false;
    return true;
}

bool GameScene::isTutorialCountingDown() const
{
    ZArray<BaseElement>* sensors = m_lists[TUTORIAL_SENSORS];
    for (int32_t i = 0; sensors && i < sensors->count(); ++i) {
        auto* sensor = static_cast<TutorialSensor*>(sensors->objectAtIndex(i));
        if (sensor && sensor->isCountingDown())
            return true;
    }
    return false;
}
