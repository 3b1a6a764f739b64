/*
 * Runs the intro in two stages, first a movie and then the playable scene. Activation makes the
 * controller the movie manager's delegate and starts the movie; the report of its end creates the
 * scene, and the scene's own end deactivates the controller. Both the movie manager and the scene
 * hold a pointer back to the controller, so dealloc clears them before the base class tears the
 * view down.
 */
#include "game/scene/IntroController.h"

#include "game/shell/Mok2ResourceMgr.h"
#include "nxkit/app/InputManager.h"
#include "nxkit/app/MovieMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

// taller than 16:9: the movie keeps its aspect instead of filling the screen
const float kWideMovieRatio = 1.7777778f;

} // namespace

IntroController* IntroController::create()
{
    auto* controller = new IntroController();
    controller->autorelease();
    return controller;
}

View* IntroController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    // the intro cannot be left: the back key only clicks
    setKeyHandler(NX::InputManager::kBackKey, [] {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->play(getRandomOf2());
        return true;
    });
    RectangleElement* white = RectangleElement::create();
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    white->setSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    white->color = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    white->setAnchorAndParentAnchor(CENTER);
    addChild(white);
    ScreenSizeMgr::attachElement(white, CENTER, 0);
    return this;
}

void IntroController::dealloc()
{
    // Another object may have become the delegate since; only the controller's own registration is
    // undone.
    if (MovieMgr* movies = MovieMgr::instance()) {
        if (movies->delegate == this)
            movies->delegate = nullptr;
    }
    if (m_scene)
        m_scene->introDelegate = nullptr;
    m_scene = nullptr;
    Mok2View::dealloc();
}

void IntroController::onActivated()
{
    Mok2View::onActivated();
    MovieMgr* movies = MovieMgr::instance();
    // With no movie manager there would be no report to wait for, so the scene starts at once.
    if (!movies) {
        onMovieFinished(nullptr);
        return;
    }
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    const float width = bottomRight.x - topLeft.x;
    // A visible area of 640 by 960 has ratio 1.5 and the movie fills it; 640 by 1280 gives 2.0 and
    // keeps the aspect. The width test avoids a division by zero.
    const bool keepAspect = width > 0.0f && (bottomRight.y - topLeft.y) / width > kWideMovieRatio;
    // Set before playback starts, so that an early report already finds its receiver.
    movies->delegate = this;
    movies->playURL(ZString::createWithCString(MOVIE), keepAspect);
}

void IntroController::onDeactivated()
{
}

void IntroController::onMovieFinished(ZString*)
{
    if (MovieMgr* movies = MovieMgr::instance()) {
        if (movies->delegate == this)
            movies->delegate = nullptr;
    }
    // a second report of the same movie makes no second scene
    if (m_scene)
        return;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(getGameMusicId());
    m_scene = IntroScene::create();
    m_scene->anchor = LEFT | TOP;
    m_scene->parentAnchor = LEFT | TOP;
    m_scene->introDelegate = this;
    addChild(m_scene);
}

void IntroController::introFinished()
{
    NX3::log(NX3::LogLevel::Info, "Intro", "Intro finished");
    deactivate();
}
