/*
 * Builds two columns of developer buttons and passes each press to one handler. The preferences
 * are only read, to choose the text each toggle starts on. Content exists only if debugging was
 * enabled when `initWithHandler` ran, so the later calls check for a missing handler and a missing
 * name text.
 */
#include "game/level/DebugMenu.h"

#include "game/shell/FeatureSwitches.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ToggleButton.h"
#include "nxkit/ui/VBox.h"

#include <utility>

namespace {

constexpr float kWidth = 600.0f;
constexpr float kHeight = 650.0f;
constexpr float kColumnX = 150.0f;
constexpr float kGap = 10.0f;

ZString* text(const char* utf8)
{
    return ZString::createWithUtf8(utf8);
}

/// A toggle starts on its first text and is switched once when the condition holds.
ToggleButton* toggle(const char* off, const char* on, bool isOn, int32_t id, ButtonDelegate* delegate)
{
    ToggleButton* button = createTextToggleButton(text(off), text(on), id, delegate);
    if (isOn)
        button->toggle();
    return button;
}

// `x` shifts the column from the panel's centre, as both anchors are centred; the two columns sit
// at -150 and 150.
VBox* column(float x)
{
    auto* box = static_cast<VBox*>(VBox::alloc()->initWithAlign(BaseElement::HCENTER, kGap, kWidth));
    box->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    box->x = x;
    return box;
}

} // namespace

DebugMenu* DebugMenu::alloc()
{
    auto* menu = new DebugMenu();
    menu->autorelease();
    return menu;
}

DebugMenu* DebugMenu::initWithHandler(std::function<void(int32_t)> handler, int32_t levelsMode)
{
    RectangleElement::init();
    if (isDebugEnabled()) {
        // With debugging off the handler is dropped and `mapNameText` stays null.
        onPress = std::move(handler);
        buildContent(levelsMode);
    }
    return this;
}

void DebugMenu::buildContent(int32_t levelsMode)
{
    setSize(kWidth, kHeight);
    setAnchors(CENTER, CENTER);
    mapNameText = Text::createWithFontAndString(FNT_SMALL_FONT, text(""));
    mapNameText->setAnchors(CENTER, CENTER);
    mapNameText->color = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    mapNameText->setName(text("mapName"));
    // Both anchors are centred, so this offset puts the text's top edge on the panel's: a height
    // of 30 gives -310, and half the text above that is -325, half of 650.
    mapNameText->y = (mapNameText->height - kHeight) / 2.0f;
    addChild(mapNameText);

    VBox* left = column(-kColumnX);
    left->addChild(toggle("drag-off", "drag-on", readPrefsBool(text("DRAG_EVERYTHING_ON")), DRAG, this));
    left->addChild(toggle("shapes-off", "shapes-on", readPrefsBool(text("SHAPES_ON")), SHAPES, this));
    left->addChild(createTextButton(text("my level"), MY_LEVEL, this));
    if (levelsMode == 1) {
        Text* label = Text::createWithFontAndString(FNT_BIG_FONT, text("no mappicker for\nproduction levels"));
        label->color = RGBAColor{0.3f, 0.3f, 0.3f, 1.0f};
        label->scaleX = label->scaleY = 0.6f;
        left->addChild(label);
    } else {
        left->addChild(createTextButton(text("Mappicker"), MAP_PICKER, this));
    }
    addChild(left);

    VBox* right = column(kColumnX);
    // The preference names the low state while the toggle's second text is the high one, hence the
    // negation: an unset `LOW_RENDERING` read as false shows "high-render".
    right->addChild(toggle("low-render", "high-render", !readPrefsBool(text("LOW_RENDERING")), RENDERING, this));
    right->addChild(createTextButton(text("record r1"), RECORD_1, this));
    right->addChild(createTextButton(text("record r2"), RECORD_2, this));
    right->addChild(createTextButton(text("record r3"), RECORD_3, this));
    addChild(right);
}

void DebugMenu::onButtonPressed(int32_t id)
{
    // Calling an empty `std::function` throws, so it is tested first. The handler runs before the
    // sound.
    if (onPress)
        onPress(id);
    playTapSound();
}

void DebugMenu::setMapName(ZString* name)
{
    if (name && mapNameText)
        mapNameText->setString(name);
}
