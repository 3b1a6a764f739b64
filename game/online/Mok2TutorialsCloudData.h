#pragma once

#include "game/online/Mok2CloudDataChunk.h"

/// Eight shown-once flags of tutorials and first-time offers; a flag set on any
/// device stays set.
class Mok2TutorialsCloudData : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};
