/*
 * Assembles a reward popup from a square content box, which holds the rays and the chest, with a
 * title above it and an OK button on the frame's bottom edge. The content and the label are made
 * before the frame, because the frame's height follows from the label's. Opening plays the rays'
 * first clip, whose end reaches timelineFinished and starts the loop and the turning; closing
 * stops both and plays the clip that takes the rays away. Rays and chest are optional: when their
 * animation is not loaded the pointers stay null, and the steps that use them check for that.
 */
#include "game/menus/CommonGiftPopup.h"

#include "game/menus/NamedPart.h"
#include "game/store/screen/StoreFaces.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/PopupDelegate.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

constexpr float kContentSize = 220.0f;
constexpr float kTitleTop = 70.0f;
constexpr float kFrameRoom = 230.0f;
constexpr int32_t kTurnTimeline = 0;

void putInto(BaseElement* holder, BaseElement* element)
{
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    holder->addChild(element);
}

} // namespace

CommonGiftPopup* CommonGiftPopup::initWith(ZString* title, BaseElement* newIcon, int32_t count)
{
    // A throwaway list: initWithEmbedded appends the content to it, and this caller has no use for
    // the result.
    std::vector<BaseElement*> embedded;
    return initWithEmbedded(title, newIcon, count, embedded);
}

CommonGiftPopup* CommonGiftPopup::initWithEmbedded(ZString* title, BaseElement* newIcon, int32_t count,
                                                   std::vector<BaseElement*>& embedded)
{
    BaseElement* content = BaseElement::createWithSize(kContentSize, kContentSize);
    buildRays(content);
    buildGift(content, newIcon, count);
    // The chest's clips come in pairs: 0 opens and 1 closes it with a count, 2 and 3 do the same
    // without one.
    openTimeline = count != -1 ? 0 : 2;
    closeTimeline = count != -1 ? 1 : 3;

    // the titles carry no inline mark for the chest, so it stands under the title
    embedded.push_back(content);
    // The label takes all embedded elements but the last, which is the content just appended. With
    // two elements from the caller the list holds three, and the label shows the first two.
    RichText* label = TextLabelBuilder(title ? title : storeText(kTitleText))
                          .setMaxSize(Vector{PopupFactory::getTextWidth(), 0.0f})
                          .setEmbeddedElements(std::vector<BaseElement*>(embedded.begin(), embedded.end() - 1))
                          .build();
    label->setAnchors(HCENTER | TOP, HCENTER | TOP);
    label->setPosition(0.0f, kTitleTop);
    content->setAnchors(HCENTER | TOP, HCENTER | TOP);
    // The content starts where the label ends: a label 60 high puts it at 70 + 60 = 130.
    content->setPosition(0.0f, kTitleTop + label->height);

    // The frame grows with the title: a label 60 high asks for 60 + 230 + 220 = 510.
    if (!Mok2Popup::initWithDefaultFrame(true, label->height + kFrameRoom + kContentSize))
        return nullptr;
    // The popup is made at least as wide as the frame's middle picture; its height stays.
    setSize(std::max(width, Image::getQuadSize(IMG_POPUP_popup_back_middle).x), height);
    addChild(label);
    addChild(content);
    AnimatedButtonEx* ok = createCaptionButtonAlt(storeText(kOkText), kCloseButtonId, this);
    ok->setAnchors(CENTER, HCENTER | BOTTOM);
    ok->setPosition(0.0f, PopupFactory::getButtonOffset());
    addChild(ok);
    okButton = ok;
    addDimBackground(this);
    return this;
}

