#pragma once

#include "game/video/VideoEpisodeElement.h"
#include "game/widgets/Mok2Popup.h"

#include <cstdint>
#include <memory>

class NewVideoPopup;
class VideoPlayerManager;
class View;
struct VideoInfo;

/// Told when the player accepts the new-video popup.
class NewVideoPopupDelegate {
public:
    /// "Watch" or the tile was pressed; the popup gives the video.
    virtual void onWatchVideo(NewVideoPopup* popup) = 0;

protected:
    ~NewVideoPopupDelegate() = default;
};

/// The main menu's announcement of one video the player was not shown yet: a title, the video's tile, the
/// character watching, a close cross and "Watch". Which videos were announced lives in the preferences and only
/// grows: the first check ever marks everything, and the video screen marks what it lists.
class NewVideoPopup : public Mok2Popup, public VideoEpisodeElementDelegate {
public:
    enum Button : int32_t { Close = 0, Watch = 1 };
    /// The menu strings of the title and the button.
    static constexpr int32_t kTitleText = 578;
    static constexpr int32_t kWatchText = 579;

    /// Constructed, count 1, not initialised.
    static NewVideoPopup* alloc() { return new NewVideoPopup(); }

    /// With the application's video channel: reloads its playlists and shows at most one popup in view for the
    /// first video not announced yet. The popup shown, or null.
    static NewVideoPopup* showIfNeeded(View* view, NewVideoPopupDelegate* delegate);
    static NewVideoPopup* showIfNeeded(View* view, NewVideoPopupDelegate* delegate, VideoPlayerManager& manager);
    /// Every video of the collections and of the featured playlist counts as announced.
    static void markAllVideosAnnounced();
    static void markAllVideosAnnounced(const VideoPlayerManager& manager);

    const char* className() const override { return "NewVideoPopup"; }
    /// Not shown; null when the frame cannot be made.
    NewVideoPopup* initWithVideo(const std::shared_ptr<VideoInfo>& newVideo, NewVideoPopupDelegate* newDelegate);
    std::shared_ptr<VideoInfo> getVideo() const { return video; }

    /// "Watch" tells the delegate; every button hides the popup.
    void onButtonPressed(int32_t buttonId) override;
    /// The tile does what "Watch" does.
    void onEpisodePressed(VideoEpisodeElement* tile) override;

    VideoEpisodeElement* getTile() const { return tile; }
    BaseElement* getWatchButton() const { return watchButton; }
    BaseElement* getCloseButton() const { return closeButton; }

protected:
    NewVideoPopup() = default;

private:
    void addTile();
    void addTitle();

    /// Not owned.
    NewVideoPopupDelegate* watchDelegate = nullptr;
    std::shared_ptr<VideoInfo> video;
    VideoEpisodeElement* tile = nullptr;
    BaseElement* watchButton = nullptr;
    BaseElement* closeButton = nullptr;
};
