#include "game/map/screen/LevelElement.h"

#include "game/map/popups/CoinFruitsEvent.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/MapTimelines.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/ProgressData.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameRandom.h"
#include "game/shell/PlayerSettings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kScale = 0.9f;
// the poses and clips of the level's element file
constexpr int32_t kIdlePose = 8;
constexpr int32_t kCoinIdlePose = 9;
constexpr int32_t kPressedPose = 10;
constexpr int32_t kCoinPressedPose = 11;
constexpr int32_t kBlinkLoop = 12;
constexpr int32_t kBlinkOn = 13;
constexpr int32_t kBlinkOff = 14;
constexpr uint32_t kMaxBlinkHeadStart = 5;
constexpr float kOrdinalScale = 0.6f;
constexpr float kOrdinalY = 65.0f;

// in small steps, so the lighting up hands over to the loop as it does while the map runs
void advanceBlink(FlashAnimation* blink, uint32_t seconds)
{
    constexpr int32_t kStepsPerSecond = 30;
    for (uint32_t step = 0; step < seconds * kStepsPerSecond; ++step)
        blink->update(1.0f / kStepsPerSecond);
}
/// The shards that fly while any lock breaks.
constexpr int32_t kOpeningPart = 4;
constexpr int32_t kCoinOpeningPart = 5;

/// The layer of the level's file that stands for one locked look, and the part that shows and breaks it.
struct LockedLook {
    const char* layer = nullptr;
    int32_t part = 0;
};

LockedLook lockedLookOf(int32_t skin, bool coin)
{
    if (skin == 1)
        return coin ? LockedLook{"locked_level_2_coin", 3} : LockedLook{"locked_level_2", 2};
    return coin ? LockedLook{"locked_level_coin", 5} : LockedLook{"locked_level", 4};
}

FlashAnimation* levelAnimation(std::initializer_list<int32_t> parts, int32_t pose)
{
    FlashAnimation* animation = createAnimationParts(FL_MAP_LEVEL, parts);
    if (!animation)
        return nullptr;
    animation->showTimelineStart(pose);
    animation->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return animation;
}

/// The size of the level's file (a copy keeps the file's own size); the fallback while it is not loaded.
Vector levelAnimationSize(Vector fallback)
{
    FlashAnimation* file = createAnimationParts(FL_MAP_LEVEL, {kOpeningPart});
    return file ? Vector{file->width, file->height} : fallback;
}

} // namespace

LevelElement* LevelElement::createForNode(LevelNode* node)
{
    auto* element = new LevelElement();
    element->build(node);
    element->autorelease();
    return element;
}

BaseElement* LevelElement::createCandy(int32_t pose)
{
    BaseElement* candy = levelAnimation({kIdlePose, kPressedPose, kCoinIdlePose, kCoinPressedPose}, pose);
    if (!candy) {
        NX3::log(NX3::LogLevel::Warning, "Map", "the level's element file is not loaded: level %1-%2 shows no candy",
                 node->getPack() + 1, node->getLevel() + 1);
        candy = BaseElement::createWithSize(width, height);
    }
    // the button lays its faces out from its top-left corner
    candy->setAnchors(LEFT | TOP, LEFT | TOP);
    if (!locked)
        addMedals(candy);
    return candy;
}

void LevelElement::addMedals(BaseElement* candy)
{
    // the first four levels teach one mode only, and an event's levels are played in one: one medal, in the middle
    const bool oneMedal = (node->getPack() == 0 && node->getLevel() < 4) || isCurrentPackExtraLevels();
    const char* const places[] = {"_medal", "_medal2", "_medal3"};
    // every face carries the same medals: the counts are one face's
    medalCount = 0;
    wonMedalCount = 0;
    for (int32_t mode = 0; mode < (oneMedal ? 1 : 3); ++mode) {
        const char* place = oneMedal ? places[1] : places[mode];
        if (BaseElement* holder = candy->getChildWithName(ZString::createWithUtf8(place)))
            addMedal(holder, mode);
    }
}

