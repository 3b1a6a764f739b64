#pragma once

#include "game/online/Mok2CloudDataChunk.h"

namespace mok2::rateme {

/// The rate-me history in the cloud save: the yes count and both level lists.
/// Lists merge as sorted unions, the count as the larger one; nothing local is
/// ever cleared by a cloud value.
class CloudData : public Mok2CloudDataChunk {
public:
    static constexpr const char* kClickedYesKey = "RATE_ME_CLOUD_TIMES_USER_CLICKED_YES_KEY";
    static constexpr const char* kPostponedKey = "RATE_ME_CLOUD_POSTPONED_POPUPS_LIST_KEY";
    static constexpr const char* kShownKey = "RATE_ME_CLOUD_SHOWN_POPUPS_LIST_KEY";

    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;
};

} // namespace mok2::rateme
