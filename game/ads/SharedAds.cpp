#include "game/ads/SharedAds.h"

#include "game/banners/RegularBannerUiDelegate.h"
#include "game/shell/BuildTable.h"
#include "nxad/DfpRegularBannerProvider.h"

#include <string>

namespace {

std::string entry(int index)
{
    return buildTable[index] ? buildTable[index] : "";
}

/// No video network in this build: a load is asked for and never answered.
class UnansweredVideoProvider : public nxad::DescribedProvider<nxad::Interstitial> {
protected:
    void startRequest() override {}
};

} // namespace

namespace SharedAds {

std::shared_ptr<nxad::AdBannerSystem> regularBannerSystem()
{
    static const std::string phoneUnit = entry(BT_PHONE_BANNER_UNIT);
    static const std::string tabletUnit = entry(BT_PHONE_BANNER_UNIT + 1);
    static const std::shared_ptr<RegularBannerUiDelegateFactory> panels =
        std::make_shared<RegularBannerUiDelegateFactory>();
    static const std::shared_ptr<nxad::AdBannerSystem> system = std::make_shared<nxad::AdBannerSystem>(
        wrapWithCoppaCondition<nxad::AdBanner>(
            std::make_unique<nxad::DfpRegularBannerProvider>(phoneUnit, tabletUnit, panels)));
    return system;
}

std::shared_ptr<nxad::InterstitialSystem> videoInterstitialSystem()
{
    static const std::shared_ptr<nxad::InterstitialSystem> system =
        std::make_shared<nxad::InterstitialSystem>(std::make_unique<UnansweredVideoProvider>());
    return system;
}

} // namespace SharedAds
