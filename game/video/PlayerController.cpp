/*
 * Runs the video screen: a switch between featured episodes and collections, with an opened
 * collection as a child view. Activation refreshes playlists and badges, then goes to a linked
 * video, a requested one or the featured page. A pressed episode passes through onEpisodeSelected
 * and playVideo, perhaps an ad, to startVideo and the web player. The player's events come back
 * through videoController and end in onVideoOver, which makes the screen usable again. What counts
 * as new is kept in two places: the badge manager for playlists and videos, and a stored set of
 * ids for the collections page.
 */
#include "game/video/PlayerController.h"

#include "game/ads/SharedAds.h"
#include "game/effects/AppertureTransition.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/video/CollectionsState.h"
#include "game/video/FeaturedBackground.h"
#include "game/video/PlayerAdsHelper.h"
#include "game/video/PlayerCacheStorage.h"
#include "game/video/PlaylistView.h"
#include "game/video/SwitchButton.h"
#include "game/video/VideoAnnouncements.h"
#include "game/video/VideoChannel.h"
#include "game/video/VideoPlayerManager.h"
#include "game/video/VideoScreenParts.h"
#include "game/video/WebPlayer.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxad/InterstitialSystem.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/YouTubeProxy.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

constexpr int32_t kPlaylistChild = 1;
constexpr int32_t kFeaturedTitle = 215;
constexpr int32_t kCollectionsTitle = 216;
constexpr int32_t kNoConnectionText = 106;
constexpr float kBackgroundRetrySeconds = 1.0f;
constexpr double kVideoAfterAdSeconds = 1.0;

ZString* playerKey(const char* name)
{
    return ZString::createWithUtf8(name);
}

// Null while there is no video channel; the helpers built on it then give no badges, no featured
// playlist and an empty list of collections.
VideoPlayerManager* screenVideoManager()
{
    VideoChannel* channel = VideoChannel::instance();
    return channel ? channel->getManager().get() : nullptr;
}

INewBadgeManager* screenBadges()
{
    VideoPlayerManager* manager = screenVideoManager();
    return manager ? manager->getBadgeManager().get() : nullptr;
}

std::shared_ptr<PlaylistInfo> featuredPlaylist()
{
    VideoPlayerManager* manager = screenVideoManager();
    return manager ? manager->getFeaturedPlaylist() : nullptr;
}

Playlists collections()
{
    VideoPlayerManager* manager = screenVideoManager();
    return manager ? manager->getPlaylists() : Playlists();
}

void reloadPlaylists()
{
    if (VideoPlayerManager* manager = screenVideoManager())
        manager->reloadPlaylists();
}

void markVideosAnnounced()
{
    if (VideoPlayerManager* manager = screenVideoManager())
        VideoAnnouncements::markAllVideosAnnounced(*manager);
}

bool readPlayerBool(const char* key)
{
    return Preferences::instance && Preferences::instance->getBooleanForKey(playerKey(key), false);
}

/// A switch parameter; the screens hand numbers over as text or as numbers.
ZObject* switchParameter(ZDictionary* parameters, const char* key)
{
    return parameters ? parameters->objectForKey(playerKey(key)) : nullptr;
}

// Leaves value alone when the key is missing or holds another type, so the caller's preset acts as
// the default. goBack uses this to fall back to the menu.
bool readSwitchInt(ZDictionary* parameters, const char* key, int32_t& value)
{
    ZObject* object = switchParameter(parameters, key);
    if (auto* text = dynamic_cast<ZString*>(object)) {
        value = text->intValue();
        return true;
    }
    if (auto* number = dynamic_cast<ZNumber*>(object)) {
        value = number->intValue();
        return true;
    }
    return false;
}

/// The video of the playlist whose id or video-service id matches; null when none does.
std::shared_ptr<VideoInfo> findVideo(const std::shared_ptr<PlaylistInfo>& playlist, const std::string& wanted, bool byServiceId)
{
    // An empty id finds nothing; otherwise it would match a video whose own id is empty.
    if (!playlist || wanted.empty())
        return nullptr;
    for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
        if (video && (byServiceId ? video->getVideoId() : video->getId()) == wanted)
            return video;
    return nullptr;
}

