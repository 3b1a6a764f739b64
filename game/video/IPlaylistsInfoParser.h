#pragma once

#include "game/video/PlaylistInfo.h"

class ZData;

/// Turns one feeder reply into playlists.
class IPlaylistsInfoParser {
public:
    virtual ~IPlaylistsInfoParser() = default;
    /// Never fails: a reply that does not parse gives the fallback playlist alone.
    virtual Playlists parse(const ZData* reply) = 0;
};
