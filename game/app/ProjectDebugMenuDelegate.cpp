/*
 * Makes the labels and buttons of the developer menu and puts its pages on the screen. Button
 * titles are fitted to the face once, when the button is created, by searching its element tree
 * for the caption.
 */
#include "game/app/ProjectDebugMenuDelegate.h"

#include "game/widgets/CaptionButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <string>

namespace mok2 {

namespace {

const char kTag[] = "DebugMenu";

// A long title wraps onto more lines than the face holds and ran past its button onto the next one: shrunk back
// into the face's text area.
RichText* findCaption(BaseElement* element)
{
    // The search is depth first and starts with the element itself, so the first RichText in child
    // order wins. Null children are skipped, but the element passed in must not be null.
    if (auto* text = dynamic_cast<RichText*>(element))
        return text;
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        if (BaseElement* child = element->getChild(i))
            if (RichText* text = findCaption(child))
                return text;
    return nullptr;
}

void fitCaption(BaseElement* button)
{
    RichText* label = findCaption(button);
    const float room = Image::getQuadSize(IMG_MENU_BUTTON_LONG_M_button_text_area).y;
    // Captions are only ever shrunk: one 120 high in a room of 80 is scaled by 0.67, one 60 high
    // keeps its size.
    if (label && label->height > room)
        label->setScale(room / label->height);
}

} // namespace

BaseElement* ProjectDebugMenuDelegate::createLabel(const std::string& text)
{
    if (Text* label = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithStdString(text)))
        return label;
    NX3::log(NX3::LogLevel::Error, kTag, "The big font is not loaded; the line '%1' stays empty", text);
    // An empty element stands in for the label, so the caller still gets something it can add to a
    // page.
    return BaseElement::create();
}

BaseElement* ProjectDebugMenuDelegate::createButton(const std::string& title, std::function<void()> action) const
{
    AnimatedButtonEx* button = createCaptionButtonAlt(ZString::createWithStdString(title), -1, nullptr);
    fitCaption(button);
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([action = std::move(action)](Button*) {
        // Calling an empty std::function would throw, so a button made without an action simply
        // does nothing.
        if (action)
            action();
    }));
    return button;
}

void ProjectDebugMenuDelegate::present(BaseElement* page)
{
    // the application's root view, as popups find it
    View* root = WidgetHooks::findRootView();
    if (!root || !page) {
        NX3::log(NX3::LogLevel::Error, kTag, "No screen to show a menu page on");
        return;
    }
    View* screen = root->getDeepestActiveView();
    screen->addChildWithIndex(page, screen->childrenCount());
}

} // namespace mok2
