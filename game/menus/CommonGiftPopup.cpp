#include "game/menus/CommonGiftPopup.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

#include <algorithm>

namespace {

constexpr float kContentSize = 220.0f;
constexpr float kTitleTop = 70.0f;
constexpr float kFrameRoom = 230.0f;

ZString* menuString(int32_t index)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}

} // namespace

CommonGiftPopup* CommonGiftPopup::initWith(ZString* title, BaseElement* newIcon, int32_t count)
{
    // the store's gift: clip 2 opens it, clip 1 closes it
    openTimeline = 2;
    closeTimeline = 1;
    const float contentWidth = Image::getQuadSize(IMG_POPUP_popup_back_middle).x;

    RichText* label = TextLabelBuilder(title ? title : menuString(kTitleText))
                          .setMaxSize(Vector{PopupFactory::getTextWidth(), 0.0f})
                          .build();
    label->setAnchors(HCENTER | TOP, HCENTER | TOP);
    label->setPosition(0.0f, kTitleTop);

    BaseElement* content = BaseElement::createWithSize(kContentSize, kContentSize);
    content->setAnchors(HCENTER | TOP, HCENTER | TOP);
    content->setPosition(0.0f, kTitleTop + label->height);
    FlashAnimation* animation = FlashAnimation::createFromResource(FL_STORE_ANIMATIONS_F2P, true, {0, 1});
    if (!animation) {
        NX3::log(NX3::LogLevel::Warning, "GiftPopup", "The gift animation is not loaded: the gift is empty");
        animation = FlashAnimation::create();
    }
    animation->setAnchors(CENTER, CENTER);
    animation->showTimelineStart(openTimeline);
    animation->setTimelinesDelegate(this);
    content->addChild(animation);
    giftAnimation = animation;
    BaseElement* cargo = animation->getChildWithName(ZString::createWithUtf8("_cargo_1"));
    if (!cargo)
        cargo = animation;
    if (newIcon) {
        newIcon->setAnchors(CENTER, CENTER);
        cargo->addChild(newIcon);
        icon = newIcon;
    }
    if (count != -1) {
        RichText* number = TextLabelBuilder(ZString::createWithInt(count))
                               .setColor(249.0f / 255.0f, 207.0f / 255.0f, 1.0f / 255.0f, 1.0f)
                               .build();
        number->setAnchors(HCENTER | TOP, HCENTER | BOTTOM);
        cargo->addChild(number);
        countLabel = number;
    }

    if (!Mok2Popup::initWithDefaultFrame(true, label->height + kFrameRoom + kContentSize))
        return nullptr;
    setSize(std::max(width, contentWidth), height);
    addChild(label);
    addChild(content);
    AnimatedButtonEx* ok = createCaptionButtonAlt(menuString(kOkText), kCloseButtonId, this);
    ok->setAnchors(CENTER, HCENTER | BOTTOM);
    ok->setPosition(0.0f, PopupFactory::getButtonOffset());
    addChild(ok);
    addDimBackground(this);
    return this;
}
