#pragma once

#include "game/online/Mok2CloudDataChunk.h"

/// The red bundle's bought flag. Only a build with the red bundle lists this
/// chunk (in place of the map chunks); this product does not.
class Mok2RedStuffCloudData : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};
