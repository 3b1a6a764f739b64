/*
 * Builds a popup with a gift animation that holds a power-up's icon, a text beside it, and a close
 * and a confirm button. `create` allocates and autoreleases the popup and then lets `initWith`
 * fill it. The kind picks the text and icon from a table; a kind outside the table, or a frame
 * that cannot be made, gives null.
 */
#include "game/level/hud/PowerGiftPopup.h"

#include "game/level/hud/LevelStrings.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr float kContentHeight = 200.0f;
constexpr float kContentTop = 70.0f;
constexpr float kFrameBottom = 90.0f;
// Index of the confirm button's caption among the menu strings, read through `levelString`.
constexpr int32_t kConfirmCaption = 136;

// What differs between the gifts: the index of the menu string and the store icon.
struct GiftKind {
    int32_t text = 0;
    ResourceId icon;
};

/// Kinds 2 balloons, 3 hints, 4 teleports, 5 bombs.
const GiftKind kKinds[] = {{217, IMG_STORE_F2P_balloon},
                           {135, IMG_STORE_F2P_hints},
                           {217, IMG_STORE_F2P_teleport},
                           {217, IMG_STORE_F2P_bomb}};

} // namespace

PowerGiftPopup* PowerGiftPopup::create(int32_t kind)
{
    PowerGiftPopup* popup = alloc();
    // Done before `initWith`, so a popup whose setup returns null is still released.
    popup->autorelease();
    return popup->initWith(kind);
}

PowerGiftPopup* PowerGiftPopup::initWith(int32_t newKind)
{
    kind = newKind;
    // Set before the content is built, because the animation is placed at the start of
    // `openTimeline` further down.
    openTimeline = 2;
    closeTimeline = 1;
    if (kind < 2 || kind > 5) {
        NX3::log(NX3::LogLevel::Warning, "PowerGiftPopup", "No power-up gift of kind %1", kind);
        return nullptr;
    }
    // The table starts at kind 2, so kind 3 reads entry 1. The range check above must change
    // together with the table.
    const GiftKind& gift = kKinds[kind - 2];

    const float contentWidth = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;
    BaseElement* content = BaseElement::createWithSize(contentWidth, kContentHeight);
    content->setAnchors(HCENTER | TOP, HCENTER | TOP);
    content->setPosition(0.0f, kContentTop);

    FlashAnimation* animation = FlashAnimation::createFromResource(FL_STORE_ANIMATIONS_F2P, true, {0, 1});
    if (!animation) {
        NX3::log(NX3::LogLevel::Warning, "PowerGiftPopup", "The gift animation is not loaded: the gift is empty");
        // An empty animation stands in, so the popup still gets its text and buttons.
        animation = FlashAnimation::create();
    }
    animation->setAnchors(CENTER, CENTER);
    animation->setPosition(-200.0f, 0.0f);
    Image* icon = Image::createWithQuad(gift.icon);
    icon->setAnchors(CENTER, CENTER);
    // The icon goes inside the named part of the animation and so moves with it. If that part is
    // not found, the icon is left out.
    if (BaseElement* cargo = animation->getChildWithName(ZString::createWithUtf8("_cargo_1")))
        cargo->addChild(icon);
    animation->showTimelineStart(openTimeline);
    animation->setTimelinesDelegate(this);
    content->addChild(animation);
    giftAnimation = animation;

    TextLabelBuilder builder(ResourceId(STR_MENU, gift.text));
    builder.setFont(FNT_BIG_FONT)
        .setSecondFont(FNT_BIG_FONT)
        .setMaxSize(Vector{contentWidth - 230.0f, kContentHeight})
        .setAlignment(LEFT);
    RichText* text = builder.build();
    text->setAnchors(LEFT | VCENTER, LEFT | VCENTER);
    text->setPosition(190.0f, -20.0f);
    content->addChild(text);

    // The frame is 360 high: 200 of content, 70 above it and 90 below, where the confirm button
    // sits.
    if (!initWithDefaultFrame(true, kContentHeight + kContentTop + kFrameBottom))
        return nullptr;
    addChild(content);
    addChild(createPopupCloseButton(kCloseButtonId, this));
    AnimatedButtonEx* confirm = createCaptionButtonAlt(levelString(kConfirmCaption), kConfirmButtonId, this);
    confirm->setAnchors(CENTER, HCENTER | BOTTOM);
    confirm->setPosition(0.0f, PopupFactory::getButtonOffset());
    addChild(confirm);
    addDimBackground(this);
    return this;
}
