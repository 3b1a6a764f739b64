/*
 * Builds the gift screen's layers from the game's own resources: a mirrored background under a
 * vignette, an animated head with its title, and one day cell per call. The add methods attach to
 * the container they are given, so the order of calls sets the order of the layers.
 * PromoViewBuilder calls the same methods for single slots, so none of them relies on another
 * having run.
 */
#include "game/features/dailyrewards/DefaultViewBuilder.h"

#include "game/features/dailyrewards/DSFSupport.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

/// The gift's title.
constexpr int32_t kDailyGiftTitleText = 481;

// The anchors make the element's own centre the reference point; attaching it then ties that point
// to the centre of the screen.
void centreOnScreen(BaseElement* element)
{
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    ScreenSizeMgr::attachElement(element, BaseElement::CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
}

} // namespace

void DefaultViewBuilder::addBackground(BaseElement* container)
{
    BaseElement* pair = Image::createMirroredPair(IMG_DAILY_SPIN_FTP_BGR_bgr);
    centreOnScreen(pair);
    container->addChild(pair);
    Image* vignette = Image::createWithQuad(IMG_DAILY_SPIN_FTP_vignette);
    centreOnScreen(vignette);
    container->addChild(vignette);
}

void DefaultViewBuilder::addHead(BaseElement* container)
{
    FlashAnimation* head = createAnimationParts(FL_DAILY_SPIN_FTP, {0});
    // Without its animation the head is left out, and the rest of the screen can still be built.
    if (!head)
        return;
    head->setAnchors(BaseElement::HCENTER | BaseElement::TOP, BaseElement::HCENTER | BaseElement::TOP);
    ScreenSizeMgr::attachElement(head, BaseElement::HCENTER | BaseElement::TOP, ScreenSizeMgr::ANCHOR_SCREEN);
    // The title hangs in the animation's named slot, so it follows the clip, and its size is
    // limited to the marker's quad. If the slot is missing, the head plays without a title.
    if (BaseElement* slot = head->getChildWithName(ZString::createWithUtf8("_daily_reward_title"))) {
        RichText* title = TextLabelBuilder(ResourceId(STR_MENU, kDailyGiftTitleText))
                              .setMaxSize(Image::getQuadSize(IMG_DAILY_SPIN_FTP_M_daily_reward_title))
                              .build();
        title->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        slot->addChild(title);
    }
    container->addChild(head);
    head->playTimeline(0);
}

ResourceId DefaultViewBuilder::claimButtonQuad()
{
    return IMG_DAILY_SPIN_FTP_M_collect_btn;
}

DSFSupport* DefaultViewBuilder::createDayCell(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                              std::function<void(bool)> onAppeared, std::function<void()> onTaken,
                                              BaseElement*)
{
    // The character parameter is unnamed because these cells show none; both callbacks are moved
    // on into the cell.
    return DSFSupportDefault::create(index, currentDay, reward, std::move(onAppeared), std::move(onTaken), screen);
}

int64_t DefaultViewBuilder::giftResource()
{
    return FL_DAILY_SPIN_FTP_DAYS;
}
