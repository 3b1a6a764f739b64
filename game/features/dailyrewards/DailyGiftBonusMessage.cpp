/*
 * Shows and hides the candy bonus panel over a dimming overlay. Build creates both elements
 * disabled and must come before the other calls, since show and hide use them without a check.
 * Show fills the panel and starts the showing clips; shown then opens the period in which update
 * counts and a touch is accepted. Both ways out go through hide, which ends that period first and
 * reports the end either by the panel's clip or by onHidden.
 */
#include "game/features/dailyrewards/DailyGiftBonusMessage.h"

#include "game/features/dailyrewards/DailyGiftIcons.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/Timeline.h"

namespace {

/// "Your candy skin brings an extra booster!"
constexpr int32_t kBonusText = 483;
// The text is laid out larger and then scaled down by this.
constexpr float kBonusTextScale = 0.7f;
constexpr float kOverlayAlpha = 0.6f;
constexpr float kOverlayFade = 0.5f;

// The first key sets the starting alpha at once, the second eases to the target over the fade
// time.
Timeline* bonusOverlayFade(float from, float to)
{
    Timeline* fade = Timeline::createWithMaxKeyFrames(2);
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, from, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    fade->addKeyFrame(KeyFrame::makeColor(1, 1, 1, to, KeyFrame::FRAME_TRANSITION_EASE_OUT, kOverlayFade));
    return fade;
}

void bonusPicture(FlashAnimation* panel, const char* name, ResourceId quad)
{
    BaseElement* slot = panel->getChildWithName(ZString::createWithUtf8(name));
    // Without a picture the child keeps what it already holds, as the children are removed only
    // after this check.
    if (!slot || quad.value == -1)
        return;
    slot->removeAllChildren();
    Image* picture = Image::createWithQuad(quad);
    picture->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    slot->addChild(picture);
}

} // namespace

void DailyGiftBonusMessage::build(BaseElement* container, float width, float height, TimelineDelegate* delegate,
                                  std::function<void()> hidden)
{
    onHidden = std::move(hidden);
    overlay = RectangleElement::create();
    overlay->filled = 1;
    overlay->rectColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // Starts fully transparent; the fades animate this colour's alpha, while the black comes from
    // rectColor.
    overlay->color = {1.0f, 1.0f, 1.0f, 0.0f};
    overlay->setSize(width, height);
    overlay->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    overlay->addTimelineWithIndex(bonusOverlayFade(0.0f, kOverlayAlpha), ClipShow);
    overlay->addTimelineWithIndex(bonusOverlayFade(kOverlayAlpha, 0.0f), ClipHide);
    overlay->setEnabled(false);
    // Added before the panel so that the panel is drawn above the dimming.
    container->addChild(overlay);

    FlashAnimation* parts = createAnimationParts(FL_DAILY_SPIN_CANDY_GIFT, {ClipShow, ClipHide});
    // An empty animation stands in when the parts cannot be made, so panel is never null after
    // build; its missing clips are handled in show and hide.
    panel = parts ? parts : FlashAnimation::create();
    panel->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    panel->setTimelinesDelegate(delegate);
    panel->setEnabled(false);
    container->addChild(panel);
}

void DailyGiftBonusMessage::show(const Rewards::Result& bonus)
{
    if (BaseElement* slot = panel->getChildWithName(ZString::createWithUtf8("_text"))) {
        // The limit is divided by the scale applied below, so the scaled text fills the child: a
        // width of 140 allows 200, and 200 * 0.7 = 140.
        RichText* text = TextLabelBuilder(ResourceId(STR_MENU, kBonusText))
                             .setMaxSize(Vector {slot->width / kBonusTextScale, slot->height / kBonusTextScale})
                             .build();
        text->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        text->setScale(kBonusTextScale);
        slot->addChild(text);
    }
    bonusPicture(panel, "_marker", DailyGiftIcons::rewardBigIcon(bonus));
    bonusPicture(panel, "_sweets_marker", DailyGiftIcons::candyProducts(bonus.type));
    elapsed = 0.0f;
    for (BaseElement* element : {static_cast<BaseElement*>(overlay), static_cast<BaseElement*>(panel)}) {
        element->setEnabled(true);
        element->playTimeline(ClipShow);
    }
    // a panel without its clips shows at once and hides through onHidden
    if (!panel->getTimeline(ClipShow))
        shown();
}

void DailyGiftBonusMessage::update(float delta)
{
    // Time counts only from shown on, so the showing clip does not use up any of the display time.
    if (!showing)
        return;
    elapsed += delta;
    if (elapsed >= kShowSeconds)
        hide();
}

bool DailyGiftBonusMessage::touched()
{
    if (!showing)
        return false;
    hide();
    return true;
}

void DailyGiftBonusMessage::hide()
{
    // Cleared first, so a touch or an update during the hiding clip cannot start the hiding again.
    showing = false;
    overlay->playTimeline(ClipHide);
    if (panel->getTimeline(ClipHide))
        panel->playTimeline(ClipHide);
    else if (onHidden)
        onHidden();
}
