/*
 * Builds the game's dialogs. A builder first makes the text and buttons, because the frame's
 * height is computed from them, then creates the popup, adds them and makes the popup the buttons'
 * delegate. Most builders go through createPopupWithContent(), which takes its margins from marker
 * quads in the popup art; those with their own layout start from createPopup(). Button ids tell
 * the answers apart. Popups come back autoreleased, so a caller that keeps one must retain it or
 * add it to a parent.
 */
#include "game/widgets/PopupFactory.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Shared by the close cross and by the buttons of messages that close, so both report the same id.
constexpr int32_t kCloseId = 0;
constexpr int32_t kPopupTopCentre = BaseElement::HCENTER | BaseElement::TOP;
constexpr int32_t kBottomCentre = BaseElement::HCENTER | BaseElement::BOTTOM;
// These three are menu string indices, not button ids: the yes caption is string 9, yet its button
// reports 1 in createQuestionPopup().
constexpr int32_t kOk = 44;
constexpr int32_t kYes = 9;
constexpr int32_t kNo = 10;

Vector markerOffset(ResourceId marker)
{
    return Image::getQuadOffset(marker);
}

RichText* richText(ZString* text, Vector maxSize)
{
    // Null text becomes an empty string, so the popup is still built, only without words.
    TextLabelBuilder builder(text ? text : ZString::createWithUtf8(""));
    return builder.setMaxSize(maxSize).build();
}

/// The localized template with "%1" replaced by the number.
ZString* withNumber(int32_t index, int32_t number)
{
    std::string text = menuString(index)->getUtf8String();
    const size_t at = text.find("%1");
    // Only the first "%1" is replaced, and a template without one comes back as it is. With 12,
    // "Get %1 more" becomes "Get 12 more".
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return ZString::createWithStdString(text);
}

/// Buttons side by side, vertically centred, 10 apart.
BaseElement* buttonRow(std::initializer_list<BaseElement*> buttons)
{
    // The row needs its height before it takes children, so the tallest button is found first:
    // buttons 40 and 56 high give a row of 56.
    float height = 0.0f;
    for (BaseElement* b : buttons)
        height = std::max(height, b->height);
    auto* row = new HBox();
    row->autorelease();
    row->initWithAlign(BaseElement::VCENTER, 10.0f, height);
    for (BaseElement* b : buttons)
        row->addChild(b);
    return row;
}

VBox* column(float gap, float width)
{
    VBox* box = VBox::alloc();
    box->initWithAlign(BaseElement::HCENTER, gap, width);
    return box;
}

/// Every button of a popup reports to it.
void reportTo(Mok2Popup* popup, std::initializer_list<Button*> buttons)
{
    // Buttons exist before their popup, whose height depends on the content, so they are created
    // without a delegate and linked here.
    for (Button* b : buttons)
        b->delegate = popup;
}

Mok2Popup* oneButtonPopup(BaseElement* content, Button* button, bool withCloseButton)
{
    Mok2Popup* popup = PopupFactory::createPopupWithContent(content, button, withCloseButton, true);
    reportTo(popup, {button});
    return popup;
}

/// A rich message that closes on its button, for the given delegate.
Mok2Popup* closingMessage(int32_t index, PopupDelegate* delegate)
{
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(menuString(index), true, false, {});
    popup->delegate = delegate;
    return popup;
}

/// The long-button notice of a localized text, with its pictures in the text, and a close cross.
Mok2Popup* notice(ZString* text, int32_t caption, std::initializer_list<ResourceId> icons = {})
{
    std::vector<BaseElement*> pictures;
    for (ResourceId icon : icons)
        pictures.push_back(Image::createWithQuad(icon));
    TextLabelBuilder builder(text ? text : ZString::createWithUtf8(""));
    RichText* message =
        builder.setEmbeddedElements(pictures).setMaxSize(Vector{PopupFactory::getTextWidth(), 350.0f}).build();
    // The button reports 1 and the cross 0, so agreeing and dismissing can be told apart.
    return oneButtonPopup(message, createCaptionButtonAlt(menuString(caption), 1, nullptr), true);
}

