/*
 * Asks for the player's age and lets the screen go only on a value from 1 to Rollbar::kMaxValue
 * reached by dragging the roller. initWithParent builds the children and places most of them by
 * quads of the age popup's image; update then dims or lights the OK button each frame from the
 * roller's state. A press on OK tests the same condition again and either stores and announces the
 * age or goes to rejectInput, which the back key also uses. The roller, hint and OK button are
 * used without null checks, so initWithParent has to run before any update or press.
 */
#include "game/app/CoppaController.h"

#include "game/shell/GameRandom.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/app/ShellSettings.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Rollbar.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr int32_t kScaleToScreen = 0x3012;
constexpr int32_t kBaseQuad = 13;
constexpr int32_t kButtonQuad = 11;
constexpr int32_t kPrivacyQuad = 6;
constexpr int32_t kTitleQuad = 12;
constexpr int32_t kHintQuad = 5;
constexpr int32_t kHintTextQuad = 9;
constexpr int32_t kRollerQuad = 0;
constexpr float kShakeStep = 0.05f;

ResourceId ageQuad(int32_t part)
{
    return ResourceId(IMG_MENU_AGEPOPUP, part);
}

/// The element's top-left at the quad's place on the age gate's canvas.
void placeAt(BaseElement* element, int32_t quad)
{
    // Offsets are taken from the base quad, so the elements keep the layout the artwork was drawn
    // in.
    const Vector offset = Image::getRelativeQuadOffset(ageQuad(kBaseQuad), ageQuad(quad));
    element->setPosition(offset.x, offset.y);
}

Timeline* shakeTimeline(float x, float y)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(7);
    // The first key frame has time 0 and the six after it 0.05 each: the time is a step from the
    // frame before, and the whole shake takes 0.3 s. The offsets start and end at 0, so the
    // element comes back to x.
    float time = 0.0f;
    for (float dx : {0.0f, 9.0f, -6.0f, 6.0f, -9.0f, 9.0f, 0.0f}) {
        timeline->addKeyFrame(KeyFrame::makePosition(x + dx, y, KeyFrame::FRAME_TRANSITION_LINEAR, time));
        time = kShakeStep;
    }
    return timeline;
}

} // namespace

CoppaController* CoppaController::create()
{
    auto* controller = new CoppaController();
    controller->autorelease();
    return controller;
}

View* CoppaController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    setKeyHandler(0, [this] { return onBackKey(); });
    Image* background = Image::createWithResource(IMG_MENU_AGEPOPUP_BGR);
    background->setAnchors(CENTER, CENTER);
    addChild(background);
    ScreenSizeMgr::attachElement(background, kScaleToScreen, 0);
    okButton = createCaptionButton(menuString(44), kOkButton, this);
    placeAt(okButton, kButtonQuad);
    addChild(okButton);
    Button* privacy = createShadowedTextButton(ResourceId(STR_MENU, 104), kPrivacyButton, this);
    placeAt(privacy, kPrivacyQuad);
    const Vector privacySize = Image::getQuadSize(ageQuad(kPrivacyQuad));
    privacy->setSize(privacySize.x, privacySize.y);
    addChild(privacy);
    // a label shrunk into its quad; in the big font, which the design's label defaults give a label of one font
    RichText* title =
        TextLabelBuilder(ResourceId(STR_MENU, 102)).clearOption().setMaxSize(Image::getQuadSize(ageQuad(kTitleQuad))).build();
    // Placed by a fixed offset; its quad gives only the largest size the text may take.
    title->setPosition(0.0f, -400.0f);
    addChild(title);
    hint = Image::createWithQuad(ageQuad(kHintQuad));
    placeAt(hint, kHintQuad);
    // Built after placeAt, because the shake's key frames hold absolute positions taken from the
    // hint's x and y. Made earlier, it would pull the hint away from its place.
    hint->addTimelineWithIndex(shakeTimeline(hint->x, hint->y), 0);
    const Vector textSize = Image::getQuadSize(ageQuad(kHintTextQuad));
    if (Text* hintText = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, menuString(103), HCENTER, textSize.x)) {
        hintText->color = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        hintText->setAnchors(CENTER, CENTER);
        // The centre is measured from the hint quad's corner, but the text is anchored to the
        // hint's middle, so half the hint's size is taken off. With a hint 200 wide and a text
        // centre at 120, x becomes 20.
        const Vector centre = Image::getRelativeQuadCenter(ageQuad(kHintQuad), ageQuad(kHintTextQuad));
        const Vector hintSize = Image::getQuadSize(ageQuad(kHintQuad));
        hintText->setPosition(centre.x - hintSize.x / 2.0f, centre.y - hintSize.y / 2.0f);
        hint->addChild(hintText);
    }
    addChild(hint);
    roller = Rollbar::create();
    roller->setAnchors(LEFT | TOP, LEFT | TOP);
    placeAt(roller, kRollerQuad);
    addChild(roller);
    return this;
}

void CoppaController::update(float delta)
{
    Mok2View::update(delta);
    // This changes only the button's alpha. A dim button can still be pressed, so onButtonPressed
    // repeats the test; keep the two conditions alike.
    const bool valid = roller->dragged && roller->getValue() >= 1 && roller->getValue() <= Rollbar::kMaxValue;
    okButton->color = RGBAColor{1.0f, 1.0f, 1.0f, valid ? 1.0f : kDimAlpha};
}

void CoppaController::onDeactivated()
{
    Mok2View::onDeactivated();
    unloadResourceGroup(currentResourceMgr(), GROUP_age_gate);
}

void CoppaController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == kOkButton) {
        const int32_t age = roller->getValue();
        if (age >= 1 && age <= Rollbar::kMaxValue && roller->dragged) {
            // Stored before the event is posted, so that a subscriber reading the setting finds
            // the new age, and the screen deactivates last.
            setUserAge(age);
            NX3::getEventBus()->post(mok2::coppa::events::AgeSelected{age});
            deactivate();
        } else {
            rejectInput();
        }
    } else if (buttonId == kPrivacyButton) {
        // Without a registered presenter the press gives just the tap sound.
        if (auto presenter = NX3::Services::instance()->get<NX3::Legal::IInfoPresenter>())
            presenter->show(NX3::Legal::PrivacyPolicy, ShellSettings::getString("PREFS_LOCALE"));
        playTapSound();
    }
}

void CoppaController::playTapSound()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(GameRandom::below(2) == 0 ? SND_MENU_TAP_01 : SND_MENU_TAP_02);
}

// The back key does not close the screen: it counts as a refused answer.
bool CoppaController::onBackKey()
{
    playTapSound();
    // Forgets the drag, so that OK dims at the next update and a press is refused until the roller
    // is dragged again.
    roller->dragged = false;
    rejectInput();
    return true;
}

void CoppaController::rejectInput()
{
    // Timeline 0 is the shake added in initWithParent.
    hint->playTimeline(0);
    roller->resetPosition();
}
