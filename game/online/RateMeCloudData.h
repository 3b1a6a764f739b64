#pragma once

#include "game/online/Mok2CloudDataChunk.h"

namespace mok2::rateme {

/// The rate-me prompt's history: the yes answers and the lists of levels that owe
/// a prompt and of levels where one was shown. A prompt shown on any device counts
/// as shown on every device.
class CloudData : public Mok2CloudDataChunk {
public:
    static constexpr const char* kClickedYesCloudKey = "RATE_ME_CLOUD_TIMES_USER_CLICKED_YES_KEY";
    static constexpr const char* kPostponedCloudKey = "RATE_ME_CLOUD_POSTPONED_POPUPS_LIST_KEY";
    static constexpr const char* kShownCloudKey = "RATE_ME_CLOUD_SHOWN_POPUPS_LIST_KEY";

    /// The larger yes count; each list the sorted union of both, without repeats.
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    /// Adds to the local lists, never clears them: a cloud level owing a prompt
    /// owes it here unless shown here; a cloud level shown is shown here and owes
    /// nothing.
    void apply(ZDictionary* merged) override;
};

} // namespace mok2::rateme