void LevelElement::addMedal(BaseElement* place, int32_t mode)
{
    BaseElement* under = createCentredImage(IMG_MAP_ASSETS_under_medal);
    if (!under)
        return;
    under->setFlag(FLAG_TOUCHABLE, false);
    ++medalCount;
    if (isLevelModeDone(node->getPack(), node->getLevel(), mode)) {
        if (BaseElement* medal = createCentredImage(IMG_MAP_ASSETS_medal)) {
            under->addChild(medal);
            ++wonMedalCount;
        }
    }
    place->addChild(under);
}

BaseElement* LevelElement::createLockedLook() const
{
    const LockedLook look = lockedLookOf(node->getSkin(), coinLevel);
    FlashAnimation* animation = levelAnimation({look.part}, look.part);
    if (animation)
        animation->updateable = false;
    return animation;
}

void LevelElement::build(LevelNode* levelNode)
{
    BaseElement::init();
    node = levelNode;
    const auto coinFruits = coinFruitsEvent();
    coinLevel = coinFruits && coinFruits->isCoinLevel(node);
    Image* plain = Image::createWithQuad(IMG_MAP_ASSETS_locked_level);
    Image* second = Image::createWithQuad(IMG_MAP_ASSETS_locked_level2);
    Image* candySize = Image::createWithQuad(IMG_MAP_ASSETS_candy);
    width = std::max(plain ? plain->width : 0.0f, second ? second->width : 0.0f);
    height = candySize ? candySize->height : width;
    setScale(kScale);
    // progress decides: a level won elsewhere or unlocked before its map state was ever written shows open, and
    // one whose unlocked bit is clear shows locked whatever its map state says
    locked = !isLevelUnlocked(node->getPack(), node->getLevel()) || node->getState() == LevelNode::Opening;
    const Vector animationSize = levelAnimationSize(Vector{width, height});

    blinkContainer = BaseElement::createWithSize(width, height);
    blinkContainer->setAnchors(CENTER, CENTER);
    blinkContainer->visible = false;
    addChild(blinkContainer);

    levelButton = Button::createWithElements(createCandy(coinLevel ? kCoinIdlePose : kIdlePose),
                                             createCandy(coinLevel ? kCoinPressedPose : kPressedPose), 0);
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

    openingHolder = BaseElement::createWithSize(animationSize.x, animationSize.y);
    openingHolder->setAnchors(CENTER, CENTER);
    openingHolder->setFlag(FLAG_TOUCHABLE, false);
    openingHolder->updateable = false;
    openingHolder->setEnabled(locked);
    addChild(openingHolder);
    if (locked)
        addLockedWrapper(animationSize);
    friendsLayer = BaseElement::createWithSize(width, height);
    friendsLayer->setAnchors(CENTER, CENTER);
    friendsLayer->setFlag(FLAG_TOUCHABLE, false);
    friendsLayer->updateable = false;
    addChild(friendsLayer);
    addFriends();
    addOrdinalLabel();
    placeOn(node);
    // an opening cut short when the map was last left plays again
    if (node->getState() == LevelNode::Opening)
        ProcessingQueue::instance()->add(node);
}

void LevelElement::addOrdinalLabel()
{
    // the developer's check of the coin-fruit and hard-level numbering, which count by ordinal
    if (!isDebugInformationOn())
        return;
    ZString* ordinal = ZString::createWithStdString(std::to_string(node->getOrdinal()));
    ordinalLabel = Text::createWithFontAndString(FNT_BIG_FONT, ordinal);
    if (!ordinalLabel)
        return;
    ordinalLabel->setScale(kOrdinalScale);
    ordinalLabel->setAnchors(CENTER, CENTER);
    ordinalLabel->y = kOrdinalY;
    addChild(ordinalLabel);
}

void LevelElement::addLockedWrapper(const Vector& size)
{
    lockedWrapper = BaseElement::createWithSize(size.x, size.y);
    lockedWrapper->setAnchors(CENTER, CENTER);
    lockedWrapper->updateable = false;
    if (BaseElement* look = createLockedLook())
        lockedWrapper->addChild(look);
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
}

