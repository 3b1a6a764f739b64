#include "game/level/GameController.h"

#include "game/level/LevelControllerStandIn.h"
#include "game/scene/IntroController.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"

namespace {

/// The root controller's menu screen.
constexpr int32_t kMenuScreen = 2;
constexpr int32_t kBackKey = 0;
constexpr float kBandHeight = 180.0f;
/// The intro is the level screen's child view 0.
constexpr int32_t kIntroView = 0;
const char* const kPlayIntro = "PREFS_PLAY_INTRO";

bool isIntroPending()
{
    return Preferences::instance && Preferences::instance->getBooleanForKey(ZString::createWithCString(kPlayIntro), false);
}

Text* centredText(int64_t font, const char* string, float offsetY)
{
    Text* text = Text::createWithFontAndString(font, ZString::createWithUtf8(string));
    if (text) {
        text->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        text->y = offsetY;
    }
    return text;
}

} // namespace

GameController* GameController::create()
{
    auto* screen = new GameController();
    screen->autorelease();
    return screen;
}

void GameController::preloadResources()
{
    for (const std::vector<int64_t>* group : {&GROUP_game, &GROUP_level_element, &GROUP_game_music, &GROUP_pack_forest})
        queueResourceGroup(currentResourceMgr(), *group);
    if (isIntroPending())
        queueResourceGroup(currentResourceMgr(), GROUP_intro_scene);
}

void GameController::onActivated()
{
    Mok2View::onActivated();
    // the first start shows the intro once; the level waits behind it until it deactivates
    if (!isIntroPending())
        return;
    Preferences::instance->setBooleanForKey(false, ZString::createWithCString(kPlayIntro), true);
    if (!getChildView(kIntroView)) {
        IntroController* intro = IntroController::create();
        intro->initWithParent(this);
        addChildViewWithIndex(intro, kIntroView);
    }
    activateChild(kIntroView);
}

View* GameController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    level = new LevelControllerStandIn(
        [](const std::string& line) { NX3::log(NX3::LogLevel::Info, "Level", "%1", line); });
    addChild(level->getScene());
    return this;
}

void GameController::dealloc()
{
    delete level;
    level = nullptr;
    Mok2View::dealloc();
}

void GameController::update(float delta)
{
    Mok2View::update(delta);
    // the counts start again with each level loaded
    const bool over = level->getWins() + level->getLosses() > 0;
    if (over && !resultPanel) {
        showResult(level->getWins() > 0);
    } else if (!over && resultPanel) {
        // a new level was loaded
        removeChild(resultPanel);
        resultPanel = nullptr;
    }
}

void GameController::showResult(bool won)
{
    resultPanel = BaseElement::createWithSize(width, height);
    RectangleElement* band = RectangleElement::create();
    band->filled = 1;
    band->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.6f};
    band->setSize(width, kBandHeight);
    band->setAnchors(CENTER, CENTER);
    resultPanel->addChild(band);
    if (Text* title = centredText(FNT_BIG_FONT, won ? "Level won" : "Level lost", -30.0f))
        resultPanel->addChild(title);
    if (Text* hint = centredText(FNT_SMALL_FONT, "Tap for the menu", 45.0f))
        resultPanel->addChild(hint);
    addChild(resultPanel);
    pressed = false;
}

void GameController::leaveToMenu()
{
    pressed = false;
    switchToChild(kMenuScreen, nullptr);
}

bool GameController::dispatchAboveLevel(bool (BaseElement::*operation)(const NX::Touch&), const NX::Touch& touch)
{
    for (int32_t i = childrenCount() - 1; i >= 0; --i) {
        BaseElement* child = getChild(i);
        if (child == level->getScene())
            return false;
        if ((child->*operation)(touch))
            return true;
    }
    return false;
}

bool GameController::onTouchDown(const NX::Touch& touch)
{
    if (getOverlay() || getActiveChildView())
        return Mok2View::onTouchDown(touch);
    if (resultPanel) {
        pressed = true;
        return true;
    }
    return dispatchAboveLevel(&BaseElement::onTouchDown, touch) || level->getScene()->onTouchDown(touch);
}

bool GameController::onTouchMove(const NX::Touch& touch)
{
    if (getOverlay() || getActiveChildView())
        return Mok2View::onTouchMove(touch);
    if (resultPanel)
        return true;
    return dispatchAboveLevel(&BaseElement::onTouchMove, touch) || level->getScene()->onTouchMove(touch);
}

bool GameController::onTouchUp(const NX::Touch& touch)
{
    if (getOverlay() || getActiveChildView())
        return Mok2View::onTouchUp(touch);
    if (!resultPanel)
        return dispatchAboveLevel(&BaseElement::onTouchUp, touch) || level->getScene()->onTouchUp(touch);
    if (pressed)
        leaveToMenu();
    return true;
}

bool GameController::onKeyDown(int32_t key)
{
    if (key != kBackKey || getActiveChildView())
        return Mok2View::onKeyDown(key);
    leaveToMenu();
    return true;
}
