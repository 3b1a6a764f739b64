#pragma once

#include "game/app/AbstractLoadingView.h"
#include "game/app/LoadingController.h"

class FramebufferTexture2D;
class View;

/// The compass screen's view: a dimmed snapshot of the screen being left
/// under the turning compass; finished as soon as loading is.
class CompassLoadingElement : public AbstractLoadingView {
public:
    /// Initialised and autoreleased.
    static CompassLoadingElement* create();
    CompassLoadingElement* init() override;

    void dealloc() override;
    const char* className() const override { return "CompassLoadingElement"; }
    void draw() override;
    void setProgress(float) override {}
    void reset() override {}
    bool isFinished() override { return true; }
    void finish() override {}
    /// Draws the view into the snapshot shown under the compass.
    void renderSnapshot(View* view);

private:
    /// The snapshot target, made on first use.
    FramebufferTexture2D* snapshotTarget();

    FramebufferTexture2D* snapshot = nullptr;
};

/// Child 5 of the root: the loading screen between the level and the map.
class CompassLoadingController : public LoadingController {
public:
    /// Autoreleased, not initialised.
    static CompassLoadingController* create();

    const char* className() const override { return "CompassLoadingController"; }
    AbstractLoadingView* createLoadingView() override;
};