void showScreenMessage(BaseElement* screen, const std::function<void()>& onClose)
{
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(menuString(kNoConnectionText), true, false, onClose);
    if (popup)
        popup->showIn(screen);
}

} // namespace

PlayerController* PlayerController::create()
{
    auto* screen = new PlayerController();
    screen->autorelease();
    return screen;
}

void PlayerController::loadResources()
{
    // onDeactivated unloads the same two groups, so a group added here has to be added there as
    // well.
    for (const std::vector<int64_t>* group : {&GROUP_video_player, &GROUP_menu_background})
        queueResourceGroup(currentResourceMgr(), *group);
}

void PlayerController::dealloc()
{
    // The timer and the subscription call back with a plain this, so both are cut before anything
    // is torn down.
    startTimer.cancel();
    sizeChangedSubscription.unsubscribe();
    // The proxy holds the pointer it was given in onActivated, which must not outlast
    // videoController. It is cleared only if it is still ours, since another screen may have set
    // its own by now.
    if (YouTubeProxy::instance()->delegate == videoController.get())
        YouTubeProxy::instance()->delegate = nullptr;
    webPlayer.reset();
    videoController.reset();
    Mok2View::dealloc();
}

View* PlayerController::initWithParent(View* parent)
{
    backgroundRetryTime = 0.0f;
    Mok2View::initWithParent(parent);
    reloadPlaylists();
    // Made before the web player, which needs it at construction, and before onActivated, which
    // hands it to the YouTube proxy.
    videoController = std::make_shared<VideoController>(this);
    webPlayer = std::make_shared<WebPlayer>(videoController);
    resourceId = IMG_YOUTUBE_PLAYER_M_screen;
    createMainView();
    setTransition(AppertureTransition::create(this));
    VideoScreenParts::addBackKey(this, [this] { goBack(); });
    return this;
}

void PlayerController::createMainView()
{
    background = FeaturedBackground::create();
    background->setMode(1);
    addChild(background);

    featuredContainer = VideoScreenParts::createScreenContainer(this);
    featuredContainer->setSponsoredTileAllowed(true);
    addChild(featuredContainer);
    collectionsContainer = VideoScreenParts::createScreenContainer(this);
    addChild(collectionsContainer);
    collectionsContainer->setEnabled(false);

    createSwitch();
    backButton = VideoScreenParts::createBackButton(this);
    addChild(backButton);
}

void PlayerController::createSwitch()
{
    constexpr int8_t kTopCentre = TOP | HCENTER;
    switchButton = SwitchButton::create(menuString(kFeaturedTitle), menuString(kCollectionsTitle));
    switchButton->setAnchors(CENTER, kTopCentre);
    switchButton->y = Image::getRelativeQuadOffsetAligned(IMG_YOUTUBE_PLAYER_M_screen, kTopCentre, IMG_YOUTUBE_PLAYER_slider_bottom, CENTER).y;
    switchButton->onStateChanged = [this](SwitchButtonState state) { onSwitchChanged(state == SwitchButtonState::Right); };
    addChild(switchButton);
    ScreenSizeMgr::attachElement(switchButton, TOP, ScreenSizeMgr::ANCHOR_SCREEN);

    // The two arrays run in step: index 0 is the featured badge and its place, index 1 the
    // collections badge. As children of the switch the badges move with it, and they stay hidden
    // until onActivated has worked out the news.
    Image** badges[] = {&featuredBadge, &collectionsBadge};
    const ResourceId places[] = {IMG_YOUTUBE_PLAYER_M_new_featured_slider_badge, IMG_YOUTUBE_PLAYER_M_new_collection_slider_badge};
    for (int i = 0; i < 2; ++i) {
        Image* badge = Image::createWithQuad(IMG_YOUTUBE_PLAYER_new_badge);
        badge->setAnchors(LEFT | TOP, LEFT | TOP);
        Image::setElementPositionWithRelativeQuadOffset(badge, IMG_YOUTUBE_PLAYER_slider_bottom, places[i]);
        badge->visible = false;
        switchButton->addChild(badge);
        *badges[i] = badge;
    }
}

void PlayerController::onSwitchChanged(bool right)
{
    // A report of the side already on screen is dropped, so the tiles are not rebuilt and nothing
    // is marked seen a second time.
    if (right == collectionsContainer->isEnabled())
        return;
    if (right)
        showCollections();
    else
        showFeatured();
}

