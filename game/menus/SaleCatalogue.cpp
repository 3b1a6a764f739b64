/*
 * Hands out the replaced catalogue if it has the expected type; when it is null or another type,
 * each call builds a new provider.
 */
#include "game/menus/SaleCatalogue.h"

#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/screen/StoreScreen.h"

std::shared_ptr<StoreF2pDefaultDataProvider> openSaleCatalogue()
{
    if (auto provider = std::dynamic_pointer_cast<StoreF2pDefaultDataProvider>(StoreScreen::replacedCatalogue()))
        return provider;
    return std::make_shared<StoreF2pDefaultDataProvider>(std::make_shared<StoreF2pXmlParser>());
}
