/*
 * Announces one new video at a time, chosen by flags in the preferences that record which videos
 * were announced before. showIfNeeded reloads the playlists, picks the first video without a flag,
 * marks all listed videos announced and only then builds the popup, so three new videos still lead
 * to one popup. The overloads without a manager take it from the video channel and do nothing when
 * there is none. Presses on the button and on the tile both end in onButtonPressed, which tells
 * the delegate and hides the popup.
 */
#include "game/video/NewVideoPopup.h"

#include "game/video/PlaylistInfo.h"
#include "game/video/VideoAnnouncements.h"
#include "game/video/VideoChannel.h"
#include "game/video/VideoPlayerManager.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"

#include <string>

namespace {

// A missing value reads as false, which is how the first check is recognised; that check then sets
// it to true.
const char kNewVideoFirstTimeKey[] = "PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY";
/// The title's room is the text box less this.
constexpr float kNewVideoTitleInset = 20.0f;

/// The first video not announced yet: the collections in order, then the featured playlist; missing entries skipped.
std::shared_ptr<VideoInfo> firstUnannouncedVideo(const VideoPlayerManager& manager, Preferences& preferences)
{
    // A local copy, so the featured playlist can be appended last without touching the manager's
    // own collections.
    Playlists playlists = manager.getPlaylists();
    playlists.push_back(manager.getFeaturedPlaylist());
    for (const std::shared_ptr<PlaylistInfo>& playlist : playlists) {
        if (!playlist)
            continue;
        for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos()) {
            // The flag hangs on the video-service id, so a video listed in two playlists is
            // announced once. A null video gives a null key and is passed over like an announced
            // one.
            ZString* key = video ? ZString::createWithStdString(VideoAnnouncements::announcedKey(video->getVideoId())) : nullptr;
            if (key && !preferences.getBooleanForKey(key, false))
                return video;
        }
    }
    return nullptr;
}

VideoPlayerManager* channelManager()
{
    VideoChannel* channel = VideoChannel::instance();
    return channel ? channel->getManager().get() : nullptr;
}

} // namespace

NewVideoPopup* NewVideoPopup::showIfNeeded(View* view, NewVideoPopupDelegate* delegate)
{
    VideoPlayerManager* manager = channelManager();
    return manager ? showIfNeeded(view, delegate, *manager) : nullptr;
}

NewVideoPopup* NewVideoPopup::showIfNeeded(View* view, NewVideoPopupDelegate* delegate, VideoPlayerManager& manager)
{
    Preferences* preferences = Preferences::instance;
    // Without preferences nothing could be remembered, and the same video would be announced at
    // every call.
    if (!preferences || !view)
        return nullptr;
    manager.reloadPlaylists();
    ZString* firstTimeKey = ZString::createWithUtf8(kNewVideoFirstTimeKey);
    if (!preferences->getBooleanForKey(firstTimeKey, false)) {
        // Set before the marking, so the savePreferences at the end of that call covers this flag
        // too.
        preferences->setBooleanForKey(true, firstTimeKey, false);
        // the first time, whatever is there already counts as known
        markAllVideosAnnounced(manager);
        return nullptr;
    }
    const std::shared_ptr<VideoInfo> unannounced = firstUnannouncedVideo(manager, *preferences);
    if (!unannounced)
        return nullptr;
    // Marked before the popup is built: if initWithVideo fails, this video is not offered again by
    // the next call.
    markAllVideosAnnounced(manager);
    NewVideoPopup* popup = alloc();
    // alloc leaves a count of 1 and autorelease gives it up later, so the failure return needs no
    // release and the caller does not own the result.
    popup->autorelease();
    if (!popup->initWithVideo(unannounced, delegate))
        return nullptr;
    popup->showIn(view);
    return popup;
}

void NewVideoPopup::markAllVideosAnnounced()
{
    if (VideoPlayerManager* manager = channelManager())
        markAllVideosAnnounced(*manager);
}

