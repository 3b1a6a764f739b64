#pragma once

#include "nxad/Interstitial.h"
#include "nxkit/bms/IInterstitial.h"

#include <memory>

namespace nxad {

/// A banner-service interstitial shown through an interstitial system. Its
/// description holds the shared pointer to the banner's record.
class BmsInterstitial : public Interstitial {
public:
    BmsInterstitial(NX3::Any description, std::shared_ptr<NX3::Bms::IInterstitial> bmsInterstitial);

    void show() override;
    void invalidate() override { valid = false; }
    bool isValid() override { return valid; }

private:
    void onClosed();
    void onPressed();
    void onFailed();

    bool valid = true;
    /// Released when the show ends, so a second show reports an error.
    std::shared_ptr<NX3::Bms::IInterstitial> bmsInterstitial;
};

} // namespace nxad