/// Opens a legal page in the player's language, with a tap sound.
std::shared_ptr<std::function<void(Button*)>> legalLink(NX3::Legal::InfoType page)
{
    // The handler captures only the page. Presenter and language are looked up at each tap, so a
    // language stored after the popup was built still counts. With no stored language an empty
    // string is passed on; with no presenter the tap only makes its sound.
    return std::make_shared<std::function<void(Button*)>>([page](Button*) {
        const std::shared_ptr<NX3::Legal::IInfoPresenter> presenter =
            NX3::Services::instance()->get<NX3::Legal::IInfoPresenter>();
        ZString* stored = Preferences::instance
                              ? Preferences::instance->getStringForKey(ZString::createWithUtf8("PREFS_LOCALE"), nullptr)
                              : nullptr;
        const std::string language = stored ? stored->getUtf8String() : std::string();
        playTapSound();
        if (presenter)
            presenter->show(page, language);
    });
}

} // namespace

namespace PopupFactory {

// Distances between marker quads stand in for fixed sizes, so redrawn art changes the layout
// without code changes. Markers at x 40 and 300 give a width of 260.
float getTextWidth()
{
    return markerOffset(IMG_POPUP_M_blue_text_foot).x - markerOffset(IMG_POPUP_M_blue_text_top).x;
}

float getDefaultTopMargin()
{
    return markerOffset(IMG_POPUP_M_blue_text_top).y - markerOffset(IMG_POPUP_M_blue_pop_top).y;
}

float getDefaultBottomMargin()
{
    return markerOffset(IMG_POPUP_M_blue_popup_foot).y - markerOffset(IMG_POPUP_M_blue_text_foot).y;
}

// Measured from the frame's foot, where createPopupWithContent() anchors the buttons: a marker 20
// above the foot gives -20 and lifts them.
float getButtonOffset()
{
    return markerOffset(IMG_POPUP_M_blue_btn).y - markerOffset(IMG_POPUP_M_blue_popup_foot).y;
}

Mok2Popup* createPopup(bool withCloseButton, float height)
{
    Mok2Popup* popup = Mok2Popup::alloc();
    popup->autorelease();
    popup->initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom, height);
    if (withCloseButton)
        popup->addChild(createPopupCloseButton(kCloseId, popup));
    Mok2Popup::addDimBackground(popup);
    return popup;
}

Mok2Popup* createPopupWithContent(BaseElement* content, BaseElement* buttons, bool withCloseButton, bool shrinkToFit,
                                  float topMargin, float bottomMargin)
{
    // A negative margin asks for the default from the art, while 0 is a real margin of nothing.
    // With margins 40 and 60, content 200 high makes a frame of 300.
    const float top = topMargin < 0.0f ? getDefaultTopMargin() : topMargin;
    const float bottom = bottomMargin < 0.0f ? getDefaultBottomMargin() : bottomMargin;
    Mok2Popup* popup = createPopup(withCloseButton, top + bottom + content->height);
    content->y += top;
    content->setAnchors(kPopupTopCentre, kPopupTopCentre);
    // Content is only ever shrunk here: 520 wide against a text width of 260 gives 0.5, and
    // narrower content keeps its scale. An element without width gets 1, which avoids a division
    // by zero.
    const float fit = content->width > 0.0f ? getTextWidth() / content->width : 1.0f;
    if (shrinkToFit && fit < 1.0f)
        content->setScale(fit);
    popup->addChild(content);
    if (buttons) {
        // Added to the y already set, so a caller can shift its buttons beforehand and keep that
        // shift.
        buttons->y += getButtonOffset();
        buttons->setAnchors(BaseElement::CENTER, kBottomCentre);
        popup->addChild(buttons);
    }
    return popup;
}

