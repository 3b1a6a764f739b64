/*
 * Builds the settings screen and turns its button presses into sound changes, child screens,
 * game-service views or closing. initWithParent runs createElements, which fills the screen and
 * keeps plain pointers to the toggles and game-service buttons so that later refreshes can reach
 * them. Presses arrive in onButtonPressed by id; child screens are created on first need in
 * onChildWillActivate and dropped in onChildDeactivated. Sign-in state is read afresh in
 * updateGameCenterButtons, which runs on build, show, activation and sign-in events. A language
 * change throws the whole tree away and builds it again.
 */
#include "game/menus/SettingsController.h"

#include "game/effects/AppertureTransition.h"
#include "game/menus/AboutController.h"
#include "game/menus/LanguageController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ProgressController.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/shell/BuildSwitches.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/AnimatedToggleButton.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2SocialGamingHelper.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/platform/ios/Scorer.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr float kSettingsControllerRowGap = 22.0f;
constexpr float kSettingsColumnGap = 16.0f;
constexpr float kColumnLift = 40.0f;
constexpr float kFlagScale = 0.6f;
constexpr float kSignedOutAlpha = 0.5f;
constexpr int32_t kLanguageCaption = 0;
constexpr int32_t kProgressCaption = 1;
constexpr int32_t kAboutCaption = 2;

// A missing GameCenter instance counts as signed out, so a caller that gets true may use
// GameCenter::instance() without its own null check.
bool gameCenterSignedIn()
{
    GameCenter* center = GameCenter::instance();
    return center && center->isLoggedIn();
}

// The row is as tall as the idle face of a short button, so the short buttons placed in it are
// centred vertically on a common line.
HBox* row()
{
    auto* box = new HBox();
    box->autorelease();
    box->initWithAlign(BaseElement::VCENTER, kSettingsControllerRowGap, Image::getQuadSize(IMG_MENU_BUTTON_SHORT_button_short_idle).y);
    return box;
}

// The id given here is what the delegate later receives in onButtonPressed, so it has to be one of
// the Button values.
AnimatedButtonEx* shortIconButton(ResourceId icon, int32_t id, ButtonDelegate* delegate)
{
    Image* picture = Image::createWithQuad(icon);
    picture->setAnchorAndParentAnchor(BaseElement::CENTER);
    AnimatedButtonEx* button =
        AnimatedButtonEx::create(FlashAnimation::createCopyOfResource(FL_MENU_BUTTON_SHORT, true), picture, 0, 1, id);
    button->delegate = delegate;
    return button;
}

} // namespace

SettingsController* SettingsController::create()
{
    auto* screen = new SettingsController();
    screen->autorelease();
    return screen;
}

std::vector<std::string>& SettingsController::onceAchieved()
{
    static std::vector<std::string> achieved;
    return achieved;
}

// The id is recorded before anything is achieved, so a repeated call returns at the search. The
// list lives in a function static and is not saved, so a new process starts empty. An id other
// than "acCuriosity" is recorded but triggers no achievement here.
void SettingsController::achieveOnce(const std::string& id)
{
    std::vector<std::string>& achieved = onceAchieved();
    if (std::find(achieved.begin(), achieved.end(), id) != achieved.end())
        return;
    achieved.push_back(id);
    if (id == "acCuriosity")
        acCuriosity()->achieve();
}

// The elements are added to this view, so the base initialisation has to run before
// createElements.
View* SettingsController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackKey(this, true);
    createElements();
    setTransition(AppertureTransition::create(this));
    return this;
}

