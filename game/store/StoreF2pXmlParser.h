#pragma once

#include "game/shell/HashedXMLDomLoader.h"
#include "game/store/StoreF2pProducts.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <array>
#include <memory>
#include <vector>

/// The store catalogue, read from the digest-verified "store.xml": the downloaded
/// copy in the caches folder first, the bundle's copy when that one is missing or
/// fails. Both fail: every list stays empty. Built complete by its constructor and
/// never changed after. Main thread only.
class StoreF2pXmlParser : public HashedXMLDomLoader::PasswordGenerator, public XMLDomLoaderDelegate {
public:
    /// Category table slots (`StoreHelper::CategoryType`).
    static constexpr int32_t kCategorySlots = 7;

    StoreF2pXmlParser();
    ~StoreF2pXmlParser() override;
    StoreF2pXmlParser(const StoreF2pXmlParser&) = delete;
    StoreF2pXmlParser& operator=(const StoreF2pXmlParser&) = delete;

    /// Text name to its translations.
    const std::map<std::string, StoreTexts>& getStrings() const { return strings; }
    const std::vector<std::shared_ptr<StoreF2pEnableableSale>>& getEnableableSales() const { return enableableSales; }
    const std::vector<std::shared_ptr<StoreF2pRegularSale>>& getRegularSales() const { return regularSales; }
    const std::array<std::shared_ptr<StoreF2pCategory>, kCategorySlots>& getCategories() const { return categories; }
    const std::vector<std::shared_ptr<StoreF2pSubcategory>>& getPowerupSubcategories() const { return powerupSubcategories; }
    const std::vector<std::shared_ptr<StoreF2pSubcategory>>& getCustomizationSubcategories() const
    {
        return customizationSubcategories;
    }
    const std::vector<std::shared_ptr<StoreF2pCoinsProduct>>& getCoinsProducts() const { return coinsProducts; }
    /// Hints packs first, then the power-up packs subcategory by subcategory.
    const std::vector<std::shared_ptr<StoreF2pPowerupProduct>>& getPowerupProducts() const { return powerupProducts; }
    const std::vector<std::shared_ptr<StoreF2pCustomizationProduct>>& getCustomizationProducts() const
    {
        return customizationProducts;
    }
    const std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>>& getSpecialOffers() const { return specialOffers; }

    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;
    /// The catalogue's key, set when the application is built.
    ZString* generatePassword() override;

    /// Reads a catalogue root into the lists (the loader's success path; fuzzing and tests).
    void read(XMLNode* root);

private:
    /// Loads from the current source, or ends loading when none is left.
    void load();
    void readStrings(XMLNode* section);
    void readSales(XMLNode* root);
    void readCategories(XMLNode* root);
    std::shared_ptr<StoreF2pCategory> readCategory(XMLNode* node, int32_t type);
    std::shared_ptr<StoreF2pSubcategory> readSubcategory(XMLNode* node);
    void readSpecialOffers(XMLNode* section);
    StoreTexts textsNamed(ZString* name) const;

    /// 0 the downloaded copy, 1 the bundle's copy, 2 done.
    int32_t loadSource = 0;
    HashedXMLDomLoader* loader = nullptr;
    std::map<std::string, StoreTexts> strings;
    std::vector<std::shared_ptr<StoreF2pEnableableSale>> enableableSales;
    std::vector<std::shared_ptr<StoreF2pRegularSale>> regularSales;
    std::array<std::shared_ptr<StoreF2pCategory>, kCategorySlots> categories;
    std::vector<std::shared_ptr<StoreF2pSubcategory>> powerupSubcategories;
    std::vector<std::shared_ptr<StoreF2pSubcategory>> customizationSubcategories;
    std::vector<std::shared_ptr<StoreF2pCoinsProduct>> coinsProducts;
    std::vector<std::shared_ptr<StoreF2pPowerupProduct>> powerupProducts;
    std::vector<std::shared_ptr<StoreF2pCustomizationProduct>> customizationProducts;
    std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>> specialOffers;
};
