#pragma once

namespace mok2::hats::events {
/// A screen showed the character in the selected hat.
struct Shown {};
} // namespace mok2::hats::events
