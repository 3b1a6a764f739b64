/*
 * Turns taps on invisible squares into the unlock of developer mode. `onClick` sends the opener's
 * taps to `openDebugElement` and the other types' to `countUnlockTap`, which compares them with
 * the configured sequence and at its end calls `unlockSecretDebug`. Count and unlocked flag belong
 * to the process, not to a button, so they survive a change of screen.
 */
#include "game/devtools/sections/SecretDebugButton.h"

#include "game/devtools/sections/SecretDebugElement.h"
#include "game/devtools/sections/SecretDebugServerConfig.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <vector>

namespace {

constexpr char kSecretButtonTag[] = "SecretDebugButton";
const RGBAColor kSecretPink{1.0f, 0.0f, 0.5f, 0.3f};
const RGBAColor kSecretClear{0.0f, 0.0f, 0.0f, 0.0f};

// correct taps so far, shared by every button
int32_t secretTapCount = 0;
// never stored: a new process starts locked
bool secretUnlocked = false;

// Draws nothing, but gives the tap button its full area.
RectangleElement* clearSquare()
{
    RectangleElement* square = RectangleElement::create();
    square->filled = 1;
    square->rectColor = kSecretClear;
    square->setSize(SecretDebugButton::kSize, SecretDebugButton::kSize);
    return square;
}

void openDebugElement()
{
    View* root = WidgetHooks::findRootView();
    View* screen = root ? root->getActiveViewOrSelf() : nullptr;
    if (!screen) {
        NX3::log(NX3::LogLevel::Debug, kSecretButtonTag, "No screen to open the debug element on");
        return;
    }
    SecretDebugElement* element = SecretDebugElement::create();
    element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    screen->addChild(element);
}

void countUnlockTap(int32_t type)
{
    // the sequence is the deployment's setting: an empty one has no position to match
    const std::vector<int32_t>& sequence = getSecretDebugSequence();
    const auto length = static_cast<int32_t>(sequence.size());
    // The length check comes first and guards the index. A wrong tap resets the count and isn't
    // itself taken as a new start: if the sequence were 0, 1, 2, the taps 0, 1, 0, 1, 2 would not
    // unlock, as the second 0 only resets.
    if (secretTapCount >= length || sequence[static_cast<size_t>(secretTapCount)] != type) {
        NX3::log(NX3::LogLevel::Debug, kSecretButtonTag, "click: reset");
        secretTapCount = 0;
        return;
    }
    ++secretTapCount;
    // The count stays at the full length after the unlock; if another tap is counted, the check
    // above sets it back to 0.
    if (secretTapCount == length) {
        NX3::log(NX3::LogLevel::Debug, kSecretButtonTag, "click: unlock");
        unlockSecretDebug();
        return;
    }
    NX3::log(NX3::LogLevel::Debug, kSecretButtonTag, "click: %1/%2", secretTapCount, length);
}

} // namespace

SecretDebugButton* SecretDebugButton::createWithType(int32_t type)
{
    auto* button = new SecretDebugButton();
    button->autorelease();
    return button->initWithType(type);
}

SecretDebugButton* SecretDebugButton::initWithType(int32_t buttonType)
{
    if (!RectangleElement::init())
        return this;
    Button* tap = Button::createWithElements(clearSquare(), clearSquare(), 0);
    tap->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    tap->addClickHandler(std::make_shared<std::function<void(Button*)>>([this](Button*) { onClick(); }));
    addChild(tap);
    setSize(kSize, kSize);
    filled = 1;
    rectColor = kSecretClear;
    passColorToChildren = false;
    type = buttonType;
    return this;
}

void SecretDebugButton::update(float delta)
{
    rectColor = isSecretDebugEnabled() ? kSecretPink : kSecretClear;
    RectangleElement::update(delta);
}

void SecretDebugButton::onClick()
{
    if (type == kOpenerType) {
        if (isSecretDebugEnabled())
            openDebugElement();
        return;
    }
    // Once developer mode is on, the symbols do nothing. Types outside 0 to 3 are ignored.
    if (type > kOpenerType || type < 0 || isSecretDebugEnabled())
        return;
    countUnlockTap(type);
}

void SecretDebugButton::resetForTesting()
{
    secretTapCount = 0;
    secretUnlocked = false;
}

bool isSecretDebugEnabled()
{
    // The debug switch is enough alone. Otherwise both other conditions must hold, so turning the
    // configuration's section off ends developer mode even after the sequence was completed.
    return isDebugEnabled() || (SecretDebugServerConfig::instance().isEnabled() && secretUnlocked);
}

void unlockSecretDebug()
{
    // Set before the post, so a listener already finds the flag in place. A repeated call posts
    // the event again.
    secretUnlocked = true;
    NX3::getEventBus()->post(Events::SecretDebugUnlocked{});
}