void PlayerController::onActivated()
{
    Mok2View::onActivated();
    YouTubeProxy::instance()->delegate = videoController.get();
    videoWatched = false;
    if (isVideoChannelEnabled()) {
        if (VideoPlayerManager* manager = screenVideoManager()) {
            manager->reloadPlaylists();
            // the reply shows the next time the screen opens
            if (!manager->arePlaylistsLoaded())
                manager->requestConfig();
        }
    }
    // On the first visit everything present counts as known, so badges appear only for videos that
    // arrive later. This has to come before the two badge lines below, which read the state it
    // stores.
    if (!readPlayerBool("PREFS_PLAYER_NEWS_DROPPED")) {
        markEverythingSeen();
        if (Preferences::instance)
            Preferences::instance->setBooleanForKey(true, playerKey("PREFS_PLAYER_NEWS_DROPPED"), false);
    }
    collectionsBadge->visible = collectionsHaveNews();
    featuredBadge->visible = featuredHasNews();
    // A link goes before a requested video. Each helper returns true only after choosing a page
    // itself, so the featured page is opened here just when neither found its video.
    if (!showLinkedVideo() && !showRequestedVideo())
        showFeatured();
}

bool PlayerController::showLinkedVideo()
{
    const std::string link = VideoScreenParts::pendingVideoLink();
    if (link.empty())
        return false;
    // A link names a video by getId, while showRequestedVideo is given the video-service id; the
    // last argument of findVideo picks which one is compared.
    if (findVideo(featuredPlaylist(), link, false)) {
        showFeatured();
        VideoElement* tile = featuredContainer->findElement(link);
        featuredContainer->scrollToElement(tile);
        // Without this the next activation would open the same video again.
        VideoScreenParts::clearPendingVideoLink();
        if (auto* episode = dynamic_cast<VideoEpisodeElement*>(tile))
            featuredContainer->selectEpisode(episode);
        return true;
    }
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections()) {
        if (findVideo(playlist, link, false)) {
            // the playlist view clears the link
            openCollection(playlist->getId(), link);
            return true;
        }
    }
    // The link is not cleared on this path, so it can still match at a later activation, when the
    // playlists may contain the video.
    return false;
}

bool PlayerController::showRequestedVideo()
{
    auto* wanted = dynamic_cast<ZString*>(switchParameter(getSwitchParameters(), "videoId"));
    const std::string serviceId = wanted ? wanted->getUtf8String() : std::string();
    if (serviceId.empty())
        return false;
    // Collections are searched first here, the reverse of showLinkedVideo: a requested video that
    // is in both places opens inside its collection.
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections()) {
        if (std::shared_ptr<VideoInfo> video = findVideo(playlist, serviceId, true)) {
            // Tiles and the playlist view are looked up by getId, so the service id that found the
            // video is exchanged for it.
            openCollection(playlist->getId(), video->getId());
            return true;
        }
    }
    std::shared_ptr<VideoInfo> video = findVideo(featuredPlaylist(), serviceId, true);
    if (!video)
        return false;
    playFeaturedTile(video->getId());
    return true;
}

void PlayerController::playFeaturedTile(const std::string& key)
{
    showFeatured();
    VideoElement* tile = featuredContainer->findElement(key);
    featuredContainer->scrollToElement(tile);
    // The cast gives null both for a missing tile and for one of another kind; the featured page
    // then shows with nothing selected.
    if (auto* episode = dynamic_cast<VideoEpisodeElement*>(tile))
        featuredContainer->selectEpisode(episode);
}

void PlayerController::openCollection(const std::string& playlistId, const std::string& videoId)
{
    // Comes before the search, because the collection tiles exist only after showCollections has
    // filled the container, and the switch's callback is the way there.
    switchButton->setState(SwitchButtonState::Right);
    if (auto* tile = dynamic_cast<VideoCollectionElement*>(collectionsContainer->findElement(playlistId)))
        openPlaylist(tile, videoId, true);
}

