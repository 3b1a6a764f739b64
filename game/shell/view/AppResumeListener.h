#pragma once

#include "game/shell/view/AppLifecycleListener.h"

#include <functional>

/// A screen's member that hears the application's resume while the screen listens: the screen need not be a
/// listener itself. It stops listening when it goes.
class AppResumeListener : public AppLifecycleListener {
public:
    explicit AppResumeListener(std::function<void()> resumed);
    ~AppResumeListener();
    AppResumeListener(const AppResumeListener&) = delete;
    AppResumeListener& operator=(const AppResumeListener&) = delete;

    /// Joins the process-wide registry once, however often called.
    void listen();
    void stop();
    void onAppResumed() override;

private:
    std::function<void()> resumed;
};
