/*
 * Fills the common video tile with a playlist: its pictures, a counter of its videos, its badge
 * state and its preview request. The base init builds the frame first, then the playlist is stored
 * and the counter laid over the frame. Presses go to the delegate, while seen and new states go
 * through the channel's badge manager. Without a channel or a playlist the tile still works, but
 * it has no preview and is not new.
 */
#include "game/video/VideoCollectionElement.h"

#include "game/video/FuturePreview.h"
#include "game/video/INewBadgeManager.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoPlayerManager.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"

#include <string>

VideoCollectionElement* VideoCollectionElement::create(const std::shared_ptr<PlaylistInfo>& playlist,
                                                       VideoCollectionElementDelegate* delegate)
{
    auto* tile = new VideoCollectionElement();
    // Autoreleased before init, so a tile whose init fails is still freed; a caller that keeps the
    // result must retain it or add it to a parent.
    tile->autorelease();
    return tile->init(playlist, delegate);
}

VideoCollectionElement* VideoCollectionElement::init(const std::shared_ptr<PlaylistInfo>& newPlaylist,
                                                     VideoCollectionElementDelegate* newDelegate)
{
    // Runs before the playlist is stored, so the quad getters it calls must not depend on the
    // playlist.
    if (!VideoElement::init())
        return nullptr;
    playlist = newPlaylist;
    delegate = newDelegate;
    // A playlist of 12 videos shows "12", a null one "0". The number is fixed here and does not
    // follow later changes of the list.
    BaseElement* counter = createCounter(playlist ? static_cast<int32_t>(playlist->getVideos().size()) : 0);
    counter->setAnchors(LEFT | TOP, LEFT | TOP);
    // The offset is measured from the frame quad, which works because the tile has the frame's
    // size and so shares its top left corner.
    Image::setElementPositionWithRelativeQuadOffset(counter, IMG_YOUTUBE_PLAYER_playlist_frame,
                                                    IMG_YOUTUBE_PLAYER_icon_collection_bottom);
    addChild(counter);
    return this;
}

BaseElement* VideoCollectionElement::createCounter(int32_t count)
{
    Image* plate = Image::createWithQuad(IMG_YOUTUBE_PLAYER_icon_collection_bottom);
    const ResourceId box = IMG_YOUTUBE_PLAYER_M_bb_collection_number;
    RichText* number = TextLabelBuilder(std::to_string(count)).setMaxSize(Image::getQuadSize(box)).build();
    const Vector centre = Image::getRelativeQuadCenter(IMG_YOUTUBE_PLAYER_icon_collection_bottom, box);
    // The label's own centre is placed at a point measured from the plate's top left corner, so
    // numbers of one or several digits stay centred in the box.
    number->setAnchors(CENTER, LEFT | TOP);
    number->setPosition(centre.x, centre.y);
    plate->addChild(number);
    Image* icon = Image::createWithQuad(IMG_YOUTUBE_PLAYER_icon_collection);
    icon->setAnchors(LEFT | TOP, LEFT | TOP);
    Image::setElementPositionWithRelativeQuadOffset(icon, IMG_YOUTUBE_PLAYER_icon_collection_bottom,
                                                    IMG_YOUTUBE_PLAYER_icon_collection);
    plate->addChild(icon);
    return plate;
}

void VideoCollectionElement::markAsSeen()
{
    if (INewBadgeManager* manager = badges(); manager && playlist)
        manager->markPlaylistSeen(*playlist);
}

std::pair<float, float> VideoCollectionElement::getSpacing()
{
    return spacingFrom(IMG_YOUTUBE_PLAYER_M_playlist_preview, IMG_YOUTUBE_PLAYER_M_playlist_preview_row,
                       IMG_YOUTUBE_PLAYER_M_playlist_preview_column);
}

std::string VideoCollectionElement::getKey()
{
    // An empty key stands for a tile without a playlist, unlike the base tile's "NOKEY".
    return playlist ? playlist->getId() : std::string();
}

FuturePreview* VideoCollectionElement::createPreview()
{
    VideoPlayerManager* manager = videoManager();
    if (!manager || !playlist)
        return nullptr;
    // The picture may still be on its way: the preview takes the future and the tile is usable
    // meanwhile.
    return FuturePreview::create(manager->requestPlaylistPreview(*playlist));
}

void VideoCollectionElement::onPressed()
{
    if (delegate)
        delegate->onCollectionPressed(this);
}

bool VideoCollectionElement::isNew()
{
    INewBadgeManager* manager = badges();
    return manager && playlist && manager->isNewPlaylist(*playlist);
}

ResourceId VideoCollectionElement::getVignetteQuad() { return IMG_YOUTUBE_PLAYER_M_playlist_vignette; }
// This quad also sets the tile's size, and the counter, decoration and badge are all placed
// relative to it.
ResourceId VideoCollectionElement::getFrameQuad() { return IMG_YOUTUBE_PLAYER_playlist_frame; }
ResourceId VideoCollectionElement::getDecorationQuad() { return IMG_YOUTUBE_PLAYER_playlist_decor; }
ResourceId VideoCollectionElement::getPreviewQuad() { return IMG_YOUTUBE_PLAYER_M_playlist_preview; }
// Only a box: the shared badge picture is scaled to it.
ResourceId VideoCollectionElement::getBadgeQuad() { return IMG_YOUTUBE_PLAYER_M_new_playlist_badge; }
