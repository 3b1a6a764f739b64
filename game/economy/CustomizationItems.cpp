/*
 * Answers what kind of item an id names and which item of a kind is selected. The kind is read
 * from the text after the bundle prefix, the selection from the amounts in PurchaseHelper, so
 * nothing is kept here between calls.
 */
#include "game/economy/CustomizationItems.h"

#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZString.h"

#include <string>
#include <vector>

namespace {

/// The item name after the bundle prefix and its full stop; empty when nothing is left.
std::string nameAfterBundlePrefix(ZString* itemId)
{
    // A null id gives an empty name, which matches no kind, so the three kind tests return false
    // for it. Other ids must be full item ids, since the prefix is cut by its length alone.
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
    // The order of the ids decides when several are selected: the first one wins.
    for (ZString* id : ids) {
        if (PurchaseHelper::getAmount(id) == PurchaseHelper::Selected)
            return id;
    }
    return PurchaseHelper::makeItemId(fallback);
}

/// The place (from 1) of the first selected item of a numbered kind, 1 when none is.
int32_t selectedNumber(const char* const (&names)[9])
{
    // The place in the array is the number itself, so entries must not be reordered. With only
    // "hatred" selected the loop stops at i = 5 and returns 6.
    for (int32_t i = 0; i < 9; ++i) {
        if (PurchaseHelper::getAmount(PurchaseHelper::makeItemId(names[i])) == PurchaseHelper::Selected)
            return i + 1;
    }
    return 1;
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

int32_t getSelectedHatNumber()
{
    static const char* const hats[9] = {"hat1", "hat2", "hat3", "hat4", "hat5", "hatred", "hat7", "hat8", "hat9"};
    return selectedNumber(hats);
}

int32_t getSelectedFingertraceNumber()
{
    static const char* const traces[9] = {"fingertrace1", "fingertrace2", "fingertrace3", "fingertrace4",
        "fingertrace5", "fingertracered", "fingertrace7", "fingertrace8", "fingertrace9"};
    return selectedNumber(traces);
}

} // namespace CustomizationItems
