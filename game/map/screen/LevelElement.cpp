#include "game/map/screen/LevelElement.h"

#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/MapTimelines.h"
#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

constexpr float kScale = 0.9f;
constexpr float kMedalSpacing = 34.0f;
constexpr float kMedalDrop = 30.0f;

} // namespace

LevelElement* LevelElement::createForNode(LevelNode* node)
{
    auto* element = new LevelElement();
    element->build(node);
    element->autorelease();
    return element;
}

BaseElement* LevelElement::createCandy()
{
    BaseElement* candy = createCentredImage(IMG_MAP_ASSETS_candy);
    if (!candy)
        candy = BaseElement::createWithSize(width, height);
    // the button lays its faces out from its top-left corner
    candy->setAnchors(LEFT | TOP, LEFT | TOP);
    // the first four levels teach one mode only and carry one medal
    const bool oneMedal = node->getPack() == 0 && node->getLevel() < 4;
    if (oneMedal) {
        addMedal(candy, 0.0f, 0);
    } else {
        for (int32_t mode = 0; mode < 3; ++mode)
            addMedal(candy, (static_cast<float>(mode) - 1.0f) * kMedalSpacing, mode);
    }
    return candy;
}

void LevelElement::addMedal(BaseElement* candy, float offsetX, int32_t mode)
{
    BaseElement* under = createCentredImage(IMG_MAP_ASSETS_under_medal);
    if (!under)
        return;
    under->setAnchors(CENTER, CENTER);
    under->setPosition(offsetX, kMedalDrop);
    under->setFlag(FLAG_TOUCHABLE, false);
    ++medalCount;
    if (isLevelModeDone(node->getPack(), node->getLevel(), mode)) {
        if (BaseElement* medal = createCentredImage(IMG_MAP_ASSETS_medal)) {
            under->addChild(medal);
            ++wonMedalCount;
        }
    }
    candy->addChild(under);
}

void LevelElement::build(LevelNode* levelNode)
{
    BaseElement::init();
    node = levelNode;
    Image* plain = Image::createWithQuad(IMG_MAP_ASSETS_locked_level);
    Image* second = Image::createWithQuad(IMG_MAP_ASSETS_locked_level2);
    Image* candySize = Image::createWithQuad(IMG_MAP_ASSETS_candy);
    width = std::max(plain ? plain->width : 0.0f, second ? second->width : 0.0f);
    height = candySize ? candySize->height : width;
    setScale(kScale);
    locked = node->getState() != LevelNode::Open;

    blinkContainer = BaseElement::createWithSize(width, height);
    blinkContainer->setAnchors(CENTER, CENTER);
    if (BaseElement* ring = createCentredImage(IMG_MAP_ASSETS_current)) {
        blinkContainer->addChild(ring);
        addMapTimeline(ring,
                    {KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f),
                     KeyFrame::makeColor(1, 1, 1, 0.3f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.4f),
                     KeyFrame::makeColor(1, 1, 1, 1, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.4f)},
                    Timeline::TIMELINE_REPLAY);
    }
    blinkContainer->visible = false;
    addChild(blinkContainer);

    BaseElement* candy = createCandy();
    levelButton = Button::createWithElements(candy, candy->copy(true, false, false), 0);
    levelButton->setAnchors(CENTER, CENTER);
    levelButton->delegate = this;
    levelButton->setEnabled(!locked);
    addChild(levelButton);
    addMapTimeline(levelButton,
                {KeyFrame::makeScale(1, 1, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f),
                 KeyFrame::makeScale(1.25f, 0.8f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.1f),
                 KeyFrame::makeScale(0.85f, 1.15f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 0.12f),
                 KeyFrame::makeScale(1, 1, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.1f)},
                Timeline::TIMELINE_NO_LOOP);

    if (locked) {
        lockedWrapper = createCentredImage(node->getSkin() == 1 ? IMG_MAP_ASSETS_locked_level2 : IMG_MAP_ASSETS_locked_level);
        if (!lockedWrapper)
            lockedWrapper = BaseElement::createWithSize(width, height);
        if (node->isInverted())
            lockedWrapper->scaleX = -1.0f;
        // a locked level swallows its taps; behind a closed gate it hands them to the gate, which may offer its popup
        LevelNode* level = node;
        lockedWrapper->setFlag(FLAG_TOUCH_HANDLERS, true);
        lockedWrapper->addTouchHandler(TOUCH_DOWN, [level](const NX::Touch&) {
            GraphNode* before = level->getParent();
            if (before && before->getType() == GraphNode::Gates) {
                auto* gate = static_cast<GatesNode*>(before);
                if (gate->getState() == GatesNode::Closed)
                    gate->onTouched();
            }
            return true;
        });
        addChild(lockedWrapper);
        addMapTimeline(lockedWrapper,
                       {KeyFrame::makeScale(lockedWrapper->scaleX, 1, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f),
                        KeyFrame::makeScale(lockedWrapper->scaleX * 1.3f, 1.3f, KeyFrame::FRAME_TRANSITION_EASE_OUT,
                                            kOpeningSeconds)},
                       Timeline::TIMELINE_NO_LOOP);
        addFadeOut(lockedWrapper, kOpeningSeconds, [this] { finishOpening(); });
    }
    friendsLayer = BaseElement::createWithSize(width, height);
    friendsLayer->setAnchors(CENTER, CENTER);
    friendsLayer->setFlag(FLAG_TOUCHABLE, false);
    friendsLayer->updateable = false;
    addChild(friendsLayer);
    addFriends();
    placeOn(node);
    // an opening cut short when the map was last left plays again
    if (node->getState() == LevelNode::Opening)
        ProcessingQueue::instance()->add(node);
}

