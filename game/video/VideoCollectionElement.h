/*
 * Presents one playlist as a tile and hands its presses to a delegate, supplying the base tile
 * with the playlist's key, pictures, preview and badge state.
 */
#pragma once

#include "game/video/VideoElement.h"

struct PlaylistInfo;
class VideoCollectionElement;

/// Told when a collection tile is pressed.
class VideoCollectionElementDelegate {
public:
    virtual void onCollectionPressed(VideoCollectionElement* tile) = 0;

protected:
    // Protected and not virtual, so a delegate cannot be deleted through this interface.
    ~VideoCollectionElementDelegate() = default;
};

/// The tile of a playlist other than the featured one, with its episode count.
class VideoCollectionElement : public VideoElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static VideoCollectionElement* create(const std::shared_ptr<PlaylistInfo>& playlist,
                                          VideoCollectionElementDelegate* delegate);

    const char* className() const override { return "VideoCollectionElement"; }
    // An overload, not an override: the private using declaration below keeps the inherited init()
    // from being hidden inside the class, yet closed to outside callers of this type.
    virtual VideoCollectionElement* init(const std::shared_ptr<PlaylistInfo>& newPlaylist,
                                         VideoCollectionElementDelegate* newDelegate);
    const std::shared_ptr<PlaylistInfo>& getPlaylist() const { return playlist; }

    void markAsSeen() override;
    std::pair<float, float> getSpacing() override;
    std::string getKey() override;
    FuturePreview* createPreview() override;
    void onPressed() override;
    bool isNew() override;
    ResourceId getVignetteQuad() override;
    ResourceId getFrameQuad() override;
    ResourceId getDecorationQuad() override;
    ResourceId getPreviewQuad() override;
    ResourceId getBadgeQuad() override;

private:
    using VideoElement::init;
    static BaseElement* createCounter(int32_t count);

    // Not owned and may be null; it must outlive the last press.
    VideoCollectionElementDelegate* delegate = nullptr;
    // Shared, so the playlist survives a reload that replaces the manager's lists.
    std::shared_ptr<PlaylistInfo> playlist;
};
