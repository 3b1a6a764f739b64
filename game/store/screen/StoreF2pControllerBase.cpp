/*
 * Sets up what store screens share: the frame, the iris transition, the back key, the title and
 * the items list. initWith() comes first, since later steps read the parent, data provider and
 * category it stores. Cards go through makeCardRows() into rows, installList() puts the rows on
 * the screen, and replaceItemsList() keeps the list with one extra reference, which dealloc()
 * gives up.
 */
#include "game/store/screen/StoreF2pControllerBase.h"

#include "game/effects/AppertureTransition.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreLayout.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <GLES2/gl2.h>

namespace {

constexpr int32_t kBackKey = 0;

} // namespace

void StoreF2pControllerBase::draw()
{
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    Mok2View::draw();
}

StoreF2pControllerBase* StoreF2pControllerBase::initWith(View* parent,
                                                         std::shared_ptr<StoreF2pDataProvider> newDataProvider,
                                                         std::shared_ptr<StoreF2pCategory> newCategory,
                                                         int32_t newTutorialType)
{
    Mok2View::initWithParent(parent);
    dataProvider = std::move(newDataProvider);
    category = std::move(newCategory);
    tutorialType = newTutorialType;
    // The frame reads dataProvider, so the members above are set before it is built.
    frame = new StoreF2pCommonElement();
    frame->autorelease();
    frame->initWith(this, dataProvider);
    addChildWithIndex(frame, kFrameChild);
    setTransition(AppertureTransition::create(this));
    if (keyHandlers.find(kBackKey) == keyHandlers.end()) {
        setKeyHandler(kBackKey, [this] {
            playTapSound();
            // With a non-zero tutorialType the key never closes the screen. The tap sound plays
            // and true is returned even when the press is refused.
            if (!Mok2ProcessingSupervisor::instance().isShown() && !isTransitionActive() && tutorialType == 0)
                deactivate();
            return true;
        });
    }
    return this;
}

void StoreF2pControllerBase::dealloc()
{
    if (itemsList)
        itemsList->release();
    itemsList = nullptr;
    Mok2View::dealloc();
}

void StoreF2pControllerBase::replaceItemsList(StoreF2pItemsList* list)
{
    // autorelease() balances the retain() taken when the old list was stored. The new list must
    // not be null, and it is not added to the screen here; installList() does that.
    if (itemsList) {
        removeChild(itemsList);
        itemsList->autorelease();
    }
    itemsList = list;
    itemsList->retain();
}

void StoreF2pControllerBase::onPowerupCounterPressed(StoreF2pCommonElement*, int32_t id)
{
    // Under a parent that is not a store screen the cast gives null and the press is dropped.
    if (auto* store = dynamic_cast<StoreF2pControllerBase*>(parentView))
        store->onChildPowerupCounterPressed(id);
}

void StoreF2pControllerBase::setTitle(const std::string& text)
{
    if (!category)
        return;
    BaseElement* title = createCategoryTitle(ZString::createWithUtf8(text.c_str()));
    title->setAnchors(HCENTER | TOP, HCENTER | TOP);
    title->setPosition(0.0f, Image::getQuadOffset(IMG_STORE_F2P_M_title).y);
    addChildWithIndex(title, kTitleChild);
}

void StoreF2pControllerBase::addContent(BaseElement* element)
{
    element->setAnchors(LEFT | TOP, LEFT | TOP);
    ScreenSizeMgr::attachElement(element, LEFT | TOP, 1);
    addChild(element);
}

bool StoreF2pControllerBase::acceptsPresses()
{
    // the iris that brings a category screen in or out is its parent's
    const bool moving = isTransitionActive() || (parentView && parentView->isTransitionActive());
    return !moving && !Mok2ProcessingSupervisor::instance().isShown();
}

// The returned list is autoreleased; to become itemsList it must still be passed to
// replaceItemsList().
StoreF2pItemsList* StoreF2pControllerBase::installList(const std::vector<BaseElement*>& items, float spacing, float top,
                                                       float bottom)
{
    const Vector size = StoreHelper::getCategoryListSize();
    auto* list = new StoreF2pItemsList();
    list->autorelease();
    list->initWith(items, size.x, size.y, spacing, top, bottom);
    list->setPosition(0.0f, Image::getQuadOffset(IMG_STORE_F2P_M_list_top).y);
    addContent(list);
    return list;
}

// Measures from the middle slot's right edge to the right slot's left edge: slots at x 200 (300
// wide) and x 520 give 520 - 200 - 300 = 20.
float cardRowGap()
{
    return Image::getQuadOffset(IMG_STORE_F2P_M_icons_btn_right).x - Image::getQuadOffset(IMG_STORE_F2P_M_icons_btn_middle).x -
           Image::getQuadSize(IMG_STORE_F2P_M_icons_btn_middle).x;
}

std::vector<BaseElement*> makeCardRows(const std::vector<BaseElement*>& cards, float gap)
{
    std::vector<BaseElement*> rows;
    // Five cards give i = 0, 2 and 4, so three rows; at 4 the check 5 < 5 fails and the row holds
    // one card. No cards give no rows.
    for (size_t i = 0; i < cards.size(); i += 2) {
        auto* row = new HBox();
        row->autorelease();
        row->initWithAlign(BaseElement::VCENTER, gap, Image::getQuadSize(IMG_STORE_F2P_M_icons_btn).y);
        row->addChild(cards[i]);
        if (i + 1 < cards.size())
            row->addChild(cards[i + 1]);
        rows.push_back(row);
    }
    return rows;
}