// Builds the whole content and overwrites the four stored button pointers, which is why
// onLanguageChanged can call it again after clearing the children. The sound states, store icons,
// captions and flag are read at this moment; nothing here follows later changes to them.
void SettingsController::createElements()
{
    MenuScreens::addBackground(this);
    SoundMgr* sounds = SoundMgr::instance();
    HBox* switches = row();
    soundToggle = createShortToggleButton(IMG_MENU_BUTTON_SHORT_sound, Sound, this);
    // The new toggle is flipped once when effects are already off, so that it starts in step with
    // the sound manager. Without a sound manager it keeps its initial state.
    if (sounds && !sounds->isEnabled(SoundMgr::kEffects))
        soundToggle->toggle();
    switches->addChild(soundToggle);
    musicToggle = createShortToggleButton(IMG_MENU_BUTTON_SHORT_music, Music, this);
    if (sounds && !sounds->isEnabled(SoundMgr::kMusic))
        musicToggle->toggle();
    switches->addChild(musicToggle);

    HBox* gameCenter = row();
    const bool google = isGoogleStore();
    // Only the icons depend on the store. The ids, and so the handling in onButtonPressed, are the
    // same for both.
    const ResourceId leaderboard =
        google ? IMG_MENU_BUTTON_SHORT_leaderboards_google_icon : IMG_MENU_BUTTON_SHORT_leaderboard;
    leaderboardsButton = shortIconButton(leaderboard, Leaderboards, this);
    gameCenter->addChild(leaderboardsButton);
    const ResourceId achievements = google ? IMG_MENU_BUTTON_SHORT_achiv_google_icon : IMG_MENU_BUTTON_SHORT_achiv;
    achievementsButton = shortIconButton(achievements, Achievements, this);
    gameCenter->addChild(achievementsButton);

    auto* column = VBox::alloc();
    column->initWithAlign(HCENTER, kSettingsColumnGap, ScreenSizeMgr::designWidth);
    column->setAnchorAndParentAnchor(CENTER);
    // The column is centred on the screen and then moved up by 40 units.
    column->y = -kColumnLift;
    column->addChild(switches);
    const Vector longSize = Image::getQuadSize(IMG_MENU_BUTTON_LONG_button_idle);
    // The column lays out this empty element, which has the size of a long button, in place of the
    // button itself. Button and flag both hang from its top left corner, so the flag can be placed
    // in the button's coordinates without becoming a row of its own.
    BaseElement* placeholder = BaseElement::createWithSize(longSize.x, longSize.y);
    placeholder->setName(ZString::createWithUtf8("langButtonPlaceholder"));
    AnimatedButtonEx* language = createCaptionButtonAlt(menuString(kLanguageCaption), Language, this);
    language->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    placeholder->addChild(language);
    placeholder->addChild(createLanguageFlag());
    column->addChild(placeholder);
    column->addChild(createCaptionButtonAlt(menuString(kProgressCaption), Progress, this));
    column->addChild(createCaptionButtonAlt(menuString(kAboutCaption), About, this));
    column->addChild(gameCenter);
    // The inner rows are laid out before the column, because the column stacks them by their
    // sizes.
    switches->layout();
    gameCenter->layout();
    column->layout();
    addChild(column);
    MenuScreens::addBackButton(this, Back);
    // Has to come after both game-service buttons exist, since new buttons start without the
    // signed-out look.
    updateGameCenterButtons();
}

// Puts the flag of the current locale on the language button. The flag's centre is anchored to the
// parent's top left corner and then moved to the centre of the icon marker, measured relative to
// the button's idle quad. With that centre at (80, 60), the flag's middle sits 80 right of and 60
// below the corner, whatever its scale.
BaseElement* SettingsController::createLanguageFlag()
{
    Image* flag = Image::createWithQuad(getLanguageFlag(ZString::createWithStdString(MenuScreens::currentLocale())));
    flag->setName(ZString::createWithUtf8("flag"));
    flag->setAnchors(CENTER, MenuScreens::kTopLeft);
    flag->setScale(kFlagScale);
    const Vector at =
        Image::getRelativeQuadCenter(IMG_MENU_BUTTON_LONG_button_idle, IMG_MENU_BUTTON_LONG_M_lang_ico);
    flag->setPosition(at.x, at.y);
    return flag;
}

void SettingsController::updateGameCenterButtons()
{
    const bool signedIn = gameCenterSignedIn();
    // Either pointer may still be null if a refresh comes before the elements are built, so each
    // is checked.
    for (BaseElement* button : {leaderboardsButton, achievementsButton}) {
        if (!button)
            continue;
        button->setFlag(FLAG_TOUCHABLE, signedIn);
        button->color = RGBAColor{1.0f, 1.0f, 1.0f, signedIn ? 1.0f : kSignedOutAlpha};
    }
    // When the progress screen is not open, getChildView gives no view, the cast yields null and
    // nothing is marked. An open one is only flagged here; the rebuilding is left to it.
    if (auto* progress = dynamic_cast<ProgressController*>(getChildView(ProgressChild)))
        progress->needsRebuild = true;
}

