#pragma once

#include "game/scene/IntroScene.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/app/MovieMgrDelegate.h"

/// The intro screen: plays the intro movie, then hosts the intro scene; when
/// the scene ends the screen deactivates and the root moves on. The back key
/// only plays a tap sound.
class IntroController : public Mok2View, public MovieMgrDelegate, public IntroSceneDelegate {
public:
    static constexpr const char* MOVIE = "intro_640_960.mp4";

    /// Autoreleased, not initialised.
    static IntroController* create();

    View* initWithParent(View* parent) override;
    void dealloc() override;
    const char* className() const override { return "IntroController"; }
    void onActivated() override;
    void onDeactivated() override;
    void onMovieFinished(ZString* name) override;
    void introFinished() override;

    IntroScene* getScene() const { return m_scene; }

private:
    IntroScene* m_scene = nullptr;
};
