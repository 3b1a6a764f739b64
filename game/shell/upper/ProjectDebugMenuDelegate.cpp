/*
 * Builds the developer menu's labels and buttons from the game's own widgets and puts finished
 * pages on the current screen. Problems are logged and do not stop the menu.
 */
#include "game/shell/upper/ProjectDebugMenuDelegate.h"

#include "game/widgets/CaptionButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

namespace mok2 {

namespace {

const char kTag[] = "DebugMenu";

} // namespace

BaseElement* ProjectDebugMenuDelegate::createLabel(const std::string& text)
{
    // A null label means the font is missing. The plain element returned instead lets the caller
    // add the result without a check.
    if (Text* label = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithStdString(text)))
        return label;
    NX3::log(NX3::LogLevel::Error, kTag, "The big font is not loaded; the line '%1' stays empty", text);
    return BaseElement::create();
}

BaseElement* ProjectDebugMenuDelegate::createButton(const std::string& title, std::function<void()> action) const
{
    Button* button = createCaptionButtonAlt(ZString::createWithStdString(title), -1, nullptr);
    // The handler owns its copy of the action, which may be empty; a press then does nothing.
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([action = std::move(action)](Button*) {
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
    // The child count as index appends the page after the existing children of the deepest active
    // view.
    screen->addChildWithIndex(page, screen->childrenCount());
}

} // namespace mok2
