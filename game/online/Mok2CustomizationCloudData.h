#pragma once

#include "game/online/Mok2CloudDataChunk.h"

#include <string>
#include <vector>

/// Which hats, candy skins and finger traces are owned, as "0,1,..." lists in
/// catalogue order; an item owned on any device becomes owned on all.
class Mok2CustomizationCloudData : public Mok2CloudDataChunk {
public:
    /// Longer lists are cut here: no catalogue comes near it.
    static constexpr size_t kMaxItems = 256;

    static std::vector<bool> parseList(const std::string& text);
    static std::string formatList(const std::vector<bool>& flags);

    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};
