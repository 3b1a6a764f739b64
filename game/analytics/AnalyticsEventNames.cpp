/*
 * Defines the report names while static initialisers run, each with a text equal to its
 * identifier. The string objects go through a helper that retains them; the others are ordinary
 * standard strings. Static initialisers in other units must not read these names, because C++ sets
 * no order between units.
 */
#include "game/analytics/AnalyticsEventNames.h"

#include "nxkit/core/ZString.h"

namespace mok2::analytics {

namespace {

/// Kept for the process: one reference that is never released.
ZString* keptName(const char* text)
{
    ZString* name = ZString::createWithUtf8(text);
    // The constants are bare pointers and own nothing themselves, so this reference is what keeps
    // the object alive for them.
    name->retain();
    return name;
}

} // namespace

// A const at namespace scope is private to its unit unless declared extern earlier, so the include
// of the header above is what lets other units link to these names.
ZString* const LAUNCH_FIRST_TIME = keptName("LAUNCH_FIRST_TIME");
ZString* const LAUNCH_SESSION_STARTED = keptName("LAUNCH_SESSION_STARTED");
ZString* const LAUNCH_SESSION_COMPLETED = keptName("LAUNCH_SESSION_COMPLETED");
ZString* const MAP_GATES_OPENED = keptName("MAP_GATES_OPENED");
ZString* const MAP_EVENTBUTTON_PRESSED = keptName("MAP_EVENTBUTTON_PRESSED");
ZString* const CUSTOM_OFFER_SHOWN = keptName("CUSTOM_OFFER_SHOWN");
ZString* const CUSTOM_OFFER_ACCEPTED = keptName("CUSTOM_OFFER_ACCEPTED");
ZString* const ENERGY_ENERGY_RESTORED = keptName("ENERGY_ENERGY_RESTORED");
ZString* const CUSTOM_AMAZONGIFT_GIVEN = keptName("CUSTOM_AMAZONGIFT_GIVEN");
ZString* const FREEHINT_POPUP_SHOWN = keptName("FREEHINT_POPUP_SHOWN");
ZString* const FREEHINT_POPUP_PRESSED = keptName("FREEHINT_POPUP_PRESSED");
ZString* const FREEHINT_HINT_GET = keptName("FREEHINT_HINT_GET");

// Unlike the objects above, these strings are destroyed at process exit, so code in late static
// destructors must not use them.
const std::string LAUNCH_PROGRESS_RESTORED = "LAUNCH_PROGRESS_RESTORED";
const std::string GAME_LEVEL_COMPLETED = "GAME_LEVEL_COMPLETED";
const std::string SHOP_PURCHASE_ADDED = "SHOP_PURCHASE_ADDED";
const std::string SHOP_PURCHASE_RESTORED = "SHOP_PURCHASE_RESTORED";
const std::string SOCIAL_FACEBOOK_CONNECTED = "SOCIAL_FACEBOOK_CONNECTED";
const std::string CURRENCY_HARD_GAINED = "CURRENCY_HARD_GAINED";
const std::string CURRENCY_HARD_SPENT = "CURRENCY_HARD_SPENT";
const std::string CURRENCY_HARD_LACK = "CURRENCY_HARD_LACK";
const std::string BOOSTERS_HARD_GAINED = "BOOSTERS_HARD_GAINED";
const std::string BOOSTERS_HARD_SPENT = "BOOSTERS_HARD_SPENT";
const std::string BOOSTERS_HARD_LACK = "BOOSTERS_HARD_LACK";
const std::string ADS_AD_WATCHED = "ADS_AD_WATCHED";
const std::string ADS_AD_PRESSED = "ADS_AD_PRESSED";
const std::string SPONSORSHIP_OBJECT_SHOWN = "SPONSORSHIP_OBJECT_SHOWN";
const std::string SPONSORSHIP_OBJECT_PRESSED = "SPONSORSHIP_OBJECT_PRESSED";

} // namespace mok2::analytics
