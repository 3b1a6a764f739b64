#pragma once

#include "game/app/AbstractLoadingController.h"

/// Child 4 of the root: loads the target screen's resources behind the
/// loading picture, then activates the target.
class LoadingController : public AbstractLoadingController {
public:
    /// Autoreleased, not initialised.
    static LoadingController* create();

    const char* className() const override { return "LoadingController"; }
    void update(float delta) override;
    void onActivated() override;
    int32_t getProgress() override;
    void loadStep() override;
    bool isFinished() override;
    AbstractLoadingView* createLoadingView() override;

    /// The root's switch away from this screen ended: the parameters have reached their screen.
    void switchFinished();
    void setTargetChild(int32_t index) { targetChild = index; }
    int32_t getTargetChild() const { return targetChild; }

    /// Queues the screen's resources by its child index; nothing for screens without any.
    static void queueScreenResources(int32_t index);

private:
    int32_t targetChild = -1;
};
