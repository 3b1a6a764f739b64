#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace NX3::PlayCanvas {

/// One playable ad: a web page served from a local folder.
class IPlayable {
public:
    enum class State : int32_t {
        Loading = 0,
        /// The page reported "readyToShow" while loading.
        Ready = 1,
        /// The page did not get ready in time, or could not be served.
        Invalidated = 2,
        Presented = 3,
        /// The page was dismissed or clicked through.
        Finished = 4,
    };

    virtual ~IPlayable() = default;
    virtual State getState() = 0;
    /// Hands the page a text through its localisation hook.
    virtual void requestLocalization(const std::string& text) = 0;
    virtual void presentToUser() = 0;
    /// Runs on the main thread after a frame.
    virtual void setOnDismiss(std::function<void()> callback) = 0;
    /// Runs on the main thread after a frame, before the dismiss callback.
    virtual void setOnClickThrough(std::function<void()> callback) = 0;
    virtual void evaluateJavaScript(const std::string& script) = 0;
};

} // namespace NX3::PlayCanvas
