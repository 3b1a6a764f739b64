/*
 * Shows a filled rectangle with the class name over it and turns a completed tap into a screen
 * switch. Touches go to the base class first, so an overlay or a child can take them.
 */
#include "game/shell/view/ColourScreen.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

/// Centred, sized to the screen's layout rectangle.
constexpr int32_t kFillScreen = 0x312;

} // namespace

ColourScreen* ColourScreen::initWithColour(View* parent, RGBAColor newColour, int32_t newTapTarget)
{
    Mok2View::initWithParent(parent);
    colour = newColour;
    tapTarget = newTapTarget;
    RectangleElement* fill = RectangleElement::create();
    fill->filled = 1;
    fill->rectColor = colour;
    fill->setAnchors(CENTER, CENTER);
    addChild(fill);
    ScreenSizeMgr::attachElement(fill, kFillScreen, 0);
    // className() is virtual, so a subclass that overrides it shows its own name.
    Text* name = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8(className()));
    // Without the font there is no text, and the screen shows only its colour.
    if (name) {
        name->setAnchors(CENTER, CENTER);
        addChild(name);
    }
    return this;
}

void ColourScreen::dealloc()
{
    removeAppLifecycleListener(appLifecycleListeners(), this);
    Mok2View::dealloc();
}

bool ColourScreen::onTouchDown(const NX::Touch& touch)
{
    if (Mok2View::onTouchDown(touch))
        return true;
    pressed = true;
    return true;
}

bool ColourScreen::onTouchUp(const NX::Touch& touch)
{
    // A release counts as a tap only if the press began on this screen and nothing else takes the
    // release.
    if (Mok2View::onTouchUp(touch) || !pressed)
        return true;
    pressed = false;
    // Index 0 is a valid target; only negative values mean none.
    if (tapTarget >= 0)
        switchToChild(tapTarget, nullptr);
    return true;
}

void ColourScreen::onActivated()
{
    Mok2View::onActivated();
    addAppLifecycleListener(appLifecycleListeners(), this);
}

void ColourScreen::onDeactivated()
{
    removeAppLifecycleListener(appLifecycleListeners(), this);
    Mok2View::onDeactivated();
}
