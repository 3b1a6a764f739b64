/*
 * Builds a screen for one playlist, with a background, a title, an episode list and a back button,
 * and brings a chosen video into view. `init` comes first, then the setters for the selected video
 * and autoplay, then activation, which picks a tile and may note its key. `playPendingEpisode`
 * later hands that tile to the container as a selection. The container gets the delegate passed to
 * `init`, and this class starts no playback itself.
 */
#include "game/video/PlaylistView.h"

#include "game/video/EpisodeContainer.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoScreenParts.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TiledImage.h"

#include <algorithm>

namespace {

/// At least the tallest phone screen, so no edge shows while the layout settles.
constexpr float kPlaylistBackgroundMinWidth = 1024.0f;
constexpr float kPlaylistBackgroundMinHeight = 1136.0f;

BaseElement* createPlaylistBackground()
{
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    // Each side is raised to its minimum on its own: a 640 by 1280 screen gives 1024 by 1280.
    const float w = std::max(screen.x, kPlaylistBackgroundMinWidth);
    const float h = std::max(screen.y, kPlaylistBackgroundMinHeight);
    Image* back = Image::createWithQuad(IMG_YOUTUBE_PLAYER_bgr_2);
    back->width = w;
    back->height = h;
    back->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    back->passTransformationsToChildren = false;

    Image* inner = Image::createWithQuad(IMG_YOUTUBE_PLAYER_bgr_2);
    inner->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // This copy keeps its quad size and is stretched by scale, so a 512 by 568 quad needs 2 and 2
    // to cover 1024 by 1136. The check avoids a division by zero.
    if (inner->width > 0.0f && inner->height > 0.0f)
        inner->setScale(w / inner->width, h / inner->height);
    inner->blendingMode = BLENDING_NORMAL;
    back->addChild(inner);

    TiledImage* pattern = TiledImage::createWithQuad(IMG_YOUTUBE_PLAYER_pattern, false);
    pattern->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    pattern->width = w;
    pattern->height = h;
    pattern->blendingMode = BLENDING_ADDITIVE;
    back->addChild(pattern);
    return back;
}

// A playlist without a title, or without text in the current language, gives an empty string, so
// the label builder is not handed null.
ZString* playlistTitle(const PlaylistInfo& playlist)
{
    ZString* language = ZString::createWithStdString(VideoScreenParts::currentLanguage());
    ZString* text = playlist.getTitle() ? playlist.getTitle()->getText(language) : nullptr;
    return text ? text : ZString::createWithUtf8("");
}

BaseElement* createPlaylistTitle(const PlaylistInfo& playlist)
{
    auto* holder = new BaseElement();
    holder->autorelease();
    holder->init();
    holder->width = Image::getQuadSize(IMG_YOUTUBE_PLAYER_M_screen).x;
    holder->height = Image::getQuadSize(IMG_YOUTUBE_PLAYER_M_slider_bottom).y;
    holder->x = 0.0f;
    holder->y = Image::getRelativeQuadOffset(IMG_YOUTUBE_PLAYER_M_screen, IMG_YOUTUBE_PLAYER_M_slider_bottom).y
        - ScreenSizeMgr::getScreenTopLeft().y;
    holder->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    RichText* label = TextLabelBuilder(playlistTitle(playlist)).setMaxSize(Vector{holder->width, holder->height}).build();
    label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    holder->addChild(label);
    return holder;
}

} // namespace

PlaylistView* PlaylistView::create()
{
    auto* view = new PlaylistView();
    view->autorelease();
    return view;
}

PlaylistView* PlaylistView::init(EpisodeContainerDelegate* delegate, const std::shared_ptr<PlaylistInfo>& newPlaylist)
{
    // Fails before any child is added, so a null result leaves no half-built screen.
    if (!Mok2View::initWithParent(nullptr) || !newPlaylist)
        return nullptr;
    playlist = newPlaylist;
    // Emptied here, so the selected video has to be set after `init` and before activation to have
    // an effect.
    selectedVideoId.clear();
    addChild(createPlaylistBackground());
    addChild(createPlaylistTitle(*playlist));
    container = VideoScreenParts::createScreenContainer(delegate);
    // Without a container the title and back button are still added, and the later steps check for
    // null.
    if (container) {
        container->addEpisodes(playlist);
        addChild(container);
    }
    addChild(VideoScreenParts::createBackButton(this));
    VideoScreenParts::addBackKey(this, [this] { close(); });
    return this;
}

void PlaylistView::onButtonPressed(int32_t id)
{
    if (id == VideoScreenParts::kBackButton)
        close();
}

void PlaylistView::close()
{
    playTapSound();
    deactivate();
}

void PlaylistView::onActivated()
{
    Mok2View::onActivated();
    // A pending link wins; the selected video is tried only when the link was not handled.
    if (!showLinkedVideo())
        showSelectedVideo();
}

bool PlaylistView::showLinkedVideo()
{
    const std::string link = VideoScreenParts::pendingVideoLink();
    if (link.empty())
        return false;
    const std::vector<std::shared_ptr<VideoInfo>> videos = playlist->getVideos();
    const bool listed = std::any_of(videos.begin(), videos.end(),
        [&link](const std::shared_ptr<VideoInfo>& video) { return video && video->getId() == link; });
    // The link stays pending when this playlist does not list it.
    if (!listed || !container)
        return false;
    VideoElement* tile = container->findElement(selectedVideoId);
    container->scrollToElement(tile);
    VideoScreenParts::clearPendingVideoLink();
    showTile(tile);
    return true;
}

void PlaylistView::showSelectedVideo()
{
    if (!container || selectedVideoId.empty())
        return;
    VideoElement* tile = container->findElement(selectedVideoId);
    // Cleared even when no tile is found, so a later activation does not scroll to it or queue it
    // again.
    selectedVideoId.clear();
    if (!tile)
        return;
    container->scrollToElement(tile);
    showTile(tile);
}

void PlaylistView::showTile(VideoElement* tile)
{
    // the video screen takes no selection while its transition to this view runs
    if (autoPlay && tile)
        pendingEpisodeKey = tile->getKey();
}

void PlaylistView::playPendingEpisode()
{
    if (!container || pendingEpisodeKey.empty())
        return;
    auto* tile = dynamic_cast<VideoEpisodeElement*>(container->findElement(pendingEpisodeKey));
    // Cleared before the selection, so one activation plays the episode at most once. A key whose
    // tile is gone or is not an episode is dropped too.
    pendingEpisodeKey.clear();
    if (tile)
        container->selectEpisode(tile);
}
