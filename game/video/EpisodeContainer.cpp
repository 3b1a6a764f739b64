/*
 * Builds a scrolling list of video tiles and runs their reveal, previews and presses. The add
 * functions create tiles and pass them to addTile, which fills rows of two inside the list;
 * elements keeps plain pointers to the same tiles for lookups and updates. New tiles start hidden
 * until revealTiles shows them, run by the countdown in update or by setEnabled. Each update also
 * loads and unloads previews by draw position, and a pressed tile reaches the delegate through
 * this class.
 */
#include "game/video/EpisodeContainer.h"

#include "game/video/PlaylistInfo.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

namespace {

/// Where the first row starts, and the room each tile adds below the list.
constexpr float kEpisodeListLead = 40.0f;
// Multiplied by the tile's place in the list: the first tile gets 0.05, the third 0.15.
constexpr float kEpisodeAppearStep = 0.05f;

float episodeScreenHeight()
{
    return ScreenSizeMgr::getScreenBottomLeft().y - ScreenSizeMgr::getScreenTopLeft().y;
}

/// Keeps the scroll area the same distance from the screen edges when the drawable size changes.
class ScrollableSizeListener : public ScreenSizeMgr::Listener {
public:
    explicit ScrollableSizeListener(float newMargin) : margin(newMargin) {}

    void onScreenSizeChanged(BaseElement* element) override
    {
        // The margin is the screen height less the scroller's height at creation: 480 and 400 give
        // 80, so a screen that becomes 568 high gives a scroller of 488.
        if (element)
            element->height = episodeScreenHeight() - margin;
    }
    // The listener has no other owner, so it must be made with new and frees itself when detached.
    void onDetached(BaseElement*) override { delete this; }

private:
    float margin = 0.0f;
};

/// The first row of a list starts this far below the top cut.
float episodeListTop()
{
    return Image::getRelativeQuadOffset(IMG_YOUTUBE_PLAYER_cut_top, IMG_YOUTUBE_PLAYER_video_frame).y;
}

Image* episodeCut(ResourceId quad, float y)
{
    Image* cut = Image::createWithQuad(quad);
    cut->setAnchors(BaseElement::TOP | BaseElement::HCENTER, BaseElement::TOP | BaseElement::HCENTER);
    cut->y = y;
    return cut;
}

}  // namespace

EpisodeContainer* EpisodeContainer::create(EpisodeContainerDelegate* delegate, float width, float height)
{
    auto* container = new EpisodeContainer();
    container->autorelease();
    return container->initWithDelegate(delegate, width, height);
}

EpisodeContainer* EpisodeContainer::initWithDelegate(EpisodeContainerDelegate* newDelegate, float newWidth,
                                                     float newHeight)
{
    if (!BaseElement::init())
        return nullptr;
    width = newWidth;
    height = newHeight;
    const float topOffset = ScreenSizeMgr::getScreenTopLeft().y;
    Image* bottomCut = episodeCut(IMG_YOUTUBE_PLAYER_cut_bottom, topOffset);
    addChild(bottomCut);
    ScreenSizeMgr::attachElement(bottomCut, TOP, ScreenSizeMgr::ANCHOR_SAFE_AREA);

    list = VBox::alloc();
    list->initWithAlign(HCENTER, -5.0f, width);
    list->extent = kEpisodeListLead;

    scroller = ScrollableContainer::alloc();
    scroller->autorelease();
    scroller->initWithViewSize(list, width, height);
    scroller->bounceY = true;
    scroller->overscrollResistance = 3.2f;
    scroller->dragThreshold = Vector{0.07f * ZNative::getDisplayUnit(), 0.0f};
    scroller->touchDelay = 0.075f;
    scroller->resetOnShow = false;
    scroller->setAnchors(CENTER, CENTER);
    addChild(scroller);
    ScreenSizeMgr::addListener(scroller, new ScrollableSizeListener(episodeScreenHeight() - height));

    // Added after the scroller, as the bottom cut is added before it, so the child order puts the
    // list between the two.
    Image* topCut = episodeCut(IMG_YOUTUBE_PLAYER_cut_top, topOffset - 2.0f);
    addChild(topCut);
    ScreenSizeMgr::attachElement(topCut, TOP, ScreenSizeMgr::ANCHOR_SAFE_AREA);

    delegate = newDelegate;
    sponsoredTileAdded = false;
    // Reset here, so setSponsoredTileAllowed(true) has to come after create and before the
    // episodes are added.
    sponsoredTileAllowed = false;
    currentRow = nullptr;
    setAnchors(TOP | HCENTER, TOP | HCENTER);
    return this;
}

void EpisodeContainer::dealloc()
{
    zReleaseAndSet(sponsoredTile, static_cast<VideoSponsoredElement*>(nullptr));
    BaseElement::dealloc();
}

void EpisodeContainer::addEpisodes(const std::shared_ptr<PlaylistInfo>& playlist)
{
    for (const std::shared_ptr<VideoInfo>& video : playlist->getVideos())
        addEpisode(video);
}