void PlayerController::showFeatured()
{
    reloadPlaylists();
    clearFeaturedNews();
    collectionsBadge->visible = collectionsHaveNews();
    markVideosAnnounced();
    // The page is rebuilt at each visit; without the clear its episodes would be added a second
    // time.
    featuredContainer->clear();
    if (std::shared_ptr<PlaylistInfo> featured = featuredPlaylist())
        featuredContainer->addEpisodes(featured);
    // While this is false, update asks for the background again once a second.
    backgroundShown = background->setMode(1);
    featuredContainer->setEnabled(true);
    collectionsContainer->setEnabled(false);
}

void PlayerController::showCollections()
{
    reloadPlaylists();
    // Opening the page counts as seeing its videos: their ids are stored and the collections badge
    // goes out. Only the featured badge then has to be worked out again from the reloaded lists.
    storeCollectionsState();
    featuredBadge->visible = featuredHasNews();
    markVideosAnnounced();
    collectionsContainer->clear();
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections())
        collectionsContainer->addCollection(playlist);
    background->setMode(0);
    featuredContainer->setEnabled(false);
    collectionsContainer->setEnabled(true);
}

bool PlayerController::featuredHasNews()
{
    std::shared_ptr<PlaylistInfo> featured = featuredPlaylist();
    INewBadgeManager* badges = screenBadges();
    return featured && badges && badges->isNewPlaylist(*featured);
}

void PlayerController::clearFeaturedNews()
{
    featuredBadge->visible = false;
    std::shared_ptr<PlaylistInfo> featured = featuredPlaylist();
    INewBadgeManager* badges = screenBadges();
    if (featured && badges && badges->isNewPlaylist(*featured))
        badges->markPlaylistSeen(*featured);
}

bool PlayerController::collectionsHaveNews()
{
    ZString* stored = Preferences::instance
        ? Preferences::instance->getStringForKey(playerKey("PREFS_COLLECTIONS_STATE"), nullptr)
        : nullptr;
    // No stored state means nothing to compare with, which counts as no news rather than as
    // everything being new.
    if (!stored)
        return false;
    // With a and b stored and a, b and c listed, c lights the badge. An id that is stored but no
    // longer listed has no effect.
    const std::set<std::string> seen = CollectionsState::parse(stored->getUtf8String());
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections())
        for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
            if (video && seen.count(video->getId()) == 0)
                return true;
    return false;
}

void PlayerController::storeCollectionsState()
{
    collectionsBadge->visible = false;
    // This set replaces the stored one instead of adding to it, so a video that leaves the lists
    // before one visit and returns after it counts as new again. Duplicates across collections
    // collapse.
    std::set<std::string> ids;
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections())
        for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
            if (video)
                ids.insert(video->getId());
    if (Preferences::instance)
        Preferences::instance->setStringForKey(
            ZString::createWithStdString(CollectionsState::join(ids)), playerKey("PREFS_COLLECTIONS_STATE"), false);
}

void PlayerController::markEverythingSeen()
{
    if (INewBadgeManager* badges = screenBadges()) {
        Playlists all = collections();
        // May be null, which the test at the top of the loop catches.
        all.push_back(featuredPlaylist());
        for (const std::shared_ptr<PlaylistInfo>& playlist : all) {
            if (!playlist)
                continue;
            badges->markPlaylistSeen(*playlist);
            for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
                if (video)
                    badges->markVideoSeen(*video);
        }
    }
    clearFeaturedNews();
    storeCollectionsState();
}

// Marks a playlist seen once none of its videos is new, so watching the last new episode also
// clears the playlist's own badge.
void PlayerController::refreshPlaylistStates()
{
    INewBadgeManager* badges = screenBadges();
    if (!badges)
        return;
    Playlists all {featuredPlaylist()};
    for (const std::shared_ptr<PlaylistInfo>& playlist : collections())
        all.push_back(playlist);
    for (const std::shared_ptr<PlaylistInfo>& playlist : all) {
        // An empty playlist has no new video either and would be marked seen by the test below,
        // hiding the news when its videos arrive.
        if (!playlist || playlist->getVideos().empty())
            continue;
        bool anyNew = false;
        for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
            anyNew = anyNew || (video && badges->isNewVideo(*video));
        if (!anyNew)
            badges->markPlaylistSeen(*playlist);
    }
}