Mok2Popup* createMessagePopupRT(ZString* text, bool closes, bool withCloseButton, const std::function<void()>& onClose)
{
    RichText* message = richText(text, Vector{getTextWidth(), 350.0f});
    AnimatedButtonEx* button = createCaptionButton(menuString(kOk), closes ? kCloseId : 1, nullptr);
    // An empty function gets no handler, since calling one would throw. The handler keeps its own
    // copy, so the caller's function may be gone by the time of the tap. It runs on the button
    // alone; the cross does not trigger it.
    if (onClose)
        button->addClickHandler(std::make_shared<std::function<void(Button*)>>([onClose](Button*) { onClose(); }));
    return oneButtonPopup(message, button, withCloseButton);
}

Mok2Popup* createMessagePopup(ZString* text, bool closes)
{
    // laid out wider and scaled down, so the big font reads as a smaller one
    constexpr float kLayoutWidth = 1.35f;
    constexpr float kScale = 0.65f;
    BaseElement* content = Text::createWithFontStringAndWidth(FNT_BIG_FONT, text ? text : ZString::createWithUtf8(""),
                                                              BaseElement::HCENTER, kLayoutWidth * getTextWidth());
    // If no text element could be made, an empty one takes its place, because the frame's height
    // is read from the content.
    if (content) {
        content->setScale(kScale);
        // the labels' colour: the font's own white would stand on the popup's cream
        content->color = TextLabelBuilder().color;
    } else
        content = BaseElement::create();
    return oneButtonPopup(content, createCaptionButton(menuString(kOk), closes ? kCloseId : 1, nullptr), false);
}

Mok2Popup* createQuestionPopup(ZString* text)
{
    TextLabelBuilder builder(text ? text : ZString::createWithUtf8(""));
    RichText* question = builder.clearOption().setMaxSize(Vector{getTextWidth(), 0.0f}).build();
    // Yes reports 1 and no reports 2. Neither is the close id, and there is no cross, so each way
    // out of the question is a distinct answer.
    AnimatedButtonEx* yes = createCaptionButton(menuString(kYes), 1, nullptr);
    AnimatedButtonEx* no = createCaptionButton(menuString(kNo), 2, nullptr);
    Mok2Popup* popup = createPopupWithContent(question, buttonRow({yes, no}), false, true);
    reportTo(popup, {yes, no});
    return popup;
}

// Coins decide the currency: energy 5 with coins 0 shows 5 and the energy icon, while coins 30
// shows 30 and the coins icon whatever the energy is. The caller chooses both ids, so they must
// differ for the answers to be told apart.
Mok2Popup* createPriceQuestionPopup(ZString* textTemplate, int32_t energy, int32_t coins, int32_t yesId, int32_t noId)
{
    std::string text = textTemplate ? textTemplate->getUtf8String() : std::string();
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(coins == 0 ? energy : coins));
    TextLabelBuilder builder(text);
    builder.setEmbeddedElements({Image::createWithQuad(coins == 0 ? IMG_MAP_COMMON_energy_icon : IMG_MAP_COMMON_coins_icon)});
    // Equal bounds leave the text no room to be scaled down, so the price keeps its full size.
    RichText* question = builder.setMaxSize(Vector{getTextWidth(), 150.0f}).setScaleRange(1.0f, 1.0f).build();
    AnimatedButtonEx* yes = createCaptionButton(menuString(kYes), yesId, nullptr);
    AnimatedButtonEx* no = createCaptionButton(menuString(kNo), noId, nullptr);
    Mok2Popup* popup = createPopupWithContent(question, buttonRow({yes, no}), false, true);
    reportTo(popup, {yes, no});
    return popup;
}

