#pragma once

#include "nxad/SupersonicWrapperBase.h"
#include "nxkit/platform/host/MediationClient.h"

namespace nxad {

/// The mediation network's rewarded videos. The SDK loads them by itself and announces
/// availability; callbacks arrive on any thread and move to the main queue.
class SupersonicVideoWrapper : public MediationRewardedVideoDelegate, public SupersonicWrapperBase {
public:
    /// Made once, and made the SDK's rewarded-video delegate then.
    static SupersonicVideoWrapper* instance();

    using SupersonicWrapperBase::request;
    using SupersonicWrapperBase::display;
    /// Nothing to start: the answer comes as an availability change.
    void request() override { }
    bool isReady() override;
    void display() override;

    void rewardedVideoHasChangedAvailability(bool available) override;
    void rewardedVideoDidOpen() override;
    void rewardedVideoDidStart() override;
    void rewardedVideoDidEnd() override;
    void rewardedVideoDidClose() override;
    void rewardedVideoDidFailToShowWithError(const MediationError& error) override;
    void didReceiveRewardForPlacement(const std::string& placement) override;
    void didClickRewardedVideo(const std::string& placement) override;

private:
    SupersonicVideoWrapper() = default;
};

} // namespace nxad
