/*
 * Forwards opening the store and reading a replacement catalogue, so callers need not include the
 * controller.
 */
#include "game/store/screen/StoreScreen.h"

#include "game/store/screen/StoreF2pController.h"

namespace StoreScreen {

void show(View* parent, int32_t index, const std::string& source, int32_t category, int32_t subCategory,
          int32_t tutorialType)
{
    StoreHelper::showStore(parent, index, source, category, subCategory, tutorialType);
}

std::shared_ptr<StoreF2pDataProvider> replacedCatalogue()
{
    // The hook is tested first because calling an empty std::function throws.
    return StoreF2pController::catalogue ? StoreF2pController::catalogue() : nullptr;
}

} // namespace StoreScreen
