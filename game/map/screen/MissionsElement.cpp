/*
 * Builds a pressable map icon from two copies of one looping animation, hangs a countdown timer on
 * each copy's marker, and can draw the icon and the marker in separate passes. Setup makes the
 * faces, gives them to a button, adds the timers and then registers with the mission manager;
 * dealloc ends that registration. The timer refresh also records where the marker sits among a
 * face's children, and the layered drawing depends on that index.
 */
#include "game/map/screen/MissionsElement.h"

#include "game/map/TimerElementExt.h"
#include "game/progression/missions/MissionManager.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kMissionsDownScale = 0.9f;
constexpr float kTimerPlateOverhang = 12.0f;
const RGBAColor kMissionsTimerColor{212.0f / 255.0f, 54.0f / 255.0f, 0.0f, 1.0f};

// Called once for each button state, because the up and down faces must be separate elements. The
// result is null when the animation cannot be created.
FlashAnimation* missionsFace()
{
    FlashAnimation* face = FlashAnimation::createFromResourceWithChildren(FL_MAP_MISSION, {0});
    if (!face)
        return nullptr;
    face->setTimelineLoopTypeForClip(0, Timeline::TIMELINE_REPLAY);
    face->playTimeline(0);
    face->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return face;
}

} // namespace

SoloElement* MissionsElement::initWithPos(float atX, float atY, SoloObject* object)
{
    SoloElement::initWithPos(atX, atY, object);
    const Vector size = Image::getQuadSize(IMG_MAP_ASSETS_box);
    setSize(size.x, size.y);
    setName(ZString::createWithUtf8("missions"));
    up = missionsFace();
    down = missionsFace();
    // If either face is missing there is no button, and drawLayer then falls back to a plain draw.
    if (up && down) {
        down->scaleX = down->scaleY = kMissionsDownScale;
        button = Button::createWithElements(up, down, 0);
        button->delegate = this;
        button->setSize(size.x, size.y);
        // the icon is drawn centred on the element's top left corner: the button's box goes there with its faces
        // centred in it, and reaches a little lower for the timer's plate under the icon
        for (FlashAnimation* face : {up, down})
            face->setAnchors(CENTER, CENTER);
        button->setAnchors(CENTER, LEFT | TOP);
        button->setTouchAreaIncrease(0.0f, 0.0f, 0.0f, kTimerPlateOverhang);
        addChild(button);
    }
    refreshTimer();
    MissionManager::instance()->addListener(this);
    listening = true;
    return this;
}

void MissionsElement::dealloc()
{
    // An element torn down before initWithPos reached its end was never registered, so the flag
    // decides whether there is anything to remove.
    if (listening)
        MissionManager::instance()->removeListener(this);
    listening = false;
    SoloElement::dealloc();
}

void MissionsElement::refreshTimer()
{
    MissionManager* missions = MissionManager::instance();
    setEnabled(missions->hasActiveMissions());
    // Limited to the int32_t range before the narrowing cast below: -5 becomes 0 and 3000000000
    // becomes 2147483647.
    const int64_t seconds = std::clamp<int64_t>(missions->getNearestTimeout(), 0, INT32_MAX);
    const Vector size = Image::getQuadSize(IMG_MAP_ASSETS_M_marker_time);
    for (FlashAnimation* face : {up, down}) {
        BaseElement* marker = face ? face->getChildWithName(ZString::createWithUtf8("marker_time_01")) : nullptr;
        if (!marker)
            continue;
        TimerElementExt* timer =
            TimerElementExt::alloc()->initWith(nullptr, FNT_SMALL_FONT, static_cast<int32_t>(seconds), true);
        timer->autorelease();
        timer->setSize(size.x, size.y);
        timer->setAnchors(CENTER, CENTER);
        timer->color = kMissionsTimerColor;
        timer->tick(0.0f);
        marker->addChild(timer);
        // Keeps the old index when the marker is not a direct child of the face. Both faces come
        // from the same resource, so one index serves both.
        for (int32_t i = 0; i < face->childrenCount(); ++i)
            markerIndex = face->getChild(i) == marker ? i : markerIndex;
    }
}

void MissionsElement::update(float delta)
{
    SoloElement::update(delta);
    // the parent skips a disabled element, so an icon hidden here stays hidden until the map is rebuilt
    setEnabled(MissionManager::instance()->hasActiveMissions());
}

void MissionsElement::drawLayer(bool markerLayer)
{
    // Finds the face the button is showing now; if several children are visible, the last one
    // wins.
    BaseElement* face = nullptr;
    for (int32_t i = 0; button && i < button->childrenCount(); ++i)
        face = button->getChild(i)->visible ? button->getChild(i) : face;
    if (!face || face->childrenCount() == 0) {
        draw();
        return;
    }
    // The visibility flags are changed only for this draw, so they are saved first and put back
    // after it.
    std::vector<bool> shown;
    for (int32_t i = 0; i < face->childrenCount(); ++i) {
        BaseElement* child = face->getChild(i);
        shown.push_back(child->visible);
        // With markerIndex 2 and four children, the marker pass shows child 2 alone. While
        // markerIndex is still -1, this pass hides all the children.
        if (markerLayer)
            child->visible = i == markerIndex;
        else if (i == markerIndex)
            child->visible = !child->visible;
    }
    draw();
    for (int32_t i = 0; i < face->childrenCount(); ++i)
        face->getChild(i)->visible = shown[static_cast<size_t>(i)];
}