void PlayerController::onEpisodeSelected(EpisodeContainer*, VideoEpisodeElement* tile)
{
    // selectionEnabled drops with an accepted press and returns in onVideoOver, so a second press
    // cannot start another video behind the ad or the player.
    if (!selectionEnabled || isTransitionActive() || !tile)
        return;
    if (ZNative::isInternetReachable()) {
        tile->markAsSeen();
        tile->updateBadge();
        playVideo(tile->getVideo());
        selectionEnabled = false;
        setBackButtonTouchable(false);
        return;
    }
    // One message at a time: further presses are ignored until the popup's close callback lowers
    // the flag.
    if (noConnectionMessageShown)
        return;
    noConnectionMessageShown = true;
    showScreenMessage(this, [this] { noConnectionMessageShown = false; });
}

void PlayerController::onCollectionSelected(EpisodeContainer*, VideoCollectionElement* tile)
{
    openPlaylist(tile, std::string(), false);
}

// A press on a tile comes with an empty id and no automatic start; a link or a request comes with
// both set.
void PlayerController::openPlaylist(VideoCollectionElement* tile, const std::string& videoId, bool autoPlay)
{
    if (isTransitionActive() || !tile)
        return;
    tile->markAsSeen();
    tile->updateBadge();
    PlaylistView* view = PlaylistView::create();
    if (!view->init(this, tile->getPlaylist()))
        return;
    view->setSelectedVideoId(videoId);
    view->setAutoPlay(autoPlay);
    view->setParentView(this);
    // goBack looks under this same index to tell whether a playlist is open.
    addChildViewWithIndex(view, kPlaylistChild);
    setTransition(AppertureTransition::create(this));
    activateChild(kPlaylistChild);
}

void PlayerController::playVideo(const std::shared_ptr<VideoInfo>& video)
{
    if (!video)
        return;
    // Off for the length of the ad and the video; onVideoOver turns it on again.
    if (setExternalPurchasesAllowed)
        setExternalPurchasesAllowed(false);
    Events::AdsContext context;
    context.type = 2;
    context.location = 7;
    context.reason = 2;
    context.rewarded = false;
    context.bannerKind = 3;
    // The ad's callback uses a plain this, so the screen must live until it has run. When no ad
    // shows the callback does not run, and the release further down balances this one instead.
    retain();
    const bool adShown = PlayerAdsHelper::tryToShowAdBeforeVideo(context, [this, video] {
        // The handle is kept so that dealloc can cancel the start. That is why the hold may be
        // released right after scheduling, without waiting for the timer.
        startTimer = NX::Application::instance()->timers.schedule(kVideoAfterAdSeconds, false, [this, video] { startVideo(video); });
        release();
    });
    if (adShown)
        return;
    release();
    startVideo(video);
}

void PlayerController::startVideo(const std::shared_ptr<VideoInfo>& video)
{
    // a failure message still waiting for a size change belongs to the video before
    sizeChangedSubscription.unsubscribe();
    if (INewBadgeManager* badges = screenBadges())
        badges->markVideoSeen(*video);
    // Runs after the video is marked seen, because it judges each playlist by its videos, and
    // before the containers redraw their badges. If this was the last new video of its playlist,
    // both badges go out together.
    refreshPlaylistStates();
    featuredContainer->updateBadges();
    collectionsContainer->updateBadges();
    webPlayer->playVideo(video->getVideoId());
}

void PlayerController::onVideoStarted()
{
    // goBack reports this to the next screen as isVideoWatched; onActivated resets it for each
    // visit.
    videoWatched = true;
}

void PlayerController::onVideoPlaying()
{
    videoWatched = true;
    incrementPrefsCounter(playerKey("PREFS_PLAYER_VIDEOS_WATCHED"));
}

void PlayerController::onVideoEnded()
{
    onVideoOver();
}

void PlayerController::onVideoClosed()
{
    onVideoOver();
}

// Shared by normal endings, closing and failures, the last by way of onVideoClosed. It undoes what
// onEpisodeSelected and playVideo switched off, then preloads the next ad, since
// tryToShowAdBeforeVideo skips one that is not ready.
void PlayerController::onVideoOver()
{
    if (setExternalPurchasesAllowed)
        setExternalPurchasesAllowed(true);
    selectionEnabled = true;
    setBackButtonTouchable(true);
    std::shared_ptr<nxad::InterstitialSystem> system = SharedAds::videoInterstitialSystem();
    if (system && !system->isReady())
        system->preload();
}

