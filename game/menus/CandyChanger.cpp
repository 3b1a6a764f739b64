/*
 * Shows one skin's picture and turns taps into changes of purchase state. A tap does not swap the
 * picture itself: it marks the old skin owned and the next one selected, and the swap follows when
 * PurchaseHelper reports the selection to onStateChanged. That also starts the pop, during which
 * busy holds off further taps until timelineFinished clears it. A selection made elsewhere takes
 * the same path.
 */
#include "game/menus/CandyChanger.h"

#include "game/menus/MenuScreens.h"
#include "game/store/StoreHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Touch.h"

#include <vector>

namespace {


/// The pictures of the skins, in the order of the economy's list; picture 6 is not used.
const ResourceId kPictures[] = {
    IMG_MAIN_MENU_BUTTONS_mok2_candy_1, IMG_MAIN_MENU_BUTTONS_mok2_candy_5, IMG_MAIN_MENU_BUTTONS_mok2_candy_3,
    IMG_MAIN_MENU_BUTTONS_mok2_candy_2, IMG_MAIN_MENU_BUTTONS_mok2_candy_4, IMG_MAIN_MENU_BUTTONS_mok2_candy_7,
    IMG_MAIN_MENU_BUTTONS_mok2_candy_8, IMG_MAIN_MENU_BUTTONS_mok2_candy_9,
};

bool sameId(const ZString* a, const ZString* b)
{
    // Compares the text, not the pointers, and a null matches nothing, not even another null.
    return a && b && a->getUtf8String() == b->getUtf8String();
}

Timeline* popTimeline()
{
    // Jumps to 1.2, eases to 0.9, then settles at 1.0, the scale the picture must end on; the two
    // eased steps take kPopStep each.
    Timeline* timeline = Timeline::createWithMaxKeyFrames(3);
    timeline->addKeyFrame(KeyFrame::makeScale(1.2f, 1.2f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, KeyFrame::FRAME_TRANSITION_EASE_OUT, CandyChanger::kPopStep));
    timeline->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, CandyChanger::kPopStep));
    return timeline;
}

} // namespace

CandyChanger* CandyChanger::create(CandyChangerDelegate* delegate)
{
    auto* changer = new CandyChanger();
    changer->autorelease();
    return changer->initWith(delegate);
}

ResourceId CandyChanger::skinPicture(ZString* skinId)
{
    const std::vector<ZString*>& skins = PurchaseHelper::getCandySkinIds();
    // Bounded by both lists, so a skin past the eighth has no picture. Position decides, not the
    // number in the quad's name: the second id gets candy_5.
    for (size_t i = 0; i < skins.size() && i < std::size(kPictures); ++i)
        if (sameId(skins[i], skinId))
            return kPictures[i];
    return ResourceId();
}

CandyChanger* CandyChanger::initWith(CandyChangerDelegate* newDelegate)
{
    BaseElement::init();
    delegate = newDelegate;
    // Paired with the removal in dealloc; without that, PurchaseHelper would keep a pointer to a
    // destroyed object.
    PurchaseHelper::addStateChangedDelegate(this);
    busy = false;
    pressed = false;
    const std::vector<ZString*>& skins = PurchaseHelper::getCandySkinIds();
    // The list must not be empty. Its first skin stands in when none is selected.
    ZString* selected = skins.front();
    for (ZString* skin : skins)
        if (PurchaseHelper::getAmount(skin) == PurchaseHelper::Selected) {
            selected = skin;
            break;
        }
    setPicture(selected);
    return this;
}

void CandyChanger::dealloc()
{
    PurchaseHelper::removeStateChangedDelegate(this);
    zReleaseAndSet(currentSkin, static_cast<ZString*>(nullptr));
    BaseElement::dealloc();
}

