/*
 * Builds a popup that stacks a star decoration, a title and a row of two round counters, one for
 * achievements and one for medals. `createGameCompletedPopup` fills a vertical box as wide as the
 * popup frame's middle piece and hands it to `createPopupWithContent`. Sizes and offsets are
 * mostly read from the art quads, so the layout follows the art, with a few tuned factors on top.
 */
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AchievementCounts.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

#include <string>

namespace {

constexpr int32_t kCompletedTopCentre = BaseElement::HCENTER | BaseElement::TOP;

/// The stars across the top: the picture and its mirror meeting in the middle.
BaseElement* starsDecoration()
{
    // The holder is two pictures wide and one and a half tall: a 100 by 40 picture gives 200 by
    // 60, which leaves 10 units free above and below.
    const Vector size = Image::getQuadSize(IMG_MENU_END_GAME_POPUP_decor_stars_top);
    BaseElement* decoration = BaseElement::create();
    decoration->setSize(2.0f * size.x, 1.5f * size.y);
    Image* right = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_decor_stars_top);
    // The picture's right edge is tied to the holder's centre, so it fills the left half and its
    // mirror the right half. The shifts of 1.5 push each over the middle, an overlap of 3 units
    // that hides the seam.
    right->setAnchors(BaseElement::RIGHT | BaseElement::VCENTER, BaseElement::CENTER);
    right->setPosition(1.5f, 0.0f);
    decoration->addChild(right);
    Image* left = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_decor_stars_top);
    left->setAnchors(BaseElement::LEFT | BaseElement::VCENTER, BaseElement::CENTER);
    left->scaleX = -1.0f;
    left->setPosition(-1.5f, 0.0f);
    decoration->addChild(left);
    return decoration;
}

} // namespace

namespace PopupFactory {

// Returns the circle with the icon and the "value/maximum" pill as its children. The pill is
// centred on the circle's bottom edge, so half of it hangs outside the circle's own size, and a
// layout has to leave room for that. The value is shown as given, even above the maximum.
BaseElement* createProgressCounter(ResourceId icon, int32_t value, int32_t maximum)
{
    Image* circle = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_circle_back);
    Image* picture = Image::createWithQuad(icon);
    picture->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    // The icon goes where the art places it relative to the circle, so an icon passed in has to be
    // laid out against that same circle quad.
    const Vector at = Image::getRelativeQuadOffset(IMG_MENU_END_GAME_POPUP_circle_back, icon);
    picture->setPosition(at.x, at.y);
    circle->addChild(picture);

    const Vector cap = Image::getQuadSize(IMG_MENU_END_GAME_POPUP_total_back_side);
    const Vector tile = Image::getQuadSize(IMG_MENU_END_GAME_POPUP_total_back_tile);
    BaseElement* pill = BaseElement::create();
    pill->setSize(0.8f * circle->width, cap.y);
    pill->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::BOTTOM);
    circle->addChild(pill);
    Image* left = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_total_back_side);
    left->setAnchors(BaseElement::LEFT | BaseElement::BOTTOM, BaseElement::LEFT | BaseElement::BOTTOM);
    left->scaleX = -1.0f;
    pill->addChild(left);
    Image* middle = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_total_back_tile);
    middle->setAnchors(BaseElement::HCENTER | BaseElement::BOTTOM, BaseElement::HCENTER | BaseElement::BOTTOM);
    // Stretches the tile between the caps, reaching a tenth of a cap under or over each one so
    // that no gap opens. With a pill of 160, caps of 20 and a tile of 4, the scale is (160 - 36) /
    // 4 = 31, so the tile covers 124 units. A tile without width keeps scale 1 instead of dividing
    // by zero.
    middle->scaleX = tile.x > 0.0f ? (pill->width - 1.8f * cap.x) / tile.x : 1.0f;
    pill->addChild(middle);
    Image* right = Image::createWithQuad(IMG_MENU_END_GAME_POPUP_total_back_side);
    right->setAnchors(BaseElement::RIGHT | BaseElement::BOTTOM, BaseElement::RIGHT | BaseElement::BOTTOM);
    pill->addChild(right);

    TextLabelBuilder builder(std::to_string(value) + "/" + std::to_string(maximum));
    RichText* text = builder.setColor(0.0f, 0.0f, 0.0f, 1.0f).setOption().build();
    text->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    text->setScale(0.44f);
    pill->addChild(text);
    return circle;
}

Mok2Popup* createGameCompletedPopup()
{
    const float width = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;
    VBox* box = VBox::alloc();
    box->initWithAlign(BaseElement::HCENTER, 0.0f, width);
    box->setAnchors(kCompletedTopCentre, kCompletedTopCentre);
    box->addChild(starsDecoration());
    TextLabelBuilder title(ResourceId(STR_MENU, 219));
    box->addChild(title.setMaxSize(Vector{0.8f * width, 0.6f * ScreenSizeMgr::designHeight}).build());

    const Vector circle = Image::getQuadSize(IMG_MENU_END_GAME_POPUP_circle_back);
    // The horizontal distance between the two marker quads is the step from one circle to the
    // next, so taking off the circle's width leaves the gap: a step of 230 with circles of 180
    // gives 50.
    const float gap = Image::getRelativeQuadOffset(IMG_MENU_END_GAME_POPUP_M_ions, IMG_MENU_END_GAME_POPUP_M_icons_offset_f2p).x -
                      circle.x;
    auto* row = new HBox();
    // Balances the count from `new`; from then on the box keeps the row alive as its child.
    row->autorelease();
    // The row is taller than a circle to make room for the pills that hang below the circles.
    row->initWithAlign(BaseElement::VCENTER, gap,
                       circle.y + Image::getQuadSize(IMG_MENU_END_GAME_POPUP_total_back_tile).y - 20.0f);
    // Read once, so the unlocked and total numbers come from the same reading.
    const AchievementCounts achievements = getAchievementCounts();
    row->addChild(createProgressCounter(IMG_MENU_END_GAME_POPUP_achiv, achievements.unlocked, achievements.total));
    row->addChild(createProgressCounter(IMG_MENU_END_GAME_POPUP_medal, getTotalMedals(), getMaxMedals()));
    box->addChild(row);
    // An empty element with height alone, which keeps 55 units free beneath the counters.
    BaseElement* spacer = BaseElement::create();
    spacer->setSize(0.0f, 55.0f);
    box->addChild(spacer);
    return createPopupWithContent(box, nullptr, true, false, 35.0f, 45.0f);
}

} // namespace PopupFactory
