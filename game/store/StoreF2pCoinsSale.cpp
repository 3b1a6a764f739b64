/*
 * Looks up the coins sale in the store catalogue by its identifier, to ask whether it runs or to
 * set its period. Both calls build their own catalogue and keep nothing between them.
 */
#include "game/store/StoreF2pCoinsSale.h"

#include "game/store/StoreF2pXmlParser.h"
#include "nxkit/core/Log.h"

namespace StoreF2pCoinsSale {

namespace {

std::shared_ptr<StoreF2pEnableableSale> coinsSaleOf(const StoreF2pXmlParser& catalogue)
{
    for (const auto& sale : catalogue.getEnableableSales()) {
        // The first match wins, and the shared pointer keeps the sale alive for the caller.
        if (sale->getId() == kSaleId)
            return sale;
    }
    return nullptr;
}

} // namespace

bool isActive()
{
    const StoreF2pXmlParser catalogue;
    const auto sale = coinsSaleOf(catalogue);
    // A catalogue without the sale counts as inactive.
    return sale && sale->isActive();
}

void schedule(int64_t start, int64_t finish)
{
    const StoreF2pXmlParser catalogue;
    const auto sale = coinsSaleOf(catalogue);
    if (!sale) {
        NX3::log(NX3::LogLevel::Warning, "Store", "The catalogue has no coins sale to schedule");
        return;
    }
    sale->enable(start, finish);
}

} // namespace StoreF2pCoinsSale
