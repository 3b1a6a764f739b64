#pragma once

#include "game/store/StoreF2pSale.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// Language code to text.
using StoreTexts = std::map<std::string, std::string>;

/// The text in the language of "PREFS_LOCALE", else in English, else empty.
std::string localizedStoreText(const StoreTexts& texts);

/// A bonus of at least 1, truncated and held to the 32-bit range.
int32_t storeBonusOf(double bonus);

/// The price of one hint, set by the most recently built data provider; 0 before any.
extern double hintUnitPrice;

/// A category heading of the store.
struct StoreF2pCategory {
    int32_t icon = 0;
    /// A `StoreHelper::CategoryType` value.
    int32_t type = -1;
    StoreTexts names;

    std::string getName() const { return localizedStoreText(names); }
};

/// A subcategory heading (power-ups, customization kinds).
struct StoreF2pSubcategory {
    int32_t icon = 0;
    /// A `StoreHelper::SubCategoryType` value.
    int32_t subtype = -1;
    StoreTexts names;

    std::string getName() const { return localizedStoreText(names); }
};

/// A coins pack.
struct StoreF2pCoinsProduct {
    int32_t icon = 0;
    int32_t count = -1;
    /// The in-app item name.
    std::string action;
    bool bestValue = false;
    std::shared_ptr<StoreF2pSale> sale = std::make_shared<StoreF2pNullSale>();

    /// The sale's count while the sale is active.
    int32_t getActualCount() const { return sale->isActive() ? sale->getCount() : count; }
};

/// A pack of power-ups bought with coins.
struct StoreF2pPowerupProduct {
    int32_t icon = 0;
    int32_t count = -1;
    int32_t cost = -1;
    std::string action;
    bool bestValue = false;
    std::shared_ptr<StoreF2pSale> sale = std::make_shared<StoreF2pNullSale>();
    int32_t bonusCount = 0;

    int32_t getActualCount() const { return sale->isActive() ? sale->getCount() : count; }
    int32_t getActualCost() const { return sale->isActive() ? sale->getCost() : cost; }
    /// −1 leaves the cost as it is.
    void setCost(int32_t newCost);
    /// Hints packs: the hints above what their coins buy at `hintUnitPrice`; others the stored bonus.
    int32_t getBonusCount() const;
};

/// A hat, candy skin or finger trace bought with coins.
struct StoreF2pCustomizationProduct {
    int32_t icon = 0;
    int32_t count = -1;
    int32_t cost = -1;
    std::string action;
    int32_t categoryIcon = 0;
    StoreTexts description;
    std::string descriptionText;
    int32_t descriptionIcon1 = 0;
    int32_t descriptionIcon2 = 0;
    std::shared_ptr<StoreF2pSale> sale = std::make_shared<StoreF2pNullSale>();

    int32_t getActualCost() const { return sale->isActive() ? sale->getCost() : cost; }
    std::string getDescription() const { return localizedStoreText(description); }
};

/// What a sponsorship gives, named in its additional information.
struct SponsorshipReward {
    /// 0 none, 2 balloons, 3 teleports, 4 hints, 5 bombs.
    int32_t kind = 0;
    int32_t count = 0;
    std::string itemName;
};

/// The reward of a sponsorship text: the power-up word found first, then, one character
/// after it, its count (0 when unreadable).
SponsorshipReward parseSponsorshipReward(const std::string& text);

/// One "special_offers" entry: every answer comes from the running sponsorship.
class StoreF2pSponsorshipProduct {
public:
    std::string getImage() const { return "test_img.png"; }
    SponsorshipReward getReward() const;
    int32_t getCount() const { return getReward().count; }
    std::string getItemName() const { return getReward().itemName; }
    /// The running sponsorship's id; 0 without one.
    int32_t getId() const;
    /// Sets "SALE_UNIQUE_ID_%1_BOUGHT" of the sponsorship's id.
    void markBought();
    /// A reward of at least one item, not bought yet.
    bool isAvailable() const;
};