void NewVideoPopup::markAllVideosAnnounced(const VideoPlayerManager& manager)
{
    VideoAnnouncements::markAllVideosAnnounced(manager);
    // written at once: the popup for these must never come back, whatever ends the process
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

NewVideoPopup* NewVideoPopup::initWithVideo(const std::shared_ptr<VideoInfo>& newVideo, NewVideoPopupDelegate* newDelegate)
{
    watchDelegate = newDelegate;
    video = newVideo;
    AnimatedButtonEx* close = createPopupCloseButton(Close, this);
    Image* gubbo = Image::createWithQuad(IMG_YOUTUBE_POPUP_gubbo_tv);
    gubbo->setAnchors(LEFT | TOP, LEFT | TOP);
    Image::setElementPositionWithRelativeQuadOffset(gubbo, IMG_YOUTUBE_POPUP_M_new_video_popup_length,
                                                    IMG_YOUTUBE_POPUP_gubbo_tv);
    AnimatedButtonEx* watch = createCaptionButtonAlt(menuString(kWatchText), Watch, this);
    watch->setAnchors(CENTER, BOTTOM | HCENTER);
    // where every product popup puts its button row: across the frame's bottom edge
    watch->y += PopupFactory::getButtonOffset();
    // The height comes from the same quad that the character, the title and the tile are placed
    // against, so changing it affects all of them. On failure nothing has been added and the
    // button members are still null.
    if (!Mok2Popup::initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                             Image::getQuadSize(IMG_YOUTUBE_POPUP_M_new_video_popup_length).y))
        return nullptr;
    addChild(close);
    addChild(gubbo);
    addTitle();
    addTile();
    addChild(watch);
    addDimBackground(this);
    closeButton = close;
    watchButton = watch;
    return this;
}

void NewVideoPopup::addTitle()
{
    const Vector box = Image::getQuadSize(IMG_YOUTUBE_POPUP_M_new_video_txt);
    // A text box 300 wide leaves the title 280; the height is used in full.
    RichText* label = TextLabelBuilder(menuString(kTitleText)).setMaxSize(Vector{box.x - kNewVideoTitleInset, box.y}).build();
    label->setAnchors(CENTER, LEFT | TOP);
    Image::setElementPositionWithRelativeQuadCenter(label, IMG_YOUTUBE_POPUP_M_new_video_popup_length,
                                                    IMG_YOUTUBE_POPUP_M_new_video_txt);
    addChild(label);
}

void NewVideoPopup::addTile()
{
    VideoEpisodeElement* made = VideoEpisodeElement::create(video, this);
    // The popup is still usable without its tile: title and buttons stay, and getTile returns
    // null.
    if (!made)
        return;
    made->loadPreview();
    made->setAnchors(CENTER, LEFT | TOP);
    const Vector frame = Image::getQuadSize(IMG_YOUTUBE_POPUP_new_video_frame);
    made->scaleToSize(frame.x, frame.y, false, true);
    made->disablePressAnimation();
    Image::setElementPositionWithRelativeQuadCenter(made, IMG_YOUTUBE_POPUP_M_new_video_popup_length,
                                                    IMG_YOUTUBE_POPUP_new_video_frame);
    addChild(made);
    tile = made;
}

void NewVideoPopup::onButtonPressed(int32_t buttonId)
{
    // the delegate may switch screens and let go of the popup's parent
    utility::shared<NewVideoPopup> hold(this);
    // Told before hide, while the popup is still up and getVideo can be asked for the video.
    // Close, or a missing delegate, goes straight to hide.
    if (buttonId == Watch && watchDelegate)
        watchDelegate->onWatchVideo(this);
    hide();
}

void NewVideoPopup::onEpisodePressed(VideoEpisodeElement*)
{
    // Taking the button's path gives a tile press the same hold on the popup and the same hide at
    // the end.
    onButtonPressed(Watch);
}
