#pragma once

#include <cstdint>

/// A sponsorship campaign's picture was shown or pressed; `place` 2 is the store banner.
namespace Events::Sponsorship {

struct Shown {
    int32_t place = 0;
    int32_t campaignId = 0;
};

struct Pressed {
    int32_t place = 0;
    int32_t campaignId = 0;
};

} // namespace Events::Sponsorship
