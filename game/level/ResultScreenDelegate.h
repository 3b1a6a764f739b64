#pragma once

#include <cstdint>

/// Told every choice on a result screen, as a `ResultScreen::EventId`.
class ResultScreenDelegate {
public:
    virtual ~ResultScreenDelegate() = default;
    virtual void onResultScreenEvent(int32_t id) = 0;
};
