/*
 * Builds the reset screen and carries out the player's choice. initWithParent sets up the base
 * view before createResetView fills it; the cancel, back and confirm buttons and key 0 then all
 * end in deactivate. A confirmed reset clears the progress first, and the achievements and the
 * pack select are refreshed after it, since both are derived from that progress.
 */
#include "game/menus/ResetController.h"

#include "game/menus/MenuController.h"
#include "game/menus/MenuScreens.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/AnimatedTimedButton.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/VBox.h"

namespace {

constexpr float kExplanationExtra = 16.0f;
constexpr float kConfirmAdvance = 10.0f;
constexpr int32_t kTitle = 8;
constexpr int32_t kConfirmCaption = 9;
constexpr int32_t kCancelCaption = 10;
constexpr int32_t kResetExplanation = 11;
// the short button art presses with 0 and releases with 1, as every short button does; 2 is the ready glow
constexpr int32_t kPressedTimeline = 0;
constexpr int32_t kReleasedTimeline = 1;
constexpr int32_t kReadyTimeline = 2;

// The channels come in as 0 to 255 and are divided down, so 197 becomes about 0.77. The text
// starts empty and gets its real string last, with the wrap width, once colour and alignment are
// set.
Text* warning(int32_t string, float r, float g, float b, float wrapWidth)
{
    Text* text = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8(""));
    text->color = RGBAColor{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    text->setAlign(BaseElement::HCENTER);
    text->setString(menuString(string), wrapWidth);
    return text;
}

} // namespace

ResetController* ResetController::create()
{
    auto* screen = new ResetController();
    screen->autorelease();
    return screen;
}

View* ResetController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    createResetView();
    return this;
}

void ResetController::createResetView()
{
    MenuScreens::addBackground(this);
    auto* column = VBox::alloc();
    column->initWithAlign(HCENTER, MenuScreens::kColumnGap, MenuScreens::columnWidth());
    column->setAnchorAndParentAnchor(CENTER);
    addChild(column);
    column->addChild(warning(kTitle, 197.0f, 56.0f, 0.0f, column->width));
    Text* explanation = warning(kResetExplanation, 255.0f, 144.0f, 0.0f, column->width);
    // Grown before the column takes the text, so the 16 units count as part of the explanation's
    // own height.
    explanation->height += kExplanationExtra;
    column->addChild(explanation);
    // Has to stand between the explanation and the confirm button: it moves the column's extent on
    // by 10 units for what is added next.
    column->extent += kConfirmAdvance;

    Text* caption = Text::createWithFontAndString(FNT_BIG_FONT, menuString(kConfirmCaption));
    caption->setAnchorAndParentAnchor(CENTER);
    caption->setAlign(HCENTER);
    // Sets the string again, now with the width of the button's text area, so a long caption wraps
    // within the button art.
    caption->setString(menuString(kConfirmCaption), Image::getQuadSize(IMG_MENU_BUTTON_SHORT_M_button_text_area).x);
    Image::setElementPositionWithRelativeQuadOffsetAligned(caption, IMG_MENU_BUTTON_SHORT_button_short_idle, CENTER,
                                                           IMG_MENU_BUTTON_SHORT_M_button_text_area, CENTER);
    AnimatedTimedButton* confirm =
        AnimatedTimedButton::create(FlashAnimation::createCopyOfResource(FL_MENU_BUTTON_SHORT, true), caption,
                                    kPressedTimeline, kReleasedTimeline, kReadyTimeline, Confirm);
    confirm->delegate = this;
    // The button alone enforces the hold; onButtonPressed resets at once when Confirm reaches it.
    confirm->holdDuration = kHoldSeconds;
    confirm->setName(ZString::createWithUtf8("confirm"));
    column->addChild(confirm);
    column->addChild(createCaptionButton(menuString(kCancelCaption), Cancel, this));
    MenuScreens::addBackButton(this, Back);
}

void ResetController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == Cancel || buttonId == Back) {
        deactivate();
    } else if (buttonId == Confirm) {
        resetProgress();
        NX3::log(NX3::LogLevel::Info, "Menu", "Progress reset");
        // Runs after the reset because it works from the progress that is left. The hook may be
        // unset, and calling an empty std::function throws.
        if (refreshLocalAchievements)
            refreshLocalAchievements();
        deactivate();
        MenuScreens::playTapSound();
        // the ads-free edition's pack boxes still show the progress of before the reset
        MenuController::recreateMenuPackSelect();
    }
}

bool ResetController::onKeyDown(int32_t key)
{
    if (key == 0) {
        MenuScreens::playTapSound();
        deactivate();
    }
    // Keys other than 0 do nothing here but are reported as handled too.
    return true;
}