// The player may have signed in or out while this screen was not listening, so the buttons are
// brought up to date on each show.
void SettingsController::show()
{
    Mok2View::show();
    updateGameCenterButtons();
}

// The helper holds this screen as a delegate after activation, so it is taken out before the base
// class tears the view down. Otherwise a later sign-in event would call a destroyed object.
void SettingsController::dealloc()
{
    if (Mok2SocialGamingHelper* helper = Mok2SocialGamingHelper::instance())
        helper->removeDelegate(this);
    Mok2View::dealloc();
}

// Listening starts here and not in initWithParent, so a screen that was built but never activated
// gets no sign-in events. The refresh that follows picks up any change from before the
// registration.
void SettingsController::onActivated()
{
    if (Mok2SocialGamingHelper* helper = Mok2SocialGamingHelper::instance())
        helper->addDelegate(this);
    updateGameCenterButtons();
    Achievement::showNextNotification();
    Mok2View::onActivated();
}

// Creates the child on demand, before activateChild switches to it. A child that is already
// present is kept, and an index outside the three known ones creates nothing.
void SettingsController::onChildWillActivate(int32_t index)
{
    if (getChildView(index))
        return;
    if (index == LanguageChild) {
        auto* language = LanguageController::create();
        language->initWithParent(this);
        // Makes the language screen report its choice to onLanguageChanged below, which rebuilds
        // this screen and passes the news on.
        language->languageDelegate = this;
        addChildViewWithIndex(language, index);
    } else if (index == ProgressChild) {
        auto* progress = ProgressController::create();
        progress->initWithParent(this);
        addChildViewWithIndex(progress, index);
    } else if (index == AboutChild) {
        auto* about = AboutController::create();
        about->initWithParent(this);
        addChildViewWithIndex(about, index);
    }
}

// Dropping the closed child makes the next activation build a new one, so it starts from current
// data and strings.
void SettingsController::onChildDeactivated(int32_t index)
{
    if (index >= 0 && index <= 3)
        removeChildView(index);
}

void SettingsController::onButtonPressed(int32_t buttonId)
{
    SoundMgr* sounds = SoundMgr::instance();
    switch (buttonId) {
    case Sound:
        if (sounds)
            sounds->toggle(SoundMgr::kEffects);
        break;
    case Music:
        if (sounds) {
            sounds->toggle(SoundMgr::kMusic);
            // The menu track is started only when the toggle has just turned music on. Turning it
            // off needs no play call.
            if (sounds->isEnabled(SoundMgr::kMusic))
                sounds->play(SND_MUSIC_MENU);
        }
        break;
    case Language:
        activateChild(LanguageChild);
        break;
    case Progress:
        activateChild(ProgressChild);
        break;
    case About:
        activateChild(AboutChild);
        // Opening the about screen is what earns this achievement; further visits in the same
        // process stop inside achieveOnce.
        achieveOnce("acCuriosity");
        break;
    case Achievements:
    case Leaderboards:
        // The state is asked again at the press, since the buttons only reflect the last refresh.
        // Signed out, both ids lead to the Game Center app; signed in, the id picks the view.
        if (!gameCenterSignedIn())
            Scorer::openGameCenterApp();
        else if (buttonId == Achievements)
            GameCenter::instance()->showAchievementsView();
        else
            GameCenter::instance()->showLeaderboardsView();
        break;
    case Back:
        deactivate();
        break;
    default:
        break;
    }
}

// Captions and flag are read when the elements are made, so the new language must already be in
// force when this is called. createElements replaces the stored button pointers, which refer to
// removed children after the first line. The outer delegate is told last, when this screen is
// already rebuilt.
void SettingsController::onLanguageChanged(ZString* language)
{
    removeAllChildren();
    createElements();
    if (languageDelegate)
        languageDelegate->onLanguageChanged(language);
}
