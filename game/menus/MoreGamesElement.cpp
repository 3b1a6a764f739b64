#include "game/menus/MoreGamesElement.h"

#include "game/banners/BaseBanner.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MoreGamesScrollableContainer.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ExternalLinks.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr float kMoreGamesEntryGap = 2.0f;
constexpr float kMoreGamesSpacer = 5.0f;
constexpr float kMoreGamesPressedScale = 1.1f;
constexpr float kMoreGamesTextScale = 0.7f;
constexpr float kMoreGamesChildCancel = 10.0f;
constexpr float kMoreGamesFlickWindow = 0.3f;
/// Without the page's layout: a square picture area and the text beside it.
constexpr float kMoreGamesFallbackIcon = 120.0f;
constexpr float kMoreGamesEntryPadding = 16.0f;

const ResourceId kIconFrames[] = {IMG_MENU_MORE_GAMES_game_icon_frame1, IMG_MENU_MORE_GAMES_game_icon_frame2,
                                  IMG_MENU_MORE_GAMES_game_icon_frame3};

Vector layoutSizeOr(ResourceId quad, float fallbackWidth, float fallbackHeight)
{
    const Vector size = Image::getQuadSize(quad);
    return size.x > 0.0f && size.y > 0.0f ? size : Vector{fallbackWidth, fallbackHeight};
}

float listWidth()
{
    return MoreGamesElement::kListWidthShare * ScreenSizeMgr::designWidth;
}

} // namespace

MoreGamesElement* MoreGamesElement::create()
{
    auto* element = new MoreGamesElement();
    element->autorelease();
    return element;
}

bool MoreGamesElement::hasEntries(BaseBannerSystem* bannerSystem)
{
    if (!bannerSystem || !bannerSystem->banners)
        return false;
    for (int32_t i = 0; i < bannerSystem->banners->count(); ++i)
        if (bannerSystem->banners->objectAtIndex(i)->createImageElement(false))
            return true;
    return false;
}

MoreGamesElement* MoreGamesElement::initWith(BaseBannerSystem* newSystem, float listHeight,
                                             BaseElement* horizontalTarget)
{
    init();
    setName(ZString::createWithUtf8("MoreGamesBanner"));
    system = newSystem;
    system->retain();

    auto* box = VBox::alloc();
    box->initWithAlign(HCENTER, kMoreGamesEntryGap, listWidth());
    box->addChild(BaseElement::createWithSize(1.0f, kMoreGamesSpacer));
    entries = box;
    buildEntries();
    box->addChild(BaseElement::createWithSize(1.0f, kMoreGamesSpacer));

    list = MoreGamesScrollableContainer::alloc();
    list->initWithViewSize(box, listWidth(), listHeight);
    list->horizontalTarget = horizontalTarget;
    list->bounceX = false;
    list->yieldDownToChildren = list->yieldMoveToChildren = list->yieldUpToChildren = true;
    list->cancelChildTouchesOnDrag = true;
    list->tapSlop = Vector{ScreenSizeMgr::designWidth, kMoreGamesChildCancel};
    list->flickWindow = kMoreGamesFlickWindow;
    list->setAnchors(TOP | HCENTER, TOP | HCENTER);
    addChild(list);
    list->release();
    setSize(listWidth() * 0.99f / kListWidthShare, listHeight);
    return this;
}

void MoreGamesElement::dealloc()
{
    if (system)
        system->release();
    system = nullptr;
    BaseElement::dealloc();
}

void MoreGamesElement::buildEntries()
{
    for (int32_t i = 0; i < system->banners->count(); ++i) {
        BaseBanner* banner = system->banners->objectAtIndex(i);
        BaseElement* normal = createEntry(i, banner->createImageElement(true), banner->localizedText());
        BaseElement* pressed = createEntry(i, banner->createImageElement(true), banner->localizedText());
        // a banner whose picture cannot be made gives no entry
        if (!normal || !pressed)
            continue;
        pressed->setScale(kMoreGamesPressedScale);
        Button* button = Button::createWithElements(normal, pressed, banner->id);
        button->setSize(normal->width, normal->height);
        button->delegate = this;
        entries->addChild(button);
    }
}

BaseElement* MoreGamesElement::createEntry(int32_t index, BaseElement* picture, ZString* caption)
{
    if (!picture)
        return nullptr;
    const Vector icon = layoutSizeOr(IMG_MENU_MORE_GAMES_M_icon_area, kMoreGamesFallbackIcon, kMoreGamesFallbackIcon);
    const float height = icon.y + 2.0f * kMoreGamesEntryPadding;
    BaseElement* entry = BaseElement::createWithSize(listWidth(), height);
    entry->setAnchors(CENTER, CENTER);

    BaseElement* area = BaseElement::createWithSize(icon.x, icon.y);
    area->setAnchors(VCENTER | LEFT, VCENTER | LEFT);
    area->setPosition(kMoreGamesEntryPadding, 0.0f);
    picture->setAnchors(CENTER, CENTER);
    if (picture->width > 0.0f && picture->height > 0.0f)
        picture->setScale(icon.x / picture->width, icon.y / picture->height);
    area->addChild(picture);
    Image* frame = Image::createWithQuad(kIconFrames[index % 3]);
    frame->setAnchors(CENTER, CENTER);
    area->addChild(frame);
    entry->addChild(area);

    if (caption) {
        const float textLeft = icon.x + 2.0f * kMoreGamesEntryPadding;
        const float textWidth = (listWidth() - textLeft - kMoreGamesEntryPadding) / kMoreGamesTextScale;
        Text* text = Text::createWithFontStringAndWidth(FNT_BIG_FONT, caption, LEFT, textWidth);
        text->setAnchors(VCENTER | LEFT, VCENTER | LEFT);
        text->setScale(kMoreGamesTextScale);
        text->setPosition(textLeft, 0.0f);
        entry->addChild(text);
    }
    return entry;
}

void MoreGamesElement::onButtonPressed(int32_t buttonId)
{
    MenuScreens::playTapSound();
    // a banner removed from the system meanwhile opens nothing
    for (int32_t i = 0; i < system->banners->count(); ++i) {
        BaseBanner* banner = system->banners->objectAtIndex(i);
        if (banner->id == buttonId && banner->url) {
            ZNative::openExternalLink(banner->url);
            return;
        }
    }
}