void EpisodeContainer::addEpisode(const std::shared_ptr<VideoInfo>& video)
{
    // Until clear(), one sponsored video at most gets the wide tile, and only when allowed; a
    // further one becomes an ordinary episode tile.
    if (video->isSponsored() && sponsoredTileAllowed && !sponsoredTileAdded) {
        sponsoredTileAdded = true;
        VideoSponsoredElement* tile = VideoSponsoredElement::create(video, this);
        tile->retain();
        zReleaseAndSet(sponsoredTile, tile);
        addTile(tile, true);
        return;
    }
    addTile(VideoEpisodeElement::create(video, this), false);
}

void EpisodeContainer::addCollection(const std::shared_ptr<PlaylistInfo>& playlist)
{
    addTile(VideoCollectionElement::create(playlist, this), false);
}

void EpisodeContainer::addTile(VideoElement* tile, bool wide)
{
    elements.push_back(tile);
    tile->updateBadge();
    // A wide tile leaves a half-filled row as it is and opens its own: A, wide, B, C gives the
    // rows A, wide, and B with C.
    if (wide)
        currentRow = nullptr;
    if (!currentRow) {
        const auto [gapX, gapY] = tile->getSpacing();
        currentRow = new HBox();
        currentRow->autorelease();
        currentRow->initWithAlign(VCENTER, gapX, tile->height);
        currentRow->setAnchors(CENTER, CENTER);
        list->gap = gapY;
        list->addChild(currentRow);
        currentRow->updateDrawPositionWithParent();
        list->height += episodeListTop();
    }
    // Within this class only revealTiles shows the tile again, so one added after the reveal waits
    // until the container is disabled and enabled once more.
    tile->visible = false;
    tile->addAppearAnimation(kEpisodeAppearStep * static_cast<float>(elements.size()));
    currentRow->addChild(tile);
    if (wide || currentRow->childrenCount() == 2)
        currentRow = nullptr;
    // Counted for each tile, not each row: a full row adds 80 here, besides the episodeListTop()
    // added when the row was opened.
    list->height += kEpisodeListLead;
}

void EpisodeContainer::clear()
{
    // These pointers hold no references, so they go before the rows that keep the tiles in the
    // tree are removed.
    elements.clear();
    sponsoredTileAdded = false;
    currentRow = nullptr;
    list->removeAllChildren();
    list->extent = episodeListTop();
}

VideoElement* EpisodeContainer::findElement(const std::string& key)
{
    if (key.empty())
        return nullptr;
    for (VideoElement* tile : elements)
        if (tile->getKey() == key)
            return tile;
    return nullptr;
}

void EpisodeContainer::scrollToElement(VideoElement* tile)
{
    // A tile's parent is its row; unless that row is a child of this list, nothing scrolls.
    BaseElement* row = tile ? tile->parent : nullptr;
    if (!row)
        return;
    for (int32_t i = 0; i < list->childrenCount(); ++i)
        if (list->getChild(i) == row) {
            scroller->setScrollPosition(row->x, row->y);
            return;
        }
}

void EpisodeContainer::updateBadges()
{
    for (VideoElement* tile : elements)
        tile->updateBadge();
}

void EpisodeContainer::setEnabled(bool enabled)
{
    // Read before the base call changes the flags, so that enabling an already enabled container
    // neither replays the reveal nor moves the list back to the top.
    const bool wasEnabled = visible && updateable;
    BaseElement::setEnabled(enabled);
    if (!wasEnabled && enabled) {
        revealTiles();
        list->y = 0.0f;
    }
}

void EpisodeContainer::revealTiles()
{
    for (VideoElement* tile : elements) {
        tile->visible = true;
        tile->playAppearAnimation();
    }
    // Zero turns off the countdown in update, so a reveal by setEnabled is not followed by a
    // second one.
    appearDelay = 0.0f;
}

void EpisodeContainer::update(float delta)
{
    BaseElement::update(delta);
    updatePreviews();
    if (appearDelay != 0.0f) {
        appearDelay -= delta;
        if (appearDelay < 0.0f)
            revealTiles();
    }
}

void EpisodeContainer::updatePreviews()
{
    const float sx = scroller->drawX;
    const float sy = scroller->drawY;
    const float sw = scroller->width;
    for (VideoElement* tile : elements) {
        const float x = tile->drawX, y = tile->drawY, w = tile->width, h = tile->height;
        // previews load within one tile height of the visible band and go beyond two, so an edge tile keeps still
        const bool near = x <= sx + sw && x + w >= sx && y <= sy + height + 2 * h && y + h >= sy - 2 * h;
        // With a band from 0 to 400 and tiles 100 high, a tile at y 450 loads its preview, one at
        // 550 keeps whatever it has, and one at 650 unloads.
        const bool far = x > sx + sw || x + w < sx || y + h < sy - h || y > sy + height + h;
        if (!far && !tile->hasPreview())
            tile->loadPreview();
        else if (far && !near && tile->hasPreview())
            tile->unloadPreview();
    }
}

void EpisodeContainer::onEpisodePressed(VideoEpisodeElement* tile)
{
    if (delegate)
        delegate->onEpisodeSelected(this, tile);
}

void EpisodeContainer::onCollectionPressed(VideoCollectionElement* tile)
{
    if (delegate)
        delegate->onCollectionSelected(this, tile);
}
