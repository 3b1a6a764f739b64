/*
 * Registers the feature's services and connects its grants to the store. The store and the map
 * then reach the offer through the interfaces set here, not through the concrete classes.
 */
#include "game/features/personaloffer/popup/Module.h"

#include "game/devtools/Menu.h"
#include "game/features/common/ModuleRegistration.h"
#include "game/features/personaloffer/State.h"
#include "game/features/personaloffer/StoreOffer.h"
#include "game/features/personaloffer/popup/MapEntry.h"
#include "game/features/personaloffer/popup/PersonalOfferDebugPage.h"
#include "game/map/screen/MapEntryOffer.h"
#include "game/online/Config.h"
#include "game/online/Product.h"
#include "game/store/RunningPersonalOffer.h"
#include "game/store/screen/PersonalOfferCard.h"

namespace mok2::personaloffer {

void registerModule(const std::shared_ptr<NX3::Services>& services)
{
    registerNew<Config>(services);
    // Kept in a local because the debug page below shares the same State.
    auto state = registerNew<State>(services);
    installStoreGrants();
    // One object stands behind both store interfaces.
    const auto storeOffer = std::make_shared<StoreOffer>();
    services->set<RunningPersonalOffer>(storeOffer);
    services->set<PersonalOfferCard>(storeOffer);
    services->set<MapEntryOffer>(std::make_shared<MapEntry>());
    // Without a menu the page is skipped and the rest stays registered.
    if (const auto menu = menuOf(services, "Personal Offer"))
        addPersonalOfferDebugPage(*menu, state, allProducts());
}

} // namespace mok2::personaloffer
