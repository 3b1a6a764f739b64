#pragma once

namespace mok2::personaloffer {

/// The offer popup's bookkeeping.
class State {
public:
    virtual ~State() = default;
    /// Whether the game would show the offer popup now: never without a running
    /// offer, else while it is active and not bought.
    bool shouldShowPopup() const;
};

} // namespace mok2::personaloffer
