#pragma once

#include "game/video/VideoCollectionElement.h"
#include "game/video/VideoEpisodeElement.h"
#include "nxkit/ui/BaseElement.h"

#include <memory>
#include <string>
#include <vector>

class EpisodeContainer;
class HBox;
class ScrollableContainer;
class VBox;

/// Told which tile of a container was selected.
class EpisodeContainerDelegate {
public:
    virtual void onEpisodeSelected(EpisodeContainer* container, VideoEpisodeElement* tile) = 0;
    virtual void onCollectionSelected(EpisodeContainer* container, VideoCollectionElement* tile) = 0;

protected:
    ~EpisodeContainerDelegate() = default;
};

/// A vertically scrolling list of video tiles, two to a row (a sponsored tile alone), that loads previews only
/// for the tiles near the visible band and lets the tiles pop up one after another.
class EpisodeContainer : public BaseElement, public VideoEpisodeElementDelegate, public VideoCollectionElementDelegate {
public:
    /// Autoreleased; null when the element cannot be made.
    static EpisodeContainer* create(EpisodeContainerDelegate* delegate, float width, float height);

    const char* className() const override { return "EpisodeContainer"; }
    void dealloc() override;
    void setEnabled(bool enabled) override;
    void update(float delta) override;
    void onEpisodePressed(VideoEpisodeElement* tile) override;
    void onCollectionPressed(VideoCollectionElement* tile) override;

    virtual EpisodeContainer* initWithDelegate(EpisodeContainerDelegate* newDelegate, float newWidth, float newHeight);
    void setSponsoredTileAllowed(bool allowed) { sponsoredTileAllowed = allowed; }
    void addEpisodes(const std::shared_ptr<PlaylistInfo>& playlist);
    void addEpisode(const std::shared_ptr<VideoInfo>& video);
    void addCollection(const std::shared_ptr<PlaylistInfo>& playlist);
    void clear();
    /// The first tile with that key; null for an empty key.
    VideoElement* findElement(const std::string& key);
    void scrollToElement(VideoElement* tile);
    /// As if the tile was pressed.
    void selectEpisode(VideoEpisodeElement* tile) { onEpisodePressed(tile); }
    void updateBadges();

    // Read by the screens and tests.
    VBox* list = nullptr;
    HBox* currentRow = nullptr;
    ScrollableContainer* scroller = nullptr;
    float appearDelay = 0.5f;
    std::vector<VideoElement*> elements;

private:
    void addTile(VideoElement* tile, bool wide);
    void revealTiles();
    void updatePreviews();

    EpisodeContainerDelegate* delegate = nullptr;
    bool sponsoredTileAdded = false;
    bool sponsoredTileAllowed = false;
    /// Retained.
    VideoSponsoredElement* sponsoredTile = nullptr;
};
