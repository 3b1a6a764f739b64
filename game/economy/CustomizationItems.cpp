#include "game/economy/CustomizationItems.h"

#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZString.h"

#include <string>
#include <vector>

namespace {

/// The item name after the bundle prefix and its full stop; empty when nothing is left.
std::string nameAfterBundlePrefix(ZString* itemId)
{
    if (!itemId)
        return {};
    const size_t prefixLength = PurchaseHelper::makeItemId("")->getUtf8String().size();
    const std::string text = itemId->getUtf8String();
    return text.size() > prefixLength ? text.substr(prefixLength) : std::string();
}

bool itemNameStartsWith(ZString* itemId, const char* kind)
{
    return nameAfterBundlePrefix(itemId).rfind(kind, 0) == 0;
}

ZString* firstSelected(const std::vector<ZString*>& ids, const char* fallback)
{
    for (ZString* id : ids) {
        if (PurchaseHelper::getAmount(id) == PurchaseHelper::Selected)
            return id;
    }
    return PurchaseHelper::makeItemId(fallback);
}

} // namespace

namespace CustomizationItems {

bool isHatId(ZString* itemId)
{
    return itemNameStartsWith(itemId, "hat");
}

bool isCandySkinId(ZString* itemId)
{
    return itemNameStartsWith(itemId, "candyskin");
}

bool isFingertraceId(ZString* itemId)
{
    return itemNameStartsWith(itemId, "fingertrace");
}

ZString* getSelectedHat()
{
    return firstSelected(PurchaseHelper::getHatIds(), "hat1");
}

ZString* getSelectedCandySkin()
{
    return firstSelected(PurchaseHelper::getCandySkinIds(), "candyskin1");
}

ZString* getSelectedFingertrace()
{
    return firstSelected(PurchaseHelper::getFingerTraceIds(), "fingertrace1");
}

} // namespace CustomizationItems
