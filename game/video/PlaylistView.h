#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>
#include <string>

class EpisodeContainer;
class EpisodeContainerDelegate;
class VideoElement;
struct PlaylistInfo;

/// One collection's episodes on a screen of their own, opened by the video screen as its child; taps on the
/// episodes go to the video screen, which plays them.
class PlaylistView : public Mok2View, public ButtonDelegate {
public:
    /// Autoreleased, not initialised.
    static PlaylistView* create();

    const char* className() const override { return "PlaylistView"; }
    /// Null when the view cannot be made.
    virtual PlaylistView* init(EpisodeContainerDelegate* delegate, const std::shared_ptr<PlaylistInfo>& newPlaylist);
    void setSelectedVideoId(std::string videoId) { selectedVideoId = std::move(videoId); }
    void setAutoPlay(bool play) { autoPlay = play; }
    void onActivated() override;
    void onButtonPressed(int32_t id) override;
    /// Once the opening transition is over: the episode chosen to play on activation is selected.
    void playPendingEpisode();

    const std::shared_ptr<PlaylistInfo>& getPlaylist() const { return playlist; }

    // Read by tests.
    EpisodeContainer* container = nullptr;

private:
    using Mok2View::init;
    /// The pending link names a video of this playlist: scrolls to the selected tile; true when handled.
    bool showLinkedVideo();
    void showSelectedVideo();
    /// Scrolls to the tile; it plays once the view is shown when autoplay is set.
    void showTile(VideoElement* tile);
    void close();

    std::shared_ptr<PlaylistInfo> playlist;
    std::string selectedVideoId;
    bool autoPlay = false;
    /// The tile to play after the opening transition, empty for none.
    std::string pendingEpisodeKey;
};
