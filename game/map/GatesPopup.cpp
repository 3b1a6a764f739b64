#include "game/map/GatesPopup.h"

#include "game/map/GatesNode.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/TimerElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

#include <string>

namespace {

constexpr int32_t kTopCentre = BaseElement::HCENTER | BaseElement::TOP;
constexpr int32_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr int32_t kBuyId = 2;
constexpr int32_t kWatchId = 1;
/// The labels' brown.
constexpr RGBAColor kTimerInk{0.29f, 0.18f, 0.1f, 1.0f};

/// A plain element of the marker's size with the content centred in it.
BaseElement* block(ResourceId marker, BaseElement* content)
{
    const Vector size = Image::getQuadSize(marker);
    BaseElement* area = BaseElement::create();
    area->setSize(size.x, size.y);
    content->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    area->addChild(content);
    return area;
}

/// A title as wide as its marker at most, centred in the marker's block.
BaseElement* title(int32_t index, ResourceId marker)
{
    TextLabelBuilder builder(ResourceId(STR_MENU, index));
    return block(marker, builder.setMaxSize(Vector{Image::getQuadSize(marker).x, 0.0f}).setOption().build());
}

/// A caption that keeps to the width of the video caption area, on one centred line; white, as the deep face of
/// the long button wants it.
RichText* caption(int32_t index)
{
    TextLabelBuilder builder(ResourceId(STR_MENU, index));
    return builder.setAlignment(BaseElement::HCENTER)
        .setColor(1.0f, 1.0f, 1.0f, 1.0f)
        .setMaxSize(Vector{Image::getQuadSize(IMG_POPUP_M_txt_btn_video).x, 0.0f})
        .build();
}

/// Placed LEFT|TOP where its quad stands relative to the button marker.
void placeOnButton(BaseElement* element, ResourceId button, ResourceId quad)
{
    element->setAnchors(kTopLeft, kTopLeft);
    const Vector at = Image::getRelativeQuadOffset(button, quad);
    element->setPosition(at.x, at.y);
}

/// A button face's caption in its area and its icon, each where the art puts it on the button marker.
BaseElement* buttonContent(ResourceId button, ResourceId captionArea, int32_t captionIndex, ResourceId icon)
{
    BaseElement* content = BaseElement::create();
    content->setAnchors(kTopLeft, kTopLeft);
    BaseElement* area = block(captionArea, caption(captionIndex));
    placeOnButton(area, button, captionArea);
    content->addChild(area);
    Image* picture = Image::createWithQuad(icon);
    placeOnButton(picture, button, icon);
    content->addChild(picture);
    return content;
}

BaseElement* longButtonBackground()
{
    BaseElement* copy = FlashAnimation::createCopyOfResource(FL_MENU_BUTTON_LONG, true);
    return copy ? copy : FlashAnimation::create();
}

/// Internet first, then the video and the configuration: the cheap test decides most often.
bool watchAvailable()
{
    return ZNative::isInternetReachable() && GatesPopup::videoOfferAvailable && GatesPopup::videoOfferAvailable();
}

/// Only what shows and takes touches changes; the button keeps updating, so its check keeps running.
void applyAvailability(AnimatedButtonEx* button)
{
    const bool available = watchAvailable();
    button->visible = available;
    button->setFlag(BaseElement::FLAG_TOUCHABLE, available);
}

/// Blocks at their markers' distances below the top marker, the buttons reporting to the popup.
Mok2Popup* assemble(ResourceId top, GatesNode* gate, std::initializer_list<std::pair<ResourceId, BaseElement*>> texts)
{
    const float topY = Image::getQuadOffset(top).y;
    const Vector bottom = Image::getQuadOffset(IMG_POPUP_M_popup_back_bottom_gate);
    const float height = bottom.y + Image::getQuadSize(IMG_POPUP_M_popup_back_bottom_gate).y - topY;
    Mok2Popup* popup = PopupFactory::createPopup(true, height);
    auto add = [&](ResourceId marker, BaseElement* element) {
        element->setAnchors(kTopCentre, kTopCentre);
        element->setPosition(0.0f, Image::getQuadOffset(marker).y - topY);
        popup->addChild(element);
    };
    for (const auto& [marker, element] : texts)
        add(marker, element);
    add(IMG_POPUP_M_txt_popup_body, GatesPopup::createMedalsText(gate->getRequiredMedals() - getTotalMedals()));
    add(IMG_POPUP_M_txt_popup_unlock, GatesPopup::createUnlockText());
    BaseElement* buy = GatesPopup::createBuyButton(gate);
    add(IMG_POPUP_M_button_coins, buy);
    AnimatedButtonEx* watch = GatesPopup::createWatchAdsButton();
    add(IMG_POPUP_M_button_idle_green, watch);
    static_cast<Button*>(buy)->delegate = popup;
    watch->delegate = popup;
    return popup;
}

} // namespace

