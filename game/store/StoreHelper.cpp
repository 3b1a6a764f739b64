/*
 * Sorts store products into kinds by how their action text begins, and maps those kinds to spend
 * items, counter ids and hat codes. It also picks the coins pack for a shortfall and builds
 * picture file names. Apart from the hat table, which is built on first use and then kept, the
 * functions hold no state.
 */
#include "game/store/StoreHelper.h"

#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZString.h"

namespace StoreHelper {

namespace {

bool startsWith(const std::string& text, const char* head)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned. Case matters.
    return text.rfind(head, 0) == 0;
}

} // namespace

bool isHintsProduct(const StoreF2pPowerupProduct& product)
{
    return startsWith(product.getAction(), "hints");
}

bool isBombsProduct(const StoreF2pPowerupProduct& product)
{
    return startsWith(product.getAction(), "bombs");
}

bool isBalloonsProduct(const StoreF2pPowerupProduct& product)
{
    return startsWith(product.getAction(), "balloons");
}

bool isTeleportsProduct(const StoreF2pPowerupProduct& product)
{
    return startsWith(product.getAction(), "teleports");
}

bool isHatProduct(const StoreF2pCustomizationProduct& product)
{
    return startsWith(product.getAction(), "hat");
}

bool isCandySkinProduct(const StoreF2pCustomizationProduct& product)
{
    return startsWith(product.getAction(), "candyskin");
}

bool isFingertraceProduct(const StoreF2pCustomizationProduct& product)
{
    return startsWith(product.getAction(), "fingertrace");
}

int32_t getPowerupSpendItem(const StoreF2pPowerupProduct& product)
{
    if (isHintsProduct(product))
        return 6;
    if (isBombsProduct(product))
        return 8;
    if (isTeleportsProduct(product))
        return 9;
    // An action of no known kind gets 8, the same as bombs, so the result alone does not tell the
    // two apart.
    return isBalloonsProduct(product) ? 7 : 8;
}

ZString* getPowerupItemKey(const std::string& action)
{
    for (const char* item : {"balloons", "hints", "teleports", "bombs"}) {
        // What follows the item's name is ignored: "hints10" gives the id made from "hints".
        if (startsWith(action, item))
            return PurchaseHelper::makeItemId(item);
    }
    return ZString::createWithUtf8("");
}

const std::vector<std::pair<ZString*, int32_t>>& hatCodes()
{
    // kept for the life of the process, like the catalogue lists
    static const std::vector<std::pair<ZString*, int32_t>>* codes = [] {
        auto* list = new std::vector<std::pair<ZString*, int32_t>>();
        const std::pair<const char*, int32_t> table[] = {
            {"hat2", 5}, {"hat3", 6}, {"hat4", 7}, {"hat5", 8}, {"hatred", 9}, {"hat7", 10}, {"hat8", 11}, {"hat9", 12}};
        for (const auto& [item, code] : table) {
            ZString* id = PurchaseHelper::makeItemId(item);
            // The static list outlives the caller, so it must hold its own reference to each id.
            id->retain();
            list->emplace_back(id, code);
        }
        return list;
    }();
    return *codes;
}

int32_t getSelectedHatCode()
{
    for (const auto& [id, code] : hatCodes()) {
        if (PurchaseHelper::getAmount(id) == PurchaseHelper::Selected)
            return code;
    }
    // The table's codes start at 5, so 4 cannot be mistaken for a listed hat.
    return 4;
}

std::shared_ptr<StoreF2pCoinsProduct> findCoinsProductFor(
    const std::vector<std::shared_ptr<StoreF2pCoinsProduct>>& products, int32_t shortfall)
{
    for (const auto& product : products) {
        // First fit in list order, not closest fit. With packs of 100, 500 and 1000, a shortfall
        // of 300 gives 500, and one of 5000 falls through to the last pack, 1000, although that
        // does not cover it.
        if (product->getActualCount() >= shortfall)
            return product;
    }
    return products.empty() ? nullptr : products.back();
}

std::string getSpecialOfferImageFileName(const std::string& image, int32_t resolutionClass)
{
    const size_t dot = image.rfind('.');
    if (dot == std::string::npos)
        return image;
    const char* suffix = resolutionClass == 4 ? "_1200x1600" : resolutionClass == 5 ? "_1536x2048" : "_640x960";
    // For "offer.png" and class 4 the dot is at 5, giving "offer" + "_1200x1600" + ".png".
    return image.substr(0, dot) + suffix + image.substr(dot);
}

} // namespace StoreHelper
