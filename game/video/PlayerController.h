#pragma once

#include "game/shell/view/Mok2View.h"
#include "game/video/EpisodeContainer.h"
#include "game/video/VideoController.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/Timer.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>
#include <memory>
#include <string>

class FeaturedBackground;
class Image;
class SwitchButton;
class WebPlayer;
class VideoPlayerManager;

/// The video screen: the featured playlist's episodes and the other playlists ("collections") in two lists a
/// switch flips between, over the featured background. An episode tap plays it, after an ad when one is due; a
/// collection tap opens its playlist view. Leaving tells the screen it returns to whether a video was watched.
class PlayerController : public Mok2View,
                         public EpisodeContainerDelegate,
                         public PlayerControllerDelegate,
                         public ButtonDelegate {
public:
    /// Autoreleased, not initialised.
    static PlayerController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void loadResources();
    /// Sets the root controller's flag that lets a deferred store purchase through; the root controller installs it.
    static inline std::function<void(bool)> setExternalPurchasesAllowed;

    const char* className() const override { return "PlayerController"; }
    void dealloc() override;
    View* initWithParent(View* parent) override;
    void update(float delta) override;
    void onActivated() override;
    void onDeactivated() override;
    void onChildDeactivated(int32_t index) override;
    void onTransitionFinished(View* from, View* to) override;

    void onEpisodeSelected(EpisodeContainer* container, VideoEpisodeElement* tile) override;
    void onCollectionSelected(EpisodeContainer* container, VideoCollectionElement* tile) override;

    void onVideoStarted() override;
    void onVideoPlaying() override;
    void onVideoEnded() override;
    void onVideoClosed() override;
    void showVideoMessage() override;
    void onPlayerFailure() override;

    void onButtonPressed(int32_t id) override;

    void showFeatured();
    void showCollections();
    void goBack();
    void openPlaylist(VideoCollectionElement* tile, const std::string& videoId, bool autoPlay);

    // Read by tests.
    FeaturedBackground* background = nullptr;
    EpisodeContainer* featuredContainer = nullptr;
    EpisodeContainer* collectionsContainer = nullptr;
    SwitchButton* switchButton = nullptr;
    BaseElement* backButton = nullptr;
    Image* featuredBadge = nullptr;
    Image* collectionsBadge = nullptr;
    std::shared_ptr<VideoController> videoController;
    std::shared_ptr<WebPlayer> webPlayer;
    bool selectionEnabled = true;
    bool videoWatched = false;
    bool backgroundShown = false;
    bool noConnectionMessageShown = false;

private:
    void createMainView();
    void createSwitch();
    void onSwitchChanged(bool right);
    /// The pending link or the "videoId" parameter named a video that is now shown; false when none was found.
    bool showLinkedVideo();
    bool showRequestedVideo();
    /// Shows the featured list and plays its tile with that key.
    void playFeaturedTile(const std::string& key);
    void openCollection(const std::string& playlistId, const std::string& videoId);

    bool featuredHasNews();
    void clearFeaturedNews();
    bool collectionsHaveNews();
    void storeCollectionsState();
    void markEverythingSeen();
    void refreshPlaylistStates();

    void playVideo(const std::shared_ptr<VideoInfo>& video);
    void startVideo(const std::shared_ptr<VideoInfo>& video);
    void onVideoOver();
    void setBackButtonTouchable(bool touchable);

    float backgroundRetryTime = 0.0f;
    NX::Timer::Handle startTimer;
    NX3::Subscription sizeChangedSubscription;
};