void LevelElement::addFriends()
{
    if (!friendPhotos)
        return;
    float k = 0.0f;
    for (BaseElement* photo : friendPhotos(node->getPack(), node->getLevel())) {
        FlashAnimation* frame = photo ? createAnimationParts(FL_MAP_FRIEND, {0}) : nullptr;
        BaseElement* place = frame ? frame->getChildWithName(ZString::createWithUtf8("_photo")) : nullptr;
        if (!place)
            continue;
        frame->showTimelineStart(0);
        photo->setAnchors(CENTER, CENTER);
        if (photo->width > 0.0f && photo->height > 0.0f) {
            photo->scaleX = place->width / photo->width;
            photo->scaleY = place->height / photo->height;
        }
        place->addChild(photo);
        // side by side along the level's top edge
        k += 1.0f;
        frame->setAnchors(BOTTOM | HCENTER, LEFT | TOP);
        frame->x = 12.0f * k + 30.0f;
        frame->y = 18.0f;
        friendsLayer->addChild(frame);
    }
}

void LevelElement::drawLayer(int32_t layer)
{
    // most levels have no friend: their second pass draws nothing
    if (friendsLayer->childrenCount() == 0) {
        if (layer == 0)
            draw();
        return;
    }
    std::vector<bool> shown;
    for (int32_t i = 0; i < childrenCount(); ++i) {
        BaseElement* child = getChild(i);
        shown.push_back(child->visible);
        child->visible = child->visible && (child == friendsLayer) == (layer == 1);
    }
    draw();
    for (int32_t i = 0; i < childrenCount(); ++i)
        getChild(i)->visible = shown[static_cast<size_t>(i)];
}

void LevelElement::onButtonPressed(int32_t)
{
    if (node)
        if (LevelNodeDelegate* delegate = node->getDelegate())
            delegate->onLevelNodePressed(node);
}

void LevelElement::playOpening()
{
    if (!lockedWrapper) {
        node->finishOpening();
        return;
    }
    lockedWrapper->updateable = true;
    lockedWrapper->playTimeline(0);
    lockedWrapper->playTimeline(1);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MAP_OPEN_LEVEL);
}

void LevelElement::finishOpening()
{
    locked = false;
    levelButton->setEnabled(true);
    lockedWrapper->visible = false;
    lockedWrapper->setEnabled(false);
    node->finishOpening();
}

void LevelElement::startBlinking()
{
    blinkContainer->visible = true;
    if (blinkContainer->childrenCount() > 0)
        blinkContainer->getChild(0)->playTimeline(0);
}

void LevelElement::stopBlinking()
{
    blinkContainer->visible = false;
    if (blinkContainer->childrenCount() > 0)
        blinkContainer->getChild(0)->stopTimeline(0);
}

void LevelElement::bounce()
{
    levelButton->playTimeline(0);
}