void CandyChanger::setPicture(ZString* skinId)
{
    ZString* copy = ZString::createWithStdString(skinId->getUtf8String());
    // The copy is made and retained before the old id is released, so passing currentSkin itself
    // works.
    copy->retain();
    zReleaseAndSet(currentSkin, copy);
    // an id without a picture shows the first skin's
    ResourceId quad = skinPicture(currentSkin);
    if (quad == ResourceId())
        quad = kPictures[0];
    Image* picture = Image::createWithQuad(quad);
    picture->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    // Every skin is offset from the first candy's quad, so pictures of different sizes keep their
    // place under the title.
    Image::setElementPositionWithRelativeQuadOffset(picture, IMG_MAIN_MENU_BUTTONS_mok2_candy_1, quad);
    // The picture always lives at index 0, where onStateChanged looks for it; on the first call
    // there is nothing to remove.
    if (getChildren() && getChildren()->count() > 0)
        removeChildWithIndex(0);
    addChildWithIndex(picture, 0);
    // The touch area follows the new picture, since inside tests against this size.
    setSize(picture->width, picture->height);
}

bool CandyChanger::inside(const NX::Touch& touch) const
{
    // The right and bottom edges are outside: with drawX 10 and width 50, x 10 counts and x 60
    // does not.
    return touch.x >= drawX && touch.x < drawX + width && touch.y >= drawY && touch.y < drawY + height;
}

bool CandyChanger::onTouchDown(const NX::Touch& touch)
{
    if (!inside(touch))
        return false;
    pressed = true;
    return true;
}

bool CandyChanger::onTouchMove(const NX::Touch& touch)
{
    // Sliding off does not clear pressed, so a finger that slides back and lifts inside still
    // counts as a tap.
    return pressed && inside(touch);
}

bool CandyChanger::onTouchUp(const NX::Touch& touch)
{
    if (!pressed || !inside(touch)) {
        pressed = false;
        return false;
    }
    // During the pop the tap is still consumed, but it changes nothing and makes no sound.
    if (!busy) {
        if (ZString* next = findNextOwnedSkin()) {
            // Held across both calls, as they can set off listeners. The old skin is given up
            // first, while currentSkin still names it; the second call may replace currentSkin.
            next->retain();
            PurchaseHelper::setState(currentSkin, PurchaseHelper::Owned, false);
            PurchaseHelper::setState(next, PurchaseHelper::Selected, false);
            next->release();
        } else if (delegate) {
            delegate->onCandyChangerPressed();
        }
        MenuScreens::playTapSound();
    }
    pressed = false;
    return true;
}

ZString* CandyChanger::findNextOwnedSkin() const
{
    const std::vector<ZString*>& skins = PurchaseHelper::getCandySkinIds();
    size_t current = 0;
    while (current < skins.size() && !sameId(skins[current], currentSkin))
        ++current;
    // With four skins and the third worn, the order is fourth, first, second, third. If the
    // current id isn't in the list, current equals its size, this loop is skipped and the next one
    // covers the whole list.
    for (size_t i = current + 1; i < skins.size(); ++i)
        if (PurchaseHelper::getAmount(skins[i]) == PurchaseHelper::Owned)
            return skins[i];
    // up to the current one itself: with none worn the first skin is shown, and it may be owned
    for (size_t i = 0; i <= current && i < skins.size(); ++i)
        if (PurchaseHelper::getAmount(skins[i]) == PurchaseHelper::Owned)
            return skins[i];
    return nullptr;
}

void CandyChanger::onStateChanged(ZString* itemId, int32_t state)
{
    // The Owned report for the skin just taken off ends here, as do changes to other kinds of
    // item.
    if (state != PurchaseHelper::Selected || !StoreHelper::isCandySkinId(itemId))
        return;
    setPicture(itemId);
    Timeline* pop = popTimeline();
    // Makes timelineFinished run at the end of the pop; without it busy would stay set and taps
    // would stop working.
    pop->delegate = this;
    BaseElement* picture = getChild(0);
    picture->addTimelineWithIndex(pop, 0);
    picture->playTimeline(0);
    busy = true;
}

void CandyChanger::timelineFinished(Timeline*)
{
    busy = false;
}
