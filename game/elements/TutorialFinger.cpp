/*
 * Shows a looping hand gesture after a delay and removes it once the player touches the screen.
 * update counts the delay down, starts the gesture and later the fade, while onTouchDown only sets
 * flags. The gesture's timelines report to timelineFinished, which replays them until a touch has
 * come and then retires the element.
 */
#include "game/elements/TutorialFinger.h"

#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

namespace {

// Gives 0 when the dictionary or the key is missing, or when the value is not a string.
float number(ZDictionary* attributes, const char* key)
{
    auto* value = attributes ? dynamic_cast<ZString*>(attributes->objectForKey(ZString::createWithCString(key))) : nullptr;
    return value ? value->floatValue() : 0.0f;
}

} // namespace

TutorialFinger* TutorialFinger::alloc()
{
    return new TutorialFinger();
}

TutorialFinger* TutorialFinger::initWith(GameScene* scene, ZDictionary* attributes, bool swipe)
{
    BaseElement::init();
    flags |= FLAG_TOUCHABLE | FLAG_ALL_TOUCHES;
    x = number(attributes, "x") * 2.0f;
    y = number(attributes, "y") * 2.0f;
    m_delay = number(attributes, "delay");
    m_scene = scene;
    m_dismissed = false;
    m_started = 0;
    const float angle = number(attributes, "angle");

    // The fade runs on a parent of the hand, so it does not disturb the hand's own colour and
    // timelines.
    m_fader = BaseElement::create();
    m_fader->setAnchorAndParentAnchor(CENTER);
    Timeline* fade = Timeline::createWithMaxKeyFrames(2);
    fade->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    fade->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, FADE_SECONDS));
    m_fader->addTimeline(fade);
    addChild(m_fader);

    BaseElement* copy = FlashAnimation::createCopyOfResource(FL_TUTOR, true);
    // An empty element stands in when the resource gives no copy, so m_animation is never null.
    m_animation = copy ? copy : BaseElement::create();
    m_animation->setAnchorAndParentAnchor(CENTER);
    // Only the gesture timelines get this delegate. The fade has none, so its end does not remove
    // the finger.
    for (int32_t i = 0; i < m_animation->timelinesCount(); ++i) {
        if (Timeline* timeline = m_animation->getTimeline(i))
            timeline->delegate = this;
    }
    m_animation->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.0f};
    m_fader->addChild(m_animation);

    m_kind = swipe ? SWIPE : TAP;
    if (swipe) {
        // The picture moves 90 along x and its pivot 90 back, onto the finger's point. At angle
        // 180 the swipe therefore starts 90 to the left of that point.
        m_animation->x += SWIPE_SHIFT;
        m_animation->rotation = angle;
        // turned about the finger's own point, so the shift follows the angle
        m_animation->rotationCenterX = -SWIPE_SHIFT;
    }
    return this;
}

void TutorialFinger::update(float delta)
{
    BaseElement::update(delta);
    m_delay -= delta;
    // The delay goes on falling below zero, so m_started keeps the gesture from restarting each
    // frame.
    if (m_delay < 0.0f && !m_started) {
        m_started = 1;
        m_animation->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
        m_animation->playTimeline(m_kind == SWIPE ? 1 : 0);
    }
    // m_fading does the same for the fade, which begins in the first update after the touch.
    if (m_dismissed && !m_fading) {
        m_fader->playTimeline(0);
        m_fading = true;
    }
}

bool TutorialFinger::onTouchDown(const NX::Touch&)
{
    if (m_delay > 0.0f) {
        // never shown: gone at once
        markedForRemoval = true;
        setEnabled(false);
    } else {
        m_dismissed = true;
    }
    return false;
}

void TutorialFinger::timelineFinished(Timeline* timeline)
{
    if (!m_dismissed) {
        // the gesture again, until the player touches
        const int32_t index = m_animation->getTimelineIndex(timeline);
        if (index >= 0)
            m_animation->playTimeline(index);
        return;
    }
    markedForRemoval = true;
    setEnabled(false);
    if (!m_scene)
        return;
    // The slot is set to null instead of being removed, so the other indices stay valid; readers
    // of this list must accept null entries.
    ZArray<BaseElement>* fingers = m_scene->getList(GameScene::TUTORIAL_FINGERS);
    for (int32_t i = 0; fingers && i < fingers->count(); ++i) {
        if (fingers->objectAtIndex(i) == this)
            fingers->setObjectAtIndex(nullptr, i);
    }
}
