#pragma once

#include "nxkit/core/Shared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZDictionary;
class ZString;

/// The localized title of a video or a playlist: language code to text.
struct TitleInfo {
    /// Never null.
    utility::shared<ZDictionary> texts;

    /// Empty for a null code or a missing dictionary; null when the feeder gave no text for the language.
    ZString* getText(const ZString* language) const;
};

/// Where a preview picture comes from; "noID" for what the reply did not give.
struct PreviewImageInfo {
    std::string packId = "noID";
    std::string imageId = "noID";
};

struct PlaylistInfo;

/// One episode as one playlist lists it.
struct VideoInfo {
    std::weak_ptr<PlaylistInfo> playlist;
    std::string id = "noID";
    /// The listing playlist's weight for this entry.
    int32_t weight = 0;
    std::shared_ptr<PreviewImageInfo> preview;
    std::shared_ptr<TitleInfo> title;
    /// The episode on the video service; empty when absent.
    std::string videoId;
    bool sponsored = false;

    const std::string& getId() const { return id; }
    int32_t getWeight() const { return weight; }
    const std::shared_ptr<PreviewImageInfo>& getPreview() const { return preview; }
    const std::string& getPackId() const;
    const std::string& getVideoId() const { return videoId; }
    bool isSponsored() const { return sponsored; }
    std::shared_ptr<PlaylistInfo> getPlaylist() const { return playlist.lock(); }
};

/// One playlist. The fallback playlist has a null title and preview.
struct PlaylistInfo {
    std::string id = "noID";
    int32_t weight = 0;
    std::shared_ptr<PreviewImageInfo> preview;
    std::shared_ptr<TitleInfo> title;
    std::vector<std::shared_ptr<VideoInfo>> videos;
    bool featured = false;

    const std::string& getId() const { return id; }
    int32_t getWeight() const { return weight; }
    const std::vector<std::shared_ptr<VideoInfo>>& getVideos() const { return videos; }
    const std::shared_ptr<PreviewImageInfo>& getPreview() const { return preview; }
    const std::shared_ptr<TitleInfo>& getTitle() const { return title; }
    bool isFeatured() const { return featured; }
};

using Playlists = std::vector<std::shared_ptr<PlaylistInfo>>;
