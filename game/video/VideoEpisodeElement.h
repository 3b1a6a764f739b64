#pragma once

#include "game/video/VideoElement.h"

class VideoEpisodeElement;

/// Told when an episode tile is pressed.
class VideoEpisodeElementDelegate {
public:
    virtual void onEpisodePressed(VideoEpisodeElement* tile) = 0;

protected:
    ~VideoEpisodeElementDelegate() = default;
};

/// The tile of one episode.
class VideoEpisodeElement : public VideoElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static VideoEpisodeElement* create(const std::shared_ptr<VideoInfo>& video, VideoEpisodeElementDelegate* delegate);

    const char* className() const override { return "VideoEpisodeElement"; }
    virtual VideoEpisodeElement* init(const std::shared_ptr<VideoInfo>& newVideo,
                                      VideoEpisodeElementDelegate* newDelegate);

    void markAsSeen() override;
    std::pair<float, float> getSpacing() override;
    std::string getKey() override;
    std::shared_ptr<VideoInfo> getVideo() override { return video; }
    FuturePreview* createPreview() override;
    void onPressed() override;
    bool isNew() override;
    ResourceId getVignetteQuad() override;
    ResourceId getFrameQuad() override;
    ResourceId getPreviewQuad() override;
    ResourceId getBadgeQuad() override;

protected:
    std::shared_ptr<VideoInfo> video;
    VideoEpisodeElementDelegate* delegate = nullptr;

private:
    using VideoElement::init;
};

/// The wide tile of a playlist's sponsored episode: an episode tile with its own pictures, alone in its row.
class VideoSponsoredElement : public VideoEpisodeElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static VideoSponsoredElement* create(const std::shared_ptr<VideoInfo>& video,
                                         VideoEpisodeElementDelegate* delegate);

    const char* className() const override { return "VideoSponsoredElement"; }
    std::pair<float, float> getSpacing() override;
    ResourceId getVignetteQuad() override;
    ResourceId getFrameQuad() override;
    ResourceId getPreviewQuad() override;
    ResourceId getBadgeQuad() override;
};