Mok2Popup* createCloudProgressPopup()
{
    const float width = getTextWidth();
    VBox* box = column(0.0f, width);
    TextLabelBuilder title(ResourceId(STR_MENU, 40));
    // Colour parts run from 0 to 1, so the byte values 87 and 127 become about 0.34 and 0.5.
    box->addChild(title.setOption()
                      .setScaleRange(0.5f, 1.0f)
                      .setColor(0.0f, 87.0f / 255.0f, 127.0f / 255.0f, 1.0f)
                      .setMaxSize(Vector{1.2f * width, 200.0f})
                      .build());
    TextLabelBuilder body(ResourceId(STR_MENU, 41));
    box->addChild(body.clearOption().setScaleRange(0.5f, 1.0f).setMaxSize(Vector{1.25f * width, 200.0f}).build());
    // The same ids as in createQuestionPopup(): 1 for yes, 2 for no.
    AnimatedButtonEx* yes = createCaptionButton(menuString(kYes), 1, nullptr);
    AnimatedButtonEx* no = createCaptionButton(menuString(kNo), 2, nullptr);
    Mok2Popup* popup = createPopupWithContent(box, buttonRow({yes, no}), false, true);
    reportTo(popup, {yes, no});
    return popup;
}

Mok2Popup* createUnlockBonusLevelsPopup(int32_t count)
{
    // The count goes into the text before the label is built, and the icons are handed over in the
    // order listed.
    return notice(withNumber(96, count), 46, {IMG_MENU_PACK_SELECT_clover_icon, IMG_MENU_PACK_SELECT_medal_icon_popup});
}

Mok2Popup* createLockedPackPopup(int32_t count)
{
    return notice(withNumber(95, count), 46, {IMG_MENU_PACK_SELECT_star_icon});
}

Mok2Popup* createCloudRestoreResultPopup(bool ok)
{
    // Success and failure differ only in the text; the ids are the same, so a listener cannot
    // learn the result from the answer.
    return notice(menuString(ok ? 43 : 45), kOk);
}

Mok2Popup* createForceUpdatePopup()
{
    // No cross and no button with the close id: the single possible answer is 1.
    return oneButtonPopup(richText(menuString(84), Vector{getTextWidth(), 350.0f}),
                          createCaptionButtonAlt(menuString(kOk), 1, nullptr), false);
}

Mok2Popup* createCartoonQuestionPopup(int32_t energy, int32_t coins, PopupDelegate* delegate)
{
    // Yes is 1 and no is 2 whichever currency is asked for, so a listener that charges the player
    // must know the price itself.
    Mok2Popup* popup = createPriceQuestionPopup(menuString(208), energy, coins, 1, 2);
    popup->delegate = delegate;
    return popup;
}

Mok2Popup* createAdsQuestionPopup(int32_t energy, int32_t coins, PopupDelegate* delegate)
{
    // Here the id of yes also names the currency: 1 for energy, 2 for coins, with 3 for no. Energy
    // 5 and coins 0 report 1; energy 0 and coins 30 report 2. Pass one price and leave the other
    // at zero, as the text goes by coins but the id by energy.
    Mok2Popup* popup = createPriceQuestionPopup(menuString(209), energy, coins, energy != 0 ? 1 : 2, 3);
    popup->delegate = delegate;
    return popup;
}

Mok2Popup* createSkippedCartoonPopup(PopupDelegate* delegate)
{
    return closingMessage(223, delegate);
}

Mok2Popup* createNoAdsPopup(PopupDelegate* delegate)
{
    return closingMessage(221, delegate);
}

Mok2Popup* createSkippedAdsPopup(PopupDelegate* delegate)
{
    return closingMessage(222, delegate);
}

Mok2Popup* createNoInternetPopup(PopupDelegate* delegate)
{
    return closingMessage(106, delegate);
}