void CommonGiftPopup::buildRays(BaseElement* content)
{
    BaseElement* holder = BaseElement::createWithSize(0.0f, 0.0f);
    holder->setAnchors(CENTER, CENTER);
    content->addChild(holder);
    Timeline* turn = Timeline::createWithMaxKeyFrames(2);
    turn->addKeyFrame(KeyFrame::makeRotation(0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    // A full turn ends at the angle it began with, so the replay shows no jump.
    turn->addKeyFrame(KeyFrame::makeRotation(360.0f, KeyFrame::FRAME_TRANSITION_LINEAR, kTurnTime));
    turn->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    holder->addTimelineWithIndex(turn, kTurnTimeline);
    // Set before the rays' clip is looked up, so closeGift can use the holder without a null check
    // even when the clip is missing.
    raysHolder = holder;

    FlashAnimation* light = FlashAnimation::createFromResource(FL_MAP_CHEST_UNLOCK_POPUP, true,
                                                               {kRaysIn, kRaysOut, kRaysLoop});
    if (!light)
        return;
    // These factors add the rays' light to what is behind them instead of covering it.
    light->blendingMode = blendingModeForFactors(BlendFactor::SRC_ALPHA, BlendFactor::ONE);
    light->setTimelineLoopTypeForClip(kRaysLoop, Timeline::TIMELINE_REPLAY);
    light->setTimelinesDelegate(this);
    light->showTimelineStart(kRaysIn);
    putInto(holder, light);
    rays = light;
}

void CommonGiftPopup::buildGift(BaseElement* content, BaseElement* newIcon, int32_t count)
{
    FlashAnimation* chest = FlashAnimation::createFromResource(FL_MAP_CHEST_UNLOCK_POPUP, true, {0, 1, 2, 3});
    BaseElement* iconHolder = content;
    BaseElement* numberHolder = content;
    if (chest) {
        // The still first frame must belong to the clip that openTimeline will play, hence the
        // same test on the count.
        chest->showTimelineStart(count != -1 ? 0 : 2);
        chest->setTimelinesDelegate(this);
        putInto(content, chest);
        giftAnimation = chest;
        // Icon and number are hung in the chest's own tree, so that they follow its animation.
        iconHolder = namedPartOr(chest, "_icon");
        numberHolder = namedPartOr(chest, "_number");
    } else {
        NX3::log(NX3::LogLevel::Warning, "GiftPopup", "The chest is not loaded: the gift shows without it");
    }
    if (newIcon) {
        putInto(iconHolder, newIcon);
        icon = newIcon;
    }
    // Only −1 means no number: a count of 0 still gets its label.
    if (count == -1)
        return;
    const Vector slot = Image::getQuadSize(IMG_MAP_CHEST_UNLOCK_POPUP_M_number);
    RichText* number = TextLabelBuilder(ZString::createWithInt(count))
                           .setColor(249.0f / 255.0f, 207.0f / 255.0f, 1.0f / 255.0f, 1.0f)
                           .setMaxSize(Vector{slot.x, 1.5f * slot.y})
                           .build();
    putInto(numberHolder, number);
    // Without a chest both icon and number would be centred on the content, so the number's top
    // moves to the content's bottom edge.
    if (!chest)
        number->setAnchors(HCENTER | TOP, HCENTER | BOTTOM);
    countLabel = number;
}

void CommonGiftPopup::timelineFinished(Timeline* timeline)
{
    // The rays' timelines end here; all others go on to the base class.
    if (rays && timeline->element == rays) {
        // If closing began while the rays were still coming in, a late end must not start the loop
        // again.
        if (rays->getTimelineIndex(timeline) == kRaysIn && !closing) {
            rays->playTimeline(kRaysLoop);
            raysHolder->playTimeline(kTurnTimeline);
        }
        return;
    }
    GiftPopup::timelineFinished(timeline);
}

void CommonGiftPopup::openGift()
{
    GiftPopup::openGift();
    if (rays)
        rays->playTimeline(kRaysIn);
}

void CommonGiftPopup::closeGift()
{
    // A repeated call while closing does nothing, so the rays' last clip is not started twice.
    if (closing)
        return;
    touchLock = true;
    raysHolder->stopTimeline(kTurnTimeline);
    // The turn can stop at any angle; the last clip plays from the upright position.
    raysHolder->rotation = 0.0f;
    if (rays) {
        rays->stopTimeline(kRaysIn);
        rays->stopTimeline(kRaysLoop);
        rays->playTimeline(kRaysOut);
    }
    GiftPopup::closeGift();
    // nothing will end the chest's closing clip: hide now
    if (!giftAnimation) {
        if (delegate)
            delegate->popupCloseButtonPressed(this);
        Mok2Popup::hide();
    }
}