namespace GatesPopup {

Mok2Popup* createPopup(GatesNode* gate)
{
    return assemble(IMG_POPUP_M_popup_back_top_gate_2, gate, {{IMG_POPUP_M_txt_popup_header_2, createHeader()}});
}

Mok2Popup* createPopupWithTimer(GatesNode* gate, const std::function<void()>& onTimerEnd)
{
    return assemble(IMG_POPUP_M_popup_back_top_gate, gate,
                    {{IMG_POPUP_M_txt_popup_header, createTimerHeader()},
                     {IMG_POPUP_M_txt_popup_timer, createTimer(gate, onTimerEnd)}});
}

BaseElement* createHeader()
{
    return title(200, IMG_POPUP_M_txt_popup_header_2);
}

BaseElement* createTimerHeader()
{
    return title(162, IMG_POPUP_M_txt_popup_header);
}

BaseElement* createTimer(GatesNode* gate, const std::function<void()>& onTimerEnd)
{
    TimerElementEx* timer = TimerElementEx::alloc();
    timer->autorelease();
    const int64_t now = TimerElement::now();
    timer->initWith(timer, FNT_BIG_FONT, now, now + gate->getWaitTime());
    timer->onFinished = onTimerEnd;
    timer->setFormat(ZString::createWithUtf8("%1"));
    // the timer's own white does not read on the cream frame: the labels' brown
    timer->color = kTimerInk;
    return block(IMG_POPUP_M_txt_popup_timer, timer);
}

BaseElement* createMedalsText(int missingMedals)
{
    ZString* found = TextResources::findString(ResourceId(STR_MENU, 201));
    std::string text = found ? found->getUtf8String() : std::string();
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(missingMedals));
    TextLabelBuilder builder(text);
    return block(IMG_POPUP_M_txt_popup_body,
                 builder.setEmbeddedElements({Image::createWithQuad(IMG_MENU_END_GAME_POPUP_medal)}).build());
}

BaseElement* createUnlockText()
{
    TextLabelBuilder builder(ResourceId(STR_MENU, 46));
    return block(IMG_POPUP_M_txt_popup_unlock,
                 builder.setMaxSize(Vector{Image::getQuadSize(IMG_POPUP_M_txt_popup_unlock).x, 0.0f})
                     .clearOption()
                     .build());
}

BaseElement* createBuyButton(GatesNode* gate)
{
    BaseElement* content =
        buttonContent(IMG_POPUP_M_button_coins, IMG_POPUP_M_txt_btn_white, 614, IMG_POPUP_icon_coins);
    Image* tag = Image::createWithQuad(IMG_POPUP_panel_price_tag);
    placeOnButton(tag, IMG_POPUP_M_button_coins, IMG_POPUP_panel_price_tag);
    TextLabelBuilder price(std::to_string(gate->getCost()));
    RichText* label =
        price.setOption().setScaleRange(0.6f, 0.6f).setColorRGB(0x730E3A).setAlignment(BaseElement::HCENTER).build();
    label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    tag->addChild(label);
    content->addChild(tag);
    return AnimatedButtonEx::create(longButtonBackground(), content, 2, 3, kBuyId);
}

AnimatedButtonEx* createWatchAdsButton()
{
    BaseElement* content =
        buttonContent(IMG_POPUP_M_button_idle_green, IMG_POPUP_M_txt_btn_video, 587, IMG_POPUP_icon_video_ad);
    AnimatedButtonEx* button = AnimatedButtonEx::create(longButtonBackground(), content, 0, 1, kWatchId);
    applyAvailability(button);
    // the element's own scheduler: the check ends with the button
    button->scheduleCallback([button] { applyAvailability(button); }, 1.0f, true);
    return button;
}

} // namespace GatesPopup