// Both variants share the layout and differ in title and text. There is no cross, and of the three
// buttons only the accept button carries the close id.
Mok2Popup* createTermsOfServicePopup(bool first)
{
    const float width = getTextWidth();
    VBox* box = column(10.0f, width);
    TextLabelBuilder title(ResourceId(STR_MENU, first ? 623 : 627));
    box->addChild(title.setScaleRange(0.1f, 1.0f).setMaxSize(Vector{width, 200.0f}).clearOption().build());
    TextLabelBuilder text(ResourceId(STR_MENU, first ? 624 : 628));
    box->addChild(text.setScaleRange(0.1f, 1.0f).setOption().setMaxSize(Vector{width, 400.0f}).build());
    // The links report -1, which differs from the close id, and do their work in the click
    // handlers added below.
    Button* terms = createShadowedTextButton(ResourceId(STR_MENU, 625), -1, nullptr);
    Button* privacy = createShadowedTextButton(ResourceId(STR_MENU, 626), -1, nullptr);
    terms->addClickHandler(legalLink(NX3::Legal::TermsOfService));
    privacy->addClickHandler(legalLink(NX3::Legal::PrivacyPolicy));
    for (Button* link : {terms, privacy}) {
        link->setAnchors(kPopupTopCentre, kPopupTopCentre);
        box->addChild(link);
    }
    AnimatedButtonEx* accept = createCaptionButtonAlt(menuString(629), kCloseId, nullptr);
    accept->setAnchors(BaseElement::CENTER, kBottomCentre);
    box->setAnchors(kPopupTopCentre, kPopupTopCentre);
    // This popup bypasses the default margins: the frame is the column plus 0.7 of the button's
    // height, so a column of 400 and a button of 100 give 470.
    Mok2Popup* popup = createPopup(false, box->height + 0.7f * accept->height);
    popup->addChild(box);
    popup->addChild(accept);
    reportTo(popup, {accept, terms, privacy});
    return popup;
}

Mok2Popup* createFacebookConnectPopup(PopupDelegate* delegate)
{
    // The flag is set as soon as the popup is built, whatever the player answers. Build it only
    // when it will be shown.
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("PREFS_TARGETSALE_FACEBOOK_POPUP"), false);
    VBox* box = column(0.0f, 500.0f);
    box->addChild(Image::createWithQuad(IMG_POPUP_FACEBOOK_gubbos));
    TextLabelBuilder invitation(ResourceId(STR_MENU, 165));
    RichText* text = invitation.setOption().setMaxSize(Vector{600.0f, 200.0f}).setScaleRange(0.5f, 1.0f).build();
    // Laid out up to 600 wide and drawn at 0.8, the text takes at most 480 and fits the column of
    // 500.
    text->setScale(0.8f);
    box->addChild(text);
    AnimatedButtonEx* connect = createFacebookButton(menuString(170), 1, nullptr);
    // the tall button stands inside the frame, between the text and the frame's foot
    constexpr float kAboveButton = 20.0f;
    constexpr float kBelowButton = 30.0f;
    // The bottom margin makes room for the button inside the frame: one 100 high needs 20 + 100 +
    // 30 = 150. Shrinking is off, so the column keeps its full width.
    Mok2Popup* popup =
        createPopupWithContent(box, connect, false, false, 40.0f, kAboveButton + connect->height + kBelowButton);
    // The button's centre is anchored to the frame's foot, so it rises by half its height plus the
    // gap: 80 for a button 100 high.
    connect->y -= connect->height / 2.0f + kBelowButton;
    popup->delegate = delegate;
    popup->setName(ZString::createWithUtf8("facebook"));
    // Added here rather than by createPopup(), so the cross comes after the picture and text among
    // the children. It already has the popup as its delegate, so only the connect button is linked
    // below.
    popup->addChild(createPopupCloseButton(kCloseId, popup));
    reportTo(popup, {connect});
    return popup;
}

Mok2Popup* createUsePowerupsPopup(PopupDelegate* delegate)
{
    TextLabelBuilder builder(ResourceId(STR_MENU, 246));
    builder.setEmbeddedElements({Image::createWithQuad(IMG_STORE_F2P_power_ups)});
    // The full screen height as the limit and a lower scale bound of 0 let a long translation
    // shrink as far as it must.
    RichText* text = builder.setMaxSize(Vector{getTextWidth(), ScreenSizeMgr::fullHeight}).setScaleRange(0.0f, 1.0f).build();
    Mok2Popup* popup = oneButtonPopup(text, createCaptionButtonAlt(menuString(kOk), 1, nullptr), false);
    popup->delegate = delegate;
    return popup;
}

