#pragma once

/// The running personal offer as the store's data sees it; the offer's feature registers it. Without it no offer
/// runs.
class RunningPersonalOffer {
public:
    virtual ~RunningPersonalOffer() = default;
    /// Whether an offer runs and is on sale now (active, not bought): it then takes the whole special-offers list.
    virtual bool isOnSale() const = 0;
};
