#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

#include <memory>
#include <string>
#include <utility>

class FuturePreview;
class Image;
class INewBadgeManager;
struct VideoInfo;
class VideoPlayerManager;

/// A tile of the video channel: a frame mirrored four ways, an optional decoration behind it, a content box with
/// the preview under a vignette, a "new" badge, an appear and a press animation, and an invisible button over the
/// content. Subclasses choose the pictures and boxes and say what the tile stands for.
class VideoElement : public BaseElement {
public:
    const char* className() const override { return "VideoElement"; }
    void dealloc() override;
    /// The base init, then the subclass's pictures.
    BaseElement* init() override;
    /// Plays the press bounce when the touch lies on the tile, then the usual touch handling.
    bool onTouchDown(const NX::Touch& touch) override;

    virtual void markAsSeen() {}
    /// The tile stays invisible for `delay` seconds of the appear timeline, then fades and bounces in.
    virtual void addAppearAnimation(float delay);
    /// The gaps to the next tile right of and below this one.
    virtual std::pair<float, float> getSpacing() { return {0.0f, 0.0f}; }
    virtual std::string getKey() { return "NOKEY"; }
    virtual std::shared_ptr<VideoInfo> getVideo() { return {}; }
    virtual void createBackground();
    /// Autoreleased; null when there is no picture to ask for.
    virtual FuturePreview* createPreview() { return nullptr; }
    virtual void onPressed() {}
    virtual bool isNew() { return false; }
    virtual ResourceId getVignetteQuad() { return {}; }
    virtual ResourceId getFrameQuad() { return {}; }
    virtual ResourceId getDecorationQuad() { return {}; }
    virtual ResourceId getPreviewQuad() { return {}; }
    virtual ResourceId getBadgeQuad() { return {}; }

    void loadPreview();
    void unloadPreview();
    bool hasPreview() const { return preview != nullptr; }
    /// A preview is shown and its picture has not arrived.
    bool isPreviewLoading() const;
    void setBadgeVisible(bool show);
    void updateBadge() { setBadgeVisible(isNew()); }
    void playAppearAnimation();
    /// No bounce, and a larger touch area, for a tile inside a popup.
    void disablePressAnimation();

    // Read by the container and tests.
    BaseElement* content = nullptr;
    Image* badge = nullptr;
    int32_t appearTimeline = -1;
    int32_t pressTimeline = -1;
    /// Retained while shown.
    FuturePreview* preview = nullptr;
    /// Made with the first preview, then kept.
    Image* vignette = nullptr;

protected:
    /// The application's channel manager and its badges; null before the channel exists.
    static VideoPlayerManager* videoManager();
    static INewBadgeManager* badges();
    /// The step from the preview box to its neighbour boxes, less this tile's size.
    std::pair<float, float> spacingFrom(ResourceId previewBox, ResourceId rightBox, ResourceId belowBox);
};