Mok2Popup* createFacebookLogoutPopup(PopupDelegate* delegate)
{
    TextLabelBuilder builder(ResourceId(STR_MENU, 197));
    RichText* text = builder.setMaxSize(Vector{getTextWidth(), ScreenSizeMgr::fullHeight}).setScaleRange(0.0f, 1.0f).build();
    // Unlike the power-ups popup, whose button reports 1, this one uses the close id.
    Mok2Popup* popup = oneButtonPopup(text, createCaptionButtonAlt(menuString(kOk), kCloseId, nullptr), false);
    popup->delegate = delegate;
    return popup;
}

Mok2Popup* createIapWarningPopup()
{
    TextLabelBuilder titleBuilder(ResourceId(STR_MENU, 225));
    RichText* title = titleBuilder.clearOption().build();
    title->setAnchors(kPopupTopCentre, kPopupTopCentre);
    title->setPosition(0.0f, 30.0f);
    TextLabelBuilder textBuilder(ResourceId(STR_MENU, 226));
    RichText* text = textBuilder.setScaleRange(0.5f, 1.0f).setOption().setMaxSize(Vector{450.0f, 500.0f}).build();
    text->setAnchors(kPopupTopCentre, kPopupTopCentre);
    text->setPosition(0.0f, title->y + title->height + 5.0f);
    AnimatedButtonEx* button = createCaptionButtonAlt(menuString(kOk), 1, nullptr);
    button->setAnchors(BaseElement::CENTER, kBottomCentre);
    // The 125 covers the 5 between title and text and leaves 120 below the text for the button.
    // With a title of 40 and a text of 200, the text runs from 75 to 275 in a frame of 395.
    Mok2Popup* popup = createPopup(false, 30.0f + title->height + text->height + 125.0f);
    popup->addChild(title);
    popup->addChild(text);
    popup->addChild(button);
    reportTo(popup, {button});
    return popup;
}

// The result is null on every call, so a caller must check it before use.
Mok2Popup* createSamsungGiftPopup()
{
    // the maker's own gift screen belongs to its store's platform, which this one is not
    return nullptr;
}

BaseElement* createPowerupCounter(int32_t count, ResourceId icon, float dx, float dy)
{
    constexpr int32_t kBadgeClip = 5;
    FlashAnimation* badge = createAnimationParts(FL_HUD, {kBadgeClip});
    // Only the badge's own clip is taken from the HUD animation. If that fails, the caller still
    // gets an element it can add, never null.
    if (!badge) {
        NX3::log(NX3::LogLevel::Warning, "PopupFactory", "The HUD animation is not loaded: the badge is empty");
        return BaseElement::create();
    }
    // played through at once, so the badge shows its final pose
    badge->playTimeline(kBadgeClip);
    badge->update(1.0f);
    badge->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    badge->setScale(1.2f);
    // The number and the icon go into placeholders found by name. If the animation lacks one, that
    // part is left out and the rest of the badge still appears.
    if (BaseElement* holder = badge->getChildWithName(ZString::createWithUtf8("_container_text"))) {
        Text* number = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithStdString(std::to_string(count)));
        number->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        number->setScale(0.6f);
        holder->addChild(number);
    }
    if (BaseElement* holder = badge->getChildWithName(ZString::createWithUtf8("_container_icon"))) {
        Image* image = Image::createWithQuad(icon);
        image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        image->setScale(0.9f);
        // dx and dy move the icon off the centre of its placeholder, for pictures whose visual
        // middle is elsewhere.
        image->setPosition(dx, dy);
        holder->addChild(image);
    }
    return badge;
}

} // namespace PopupFactory
