/*
 * Fills the common video tile with a single video, in an ordinary and a sponsored form. Both store
 * the video and delegate after the base init, and report presses, seen marks and new checks in the
 * same way. The sponsored form replaces only the quads and the spacing. Neither form names a
 * decoration, so the base adds none.
 */
#include "game/video/VideoEpisodeElement.h"

#include "game/video/FuturePreview.h"
#include "game/video/INewBadgeManager.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoPlayerManager.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

VideoEpisodeElement* VideoEpisodeElement::create(const std::shared_ptr<VideoInfo>& video,
                                                 VideoEpisodeElementDelegate* delegate)
{
    auto* tile = new VideoEpisodeElement();
    // Autoreleased first, so a failed init leaks nothing.
    tile->autorelease();
    return tile->init(video, delegate);
}

VideoEpisodeElement* VideoEpisodeElement::init(const std::shared_ptr<VideoInfo>& newVideo,
                                               VideoEpisodeElementDelegate* newDelegate)
{
    // The frame is built while the video is still null, so the quad getters must not use it.
    if (!VideoElement::init())
        return nullptr;
    video = newVideo;
    delegate = newDelegate;
    return this;
}

void VideoEpisodeElement::markAsSeen()
{
    if (INewBadgeManager* manager = badges(); manager && video)
        manager->markVideoSeen(*video);
}

std::pair<float, float> VideoEpisodeElement::getSpacing()
{
    return spacingFrom(IMG_YOUTUBE_PLAYER_M_video_preview, IMG_YOUTUBE_PLAYER_M_video_preview_row,
                       IMG_YOUTUBE_PLAYER_M_video_preview_column);
}

std::string VideoEpisodeElement::getKey()
{
    // The key is the video's id, or empty without a video.
    return video ? video->getId() : std::string();
}

FuturePreview* VideoEpisodeElement::createPreview()
{
    VideoPlayerManager* manager = videoManager();
    if (!manager || !video)
        return nullptr;
    // The manager picks the image source from the video's own sponsored flag, not from the class
    // of the tile.
    return FuturePreview::create(manager->requestVideoPreview(*video));
}

void VideoEpisodeElement::onPressed()
{
    if (delegate)
        delegate->onEpisodePressed(this);
}

bool VideoEpisodeElement::isNew()
{
    INewBadgeManager* manager = badges();
    // Without a channel or a video the answer is false, so updateBadge() removes any badge.
    return manager && video && manager->isNewVideo(*video);
}

ResourceId VideoEpisodeElement::getVignetteQuad() { return IMG_YOUTUBE_PLAYER_M_video_frame_vignette; }
ResourceId VideoEpisodeElement::getFrameQuad() { return IMG_YOUTUBE_PLAYER_video_frame; }
ResourceId VideoEpisodeElement::getPreviewQuad() { return IMG_YOUTUBE_PLAYER_M_video_preview; }
// Box and badge picture are the same quad here, so the badge keeps its natural size.
ResourceId VideoEpisodeElement::getBadgeQuad() { return IMG_YOUTUBE_PLAYER_new_badge; }

VideoSponsoredElement* VideoSponsoredElement::create(const std::shared_ptr<VideoInfo>& video,
                                                     VideoEpisodeElementDelegate* delegate)
{
    auto* tile = new VideoSponsoredElement();
    tile->autorelease();
    // The inherited init() returns the base type, but the object was created as a sponsored tile
    // just above, so the cast holds; null passes through unchanged.
    return static_cast<VideoSponsoredElement*>(tile->init(video, delegate));
}

std::pair<float, float> VideoSponsoredElement::getSpacing()
{
    // alone in its row: no neighbour to the right
    const float below = Image::getRelativeQuadOffset(IMG_YOUTUBE_PLAYER_M_sponsored_video_preview,
                                                     IMG_YOUTUBE_PLAYER_M_video_preview_sponsored_layout)
                            .y;
    // A gap of minus the width cancels the tile's own width: width + gap = 0, as if the next tile
    // to the right began at the same x. Only the vertical gap is measured from the boxes.
    return {-width, below - height};
}

ResourceId VideoSponsoredElement::getVignetteQuad() { return IMG_YOUTUBE_PLAYER_frame_vignette; }
ResourceId VideoSponsoredElement::getFrameQuad() { return IMG_YOUTUBE_PLAYER_sponsored_video_frame; }
ResourceId VideoSponsoredElement::getPreviewQuad() { return IMG_YOUTUBE_PLAYER_M_sponsored_video_preview; }
// Here the box is a separate quad, and the shared badge picture is scaled to it.
ResourceId VideoSponsoredElement::getBadgeQuad() { return IMG_YOUTUBE_PLAYER_M_new_sponsored_video_badge; }