std::vector<BaseElement*> LevelElement::socialNetworkFriendPhotos(int32_t pack, int32_t level)
{
    std::vector<BaseElement*> photos;
    FacebookNetworkManager* network = FacebookNetworkManager::instance();
    if (!network->isLoggedIn())
        return photos;
    ZArray<FacebookPlayer>* friends = network->friends();
    for (int32_t i = 0; i < friends->count(); ++i) {
        FacebookPlayer* player = friends->objectAtIndex(i);
        ProgressData* progress = player ? player->progressData() : nullptr;
        if (!progress || progress->pack() != pack || progress->level() != level)
            continue;
        // a friend whose picture has not come yet is left out
        if (Image* photo = player->picture())
            photos.push_back(photo);
    }
    return photos;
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
    // the locked look breaks in place, and the shards of the lock fly over it
    const LockedLook look = lockedLookOf(node->getSkin(), coinLevel);
    lockedWrapper->removeAllChildren();
    if (BaseElement* breaking = createLockedLook()) {
        lockedWrapper->addChild(breaking);
        breaking->updateable = true;
        breaking->playTimeline(look.part);
    }
    lockedWrapper->updateable = true;
    const int32_t shardsPart = coinLevel ? kCoinOpeningPart : kOpeningPart;
    FlashAnimation* shards = levelAnimation({shardsPart}, shardsPart);
    Timeline* timeline = shards ? shards->getTimeline(shardsPart) : nullptr;
    if (!timeline) {
        NX3::log(NX3::LogLevel::Warning, "Map", "the level's element file is not loaded: level %1-%2 opens at once",
                 node->getPack() + 1, node->getLevel() + 1);
        finishOpening();
        return;
    }
    timeline->onFinished = [this](Timeline*) { finishOpening(); };
    openingHolder->addChild(shards);
    openingHolder->updateable = true;
    shards->playTimeline(shardsPart);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MAP_OPEN_LEVEL);
}

void LevelElement::finishOpening()
{
    locked = false;
    levelButton->setEnabled(true);
    lockedWrapper->visible = false;
    lockedWrapper->setEnabled(false);
    openingHolder->setEnabled(false);
    // the candy gets the medals it could not show while locked
    for (int32_t face = 0; face < levelButton->childrenCount(); ++face)
        addMedals(levelButton->getChild(face));
    node->finishOpening();
}

FlashAnimation* LevelElement::blinkAnimation()
{
    ZString* name = ZString::createWithUtf8("blink_anim");
    if (auto* existing = dynamic_cast<FlashAnimation*>(blinkContainer->getChildWithName(name)))
        return existing;
    FlashAnimation* blink = levelAnimation({kBlinkOn, kBlinkOff, kBlinkLoop}, kBlinkOn);
    if (!blink)
        return nullptr;
    blink->setName(name);
    blink->setTimelineLoopTypeForClip(kBlinkLoop, Timeline::TIMELINE_REPLAY);
    // the ring breathes once it has lit up
    if (Timeline* lighting = blink->getTimeline(kBlinkOn))
        lighting->onFinished = [blink](Timeline*) { blink->playTimeline(kBlinkLoop); };
    if (Timeline* going = blink->getTimeline(kBlinkOff))
        going->onFinished = [this](Timeline*) { blinkContainer->visible = blinking; };
    blinkContainer->addChild(blink);
    return blink;
}

void LevelElement::startBlinking()
{
    blinking = true;
    blinkContainer->visible = true;
    const bool firstBlink = blinkContainer->childrenCount() == 0;
    if (FlashAnimation* blink = blinkAnimation()) {
        blink->stopTimeline(kBlinkLoop);
        blink->stopTimeline(kBlinkOff);
        blink->playTimeline(kBlinkOn);
        // a head start of whole seconds keeps the blinking levels of the map out of step
        if (firstBlink)
            advanceBlink(blink, GameRandom::below(kMaxBlinkHeadStart + 1));
    }
}

void LevelElement::stopBlinking()
{
    blinking = false;
    auto* blink = dynamic_cast<FlashAnimation*>(blinkContainer->getChildWithName(ZString::createWithUtf8("blink_anim")));
    if (!blink) {
        blinkContainer->visible = false;
        return;
    }
    blink->stopTimeline(kBlinkLoop);
    blink->stopTimeline(kBlinkOn);
    blink->playTimeline(kBlinkOff);
}

void LevelElement::bounce()
{
    levelButton->playTimeline(0);
}
