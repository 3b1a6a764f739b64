#pragma once

#include "game/shell/view/Mok2View.h"

#include <functional>

class AbstractLoadingView;

/// A screen shown while something loads: it shows the progress on its
/// loading view and does one loading step every frame.
class AbstractLoadingController : public Mok2View {
public:
    static constexpr float kMaxFrameTime = 0.032f;

    View* initWithParent(View* parent) override;
    bool onKeyDown(int32_t key) override;
    void update(float delta) override;

    /// 0 to 100.
    virtual int32_t getProgress() = 0;
    virtual void loadStep() = 0;
    virtual bool isFinished() = 0;
    virtual AbstractLoadingView* createLoadingView() = 0;

    AbstractLoadingView* getLoadingView() const { return loadingView; }

    /// How the main thread waits while loading is incomplete (50 ms); tests replace it.
    static std::function<void()> waitWhileLoading;

protected:
    /// A child.
    AbstractLoadingView* loadingView = nullptr;
};
