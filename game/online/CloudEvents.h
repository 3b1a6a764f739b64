#pragma once

namespace mok2::cloud::events {

/// The player accepted a restore from the cloud and it was applied.
struct ProgressRestored {
};

} // namespace mok2::cloud::events
