#pragma once

#include "game/video/IPlaylistsInfoParser.h"

/// The feeder's reply format: "video" and "playlist" children of the root, in
/// document order. At least one featured playlist comes out (the fallback
/// "temp_playlist" last when the reply has none), at most one sponsored entry
/// per playlist, and every id either plain or taken as absent.
class BmsPlaylistsInfoParser : public IPlaylistsInfoParser {
public:
    Playlists parse(const ZData* reply) override;
};
