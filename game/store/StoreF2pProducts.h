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

/// What every product of the catalogue keeps: what the catalogue says of it, and the sale on it.
template <class FieldsOfProduct>
class StoreF2pProductBase {
public:
    using Fields = FieldsOfProduct;

    StoreF2pProductBase() = default;
    explicit StoreF2pProductBase(Fields fields)
        : fields(std::move(fields))
    {
    }

    int32_t getIcon() const { return fields.icon; }
    int32_t getCount() const { return fields.count; }
    /// The in-app item name.
    const std::string& getAction() const { return fields.action; }
    std::shared_ptr<StoreF2pSale> getSale() const { return sale; }
    void setSale(std::shared_ptr<StoreF2pSale> newSale) { sale = std::move(newSale); }

protected:
    Fields fields;
    std::shared_ptr<StoreF2pSale> sale = std::make_shared<StoreF2pNullSale>();
};

struct StoreF2pCoinsFields {
    int32_t icon = 0;
    int32_t count = -1;
    std::string action;
    bool bestValue = false;
};

/// A coins pack.
class StoreF2pCoinsProduct : public StoreF2pProductBase<StoreF2pCoinsFields> {
public:
    using StoreF2pProductBase::StoreF2pProductBase;

    bool isBestValue() const { return fields.bestValue; }
    /// The sale's count while the sale is active.
    int32_t getActualCount() const { return sale->isActive() ? sale->getCount() : fields.count; }
};

struct StoreF2pPowerupFields {
    int32_t icon = 0;
    int32_t count = -1;
    int32_t cost = -1;
    std::string action;
    bool bestValue = false;
};

/// A pack of power-ups bought with coins.
class StoreF2pPowerupProduct : public StoreF2pProductBase<StoreF2pPowerupFields> {
public:
    using StoreF2pProductBase::StoreF2pProductBase;

    /// The store's tutorial gives its first balloons pack another count.
    void setCount(int32_t newCount) { fields.count = newCount; }
    int32_t getCost() const { return fields.cost; }
    /// −1 leaves the cost as it is.
    void setCost(int32_t newCost);
    bool isBestValue() const { return fields.bestValue; }
    void setBonusCount(int32_t count) { bonusCount = count; }
    int32_t getActualCount() const { return sale->isActive() ? sale->getCount() : fields.count; }
    int32_t getActualCost() const { return sale->isActive() ? sale->getCost() : fields.cost; }
    /// Hints packs: the hints above what their coins buy at `hintUnitPrice`; others the stored bonus.
    int32_t getBonusCount() const;

private:
    int32_t bonusCount = 0;
};

struct StoreF2pCustomizationFields {
    int32_t icon = 0;
    int32_t count = -1;
    int32_t cost = -1;
    std::string action;
    int32_t categoryIcon = 0;
    StoreTexts description;
    std::string descriptionText;
    int32_t descriptionIcon1 = 0;
    int32_t descriptionIcon2 = 0;
};

/// A hat, candy skin or finger trace bought with coins.
class StoreF2pCustomizationProduct : public StoreF2pProductBase<StoreF2pCustomizationFields> {
public:
    using StoreF2pProductBase::StoreF2pProductBase;

    int32_t getCost() const { return fields.cost; }
    int32_t getCategoryIcon() const { return fields.categoryIcon; }
    const std::string& getDescriptionText() const { return fields.descriptionText; }
    int32_t getDescriptionIcon1() const { return fields.descriptionIcon1; }
    int32_t getDescriptionIcon2() const { return fields.descriptionIcon2; }
    int32_t getActualCost() const { return sale->isActive() ? sale->getCost() : fields.cost; }
    std::string getDescription() const { return localizedStoreText(fields.description); }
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
