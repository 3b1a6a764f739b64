#pragma once

#include "game/online/Mok2CloudDataChunk.h"

/// The title character's place on the map: the furthest place wins until one
/// restore has moved it; from then on this device keeps its own.
class Mok2GubboPositionCloudData : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};
