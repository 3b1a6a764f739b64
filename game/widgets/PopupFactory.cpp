#include "game/widgets/PopupFactory.h"

#include "game/widgets/CaptionButton.h"
#include "game/widgets/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/RectangleElement.h"

namespace {

constexpr float kPanelWidth = 520.0f;
constexpr float kPanelHeight = 420.0f;
constexpr int32_t kAcceptButton = 1;

class MessagePopup : public Popup {
public:
    const char* className() const override { return "MessagePopup"; }
};


} // namespace

namespace PopupFactory {

Popup* createMessagePopup(ZString* text, ZString* buttonCaption, int32_t buttonId)
{
    auto* popup = new MessagePopup();
    popup->initWithSize(Vector{kPanelWidth, kPanelHeight});
    popup->autorelease();
    popup->backKeyMode = Popup::BACK_KEY_SWALLOWED;
    RectangleElement* panel = RectangleElement::create();
    panel->filled = 1;
    panel->rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    panel->setSize(kPanelWidth, kPanelHeight);
    popup->addChild(panel);
    if (Text* message = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, text ? text : ZString::createWithUtf8(""),
                                                           BaseElement::HCENTER, kPanelWidth - 60.0f)) {
        message->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::TOP);
        message->setPosition(0.0f, 120.0f);
        message->color = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        popup->addChild(message);
    }
    Button* button = createCaptionButton(buttonCaption, buttonId, popup);
    button->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::BOTTOM);
    button->setPosition(0.0f, -70.0f);
    popup->addChild(button);
    return popup;
}

Popup* createTermsOfServicePopup(bool firstShowing)
{
    (void)firstShowing;
    return createMessagePopup(menuString(105), menuString(44), kAcceptButton);
}

} // namespace PopupFactory