void PlayerController::setBackButtonTouchable(bool touchable)
{
    if (backButton)
        backButton->setFlag(FLAG_TOUCHABLE, touchable);
}

void PlayerController::showVideoMessage()
{
    showScreenMessage(this, nullptr);
}

void PlayerController::onPlayerFailure()
{
    // The controls come back at once; only the message waits.
    onVideoClosed();
    // told once the screen has turned back, at the next change of the drawable size
    sizeChangedSubscription = NX3::getEventBus()->subscribeVoid<Events::ApplicationPhysicalSizeChanged>(
        [this](const Events::ApplicationPhysicalSizeChanged&) {
            showVideoMessage();
            sizeChangedSubscription.unsubscribe();
        });
}

void PlayerController::onButtonPressed(int32_t id)
{
    if (id == VideoScreenParts::kBackButton)
        goBack();
}

void PlayerController::goBack()
{
    selectionEnabled = false;
    // Back works in steps: an open playlist closes first, and a later press leaves the screen.
    if (View* playlist = getChildView(kPlaylistChild)) {
        playlist->deactivate();
        return;
    }
    Mok2CloudAccessor* cloud = Mok2CloudAccessor::instance();
    // A merge prompt uses up this press: the screen stays, with no synchronising and no switch.
    if (cloud->isEnabled() && cloud->promptMergeIfNeeded())
        return;
    CloudAccessor::synchronize(cloud, false);

    ZDictionary* parameters = ZDictionary::create();
    parameters->setObjectForKey(ZNumber::numberWithInt(videoWatched ? 1 : 0), playerKey("isVideoWatched"));
    int32_t target = ScreenIndex::Menu;
    if (ZDictionary* own = getSwitchParameters()) {
        // Handed on unchanged to the next screen; a key that was not supplied is left out rather
        // than sent as null.
        for (const char* key : {"pendingRewardCartoonNodeId", "pendingRewardMoneyCartoon", "prevSubView"})
            if (ZObject* value = switchParameter(own, key))
                parameters->setObjectForKey(value, playerKey(key));
        readSwitchInt(own, "prevView", target);
        if (ZObject* level = switchParameter(own, "chType")) {
            parameters->setObjectForKey(level, playerKey("chType"));
            // Wins over prevView, which was read just before: with both given, the player lands on
            // the level screen.
            target = ScreenIndex::Level;
        }
    }
    switchToChild(target, parameters);
}

void PlayerController::onDeactivated()
{
    if (YouTubeProxy::instance()->delegate == videoController.get())
        YouTubeProxy::instance()->delegate = nullptr;
    if (ResourceMgr* manager = currentResourceMgr())
        for (const std::vector<int64_t>* group : {&GROUP_video_player, &GROUP_menu_background})
            unloadResourceGroup(manager, *group);
    Mok2View::onDeactivated();
}

void PlayerController::onTransitionFinished(View* from, View* to)
{
    Mok2View::onTransitionFinished(from, to);
    // An episode due to start by itself waits for the end of the transition. Any other view gives
    // a null cast and is left alone.
    if (auto* playlist = dynamic_cast<PlaylistView*>(to))
        playlist->playPendingEpisode();
}

void PlayerController::onChildDeactivated(int32_t index)
{
    reloadPlaylists();
    featuredBadge->visible = featuredHasNews();
    // Frees the index for the next openPlaylist and makes goBack leave the screen again instead of
    // closing a playlist.
    removeChildView(index);
}

void PlayerController::update(float delta)
{
    Mok2View::update(delta);
    backgroundRetryTime += delta;
    if (backgroundRetryTime >= kBackgroundRetrySeconds) {
        backgroundRetryTime = 0.0f;
        if (!backgroundShown)
            backgroundShown = background->setMode(1);
    }
    // The storage counts its retry pause from these calls alone; without them a paused picture
    // queue would stay paused.
    if (VideoChannel* channel = VideoChannel::instance())
        if (const std::shared_ptr<PlayerCacheStorage>& storage = channel->getPlayerCacheStorage())
            storage->update(delta);
}
