#include "game/economy/InAppHelper.h"

#include "game/shell/BuildTable.h"
#include "nxkit/core/ZString.h"

#include <string>

InAppHelper* InAppHelper::instance()
{
    static InAppHelper helper;
    return &helper;
}

bool InAppHelper::isCustomizationProduct(const ZString* productId)
{
    if (!productId)
        return false;
    const std::string id = productId->getUtf8String();
    const std::string prefix = std::string(buildTable[BT_BUNDLE_ID]) + ".";
    if (id.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string item = id.substr(prefix.size());
    for (const char* stem : {"hat", "candyskin", "fingertrace", "itemset"}) {
        const std::string family = stem;
        if (item.size() == family.size() + 1 && item.compare(0, family.size(), family) == 0 && item.back() >= '1' &&
            item.back() <= '5')
            return true;
    }
    return false;
}
