#pragma once

/// The screens that play videos: the video screen and the map.
class PlayerControllerDelegate {
public:
    virtual ~PlayerControllerDelegate() = default;
    /// The player has been opened.
    virtual void onVideoStarted() {}
    virtual void onVideoPlaying() {}
    /// The video played to its end; by default as a close.
    virtual void onVideoEnded() { onPlayerClosed(); }
    /// The viewer closed the player page; by default `onPlayerClosed`.
    virtual void onVideoClosed() { onPlayerClosed(); }
    /// The player could not open at all (no connection, no player page): where a screen shows its message popup.
    virtual void showVideoMessage() {}
    /// The player did not get ready in time.
    virtual void onPlayerFailure() = 0;
    /// The player is gone after an end or a close, for screens that treat both alike.
    virtual void onPlayerClosed() {}
};
