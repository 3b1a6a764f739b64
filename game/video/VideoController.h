#pragma once

/// The screen a video player reports to.
class PlayerControllerDelegate {
public:
    virtual ~PlayerControllerDelegate() = default;
    virtual void onPlayerClosed() = 0;
    virtual void onPlayerFailure() = 0;
};

/// Stand-in of the in-screen video player until the video channel exists: it plays nothing
/// and never reports.
class VideoController {
public:
    explicit VideoController(PlayerControllerDelegate* target) : delegate(target) { }
    bool isPlaying() const { return false; }
    PlayerControllerDelegate* getDelegate() const { return delegate; }

private:
    PlayerControllerDelegate* delegate = nullptr;
};
