#pragma once

#include "game/economy/CustomizationItems.h"
#include "game/store/StoreF2pProducts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZString;

/// The store's vocabulary: category kinds, the tests that tell product ids and
/// products apart, the selected customization items. Main thread only.
namespace StoreHelper {

enum CategoryType : int32_t { Coins = 0, Sale = 1, Powerups = 2, Hints = 3, Customization = 4, Main = 5, SponsorOffer = 6 };
enum SubCategoryType : int32_t {
    None = 0,
    Balloons = 1,
    Teleports = 2,
    Bombs = 3,
    Hats = 4,
    CandySkins = 5,
    FingerTraces = 6,
};
/// The power-ups tutorial gives five balloons and leads back out of the store.
enum TutorialTypeFtp : int32_t { TutorialNone = 0, TutorialPowerups = 1 };

/// Full item ids by kind, with the counters below the store.
using CustomizationItems::isCandySkinId;
using CustomizationItems::isFingertraceId;
using CustomizationItems::isHatId;

/// Products by the start of their action text.
bool isHintsProduct(const StoreF2pPowerupProduct& product);
bool isBombsProduct(const StoreF2pPowerupProduct& product);
bool isBalloonsProduct(const StoreF2pPowerupProduct& product);
bool isTeleportsProduct(const StoreF2pPowerupProduct& product);
bool isHatProduct(const StoreF2pCustomizationProduct& product);
bool isCandySkinProduct(const StoreF2pCustomizationProduct& product);
bool isFingertraceProduct(const StoreF2pCustomizationProduct& product);

/// The coin-spend item of a power-up pack: 6 hints, 8 bombs, 9 teleports, 7 balloons, else 8.
int32_t getPowerupSpendItem(const StoreF2pPowerupProduct& product);
/// The counter id of the power-up an action text begins with; empty text for any other.
ZString* getPowerupItemKey(const std::string& action);

/// The first selected item of each kind, with the counters below the store.
using CustomizationItems::getSelectedCandySkin;
using CustomizationItems::getSelectedFingertrace;
using CustomizationItems::getSelectedHat;

/// Hat ids and the codes the social progress carries for them.
const std::vector<std::pair<ZString*, int32_t>>& hatCodes();
/// The code of the first selected hat of `hatCodes`, else 4.
int32_t getSelectedHatCode();

/// The first coins pack giving at least the shortfall, else the last; null for an empty list.
std::shared_ptr<StoreF2pCoinsProduct> findCoinsProductFor(
    const std::vector<std::shared_ptr<StoreF2pCoinsProduct>>& products, int32_t shortfall);

/// The picture name with the resolution class's suffix before its last full stop ("_1200x1600" for 4, "_1536x2048"
/// for 5, else "_640x960"); a name without a full stop as it is.
std::string getSpecialOfferImageFileName(const std::string& image, int32_t resolutionClass);

} // namespace StoreHelper
