#pragma once

#include "game/online/Mok2CloudDataChunk.h"

/// The states of the map's gates and chests, each under its node's own key; a
/// node half-way through its opening counts as open.
class Mok2GatesChestsCloudData : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};
