#pragma once

#include <string>

class ZString;

/// The product's report names. The first group names dictionary reports (sent
/// with `sendAnalyticsEvent`), the second parameter reports. Made at static
/// initialisation and kept for the process.
namespace mok2::analytics {

extern ZString* const LAUNCH_FIRST_TIME;
extern ZString* const LAUNCH_SESSION_STARTED;
extern ZString* const LAUNCH_SESSION_COMPLETED;
extern ZString* const MAP_GATES_OPENED;
extern ZString* const MAP_EVENTBUTTON_PRESSED;
extern ZString* const CUSTOM_OFFER_SHOWN;
extern ZString* const CUSTOM_OFFER_ACCEPTED;
extern ZString* const ENERGY_ENERGY_RESTORED;
extern ZString* const CUSTOM_AMAZONGIFT_GIVEN;
extern ZString* const FREEHINT_POPUP_SHOWN;
extern ZString* const FREEHINT_POPUP_PRESSED;
extern ZString* const FREEHINT_HINT_GET;

extern const std::string LAUNCH_PROGRESS_RESTORED;
extern const std::string GAME_LEVEL_COMPLETED;
extern const std::string SHOP_PURCHASE_ADDED;
extern const std::string SHOP_PURCHASE_RESTORED;
extern const std::string SOCIAL_FACEBOOK_CONNECTED;
extern const std::string CURRENCY_HARD_GAINED;
extern const std::string CURRENCY_HARD_SPENT;
extern const std::string CURRENCY_HARD_LACK;
extern const std::string BOOSTERS_HARD_GAINED;
extern const std::string BOOSTERS_HARD_SPENT;
extern const std::string BOOSTERS_HARD_LACK;
extern const std::string ADS_AD_WATCHED;
extern const std::string ADS_AD_PRESSED;
extern const std::string SPONSORSHIP_OBJECT_SHOWN;
extern const std::string SPONSORSHIP_OBJECT_PRESSED;

} // namespace mok2::analytics
