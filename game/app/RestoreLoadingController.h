#pragma once

#include "game/app/AbstractLoadingController.h"

/// Shown by the application, outside the root's children, while every
/// texture is uploaded again after a lost GL context: one texture a frame.
class RestoreLoadingController : public AbstractLoadingController {
public:
    /// Autoreleased, not initialised.
    static RestoreLoadingController* create();

    const char* className() const override { return "RestoreLoadingController"; }
    void onActivated() override;
    /// 100 when done, else the share rebound so far, at most 99.
    int32_t getProgress() override;
    void loadStep() override;
    bool isFinished() override;
    AbstractLoadingView* createLoadingView() override;

private:
    int32_t textureCount = 0;
    int32_t texturesRebound = 0;
    bool done = false;
};
