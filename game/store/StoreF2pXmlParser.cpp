/*
 * Turns the store catalogue's XML into product, sale, category and text lists. The constructor
 * starts load(), the loader answers through xmlLoaded(), and that either reads the tree or moves
 * loadSource on to the next copy and calls load() again. Reading goes through small helpers that
 * supply defaults for missing attributes, blank out overlong texts and leave out entries whose
 * amounts are out of range, so one bad entry costs only itself. Texts have to be read before the
 * categories, which look up their names among them.
 */
#include "game/store/StoreF2pXmlParser.h"

#include "game/shell/FeatureSwitches.h"
#include "game/store/StoreCatalogueKey.h"
#include "nxkit/core/InternedKey.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdlib>

namespace {

// These values serve both as the "type" attribute looked for in the catalogue and as the index
// into the categories table, and they match StoreHelper::CategoryType. Slot 1 is not filled here:
// StoreF2pSpecialOffersManager builds the category of that type.
constexpr int32_t kCoinsCategory = 0;
constexpr int32_t kPowerupsCategory = 2;
constexpr int32_t kHintsCategory = 3;
constexpr int32_t kCustomizationCategory = 4;
// ten times the largest pack the game sells; -1 stands for "none"
constexpr int64_t kMaxAmount = 1000000;
// a title or description is a line or two: a longer text would only stall its layout
constexpr size_t kMaxTextBytes = 4096;
constexpr char kLogTag[] = "Store";

const ZString* key(const char* name)
{
    return NX3::internedKey(name);
}

/// The text, or empty (logged) when it is longer than the limit.
std::string bounded(ZString* value, const char* what)
{
    std::string bytes = value ? value->getUtf8String() : std::string();
    // The limit counts UTF-8 bytes, not characters: 4096 bytes pass, 4097 give an empty text.
    // Nothing is cut short, so a character is never split.
    if (bytes.size() <= kMaxTextBytes)
        return bytes;
    NX3::log(NX3::LogLevel::Warning, kLogTag, "Store catalogue %1 is %2 bytes, more than %3; left out", what, bytes.size(),
             kMaxTextBytes);
    return std::string();
}

std::string text(XMLNode* node, const char* name)
{
    return bounded(node->getAttribute(key(name), nullptr), name);
}

int32_t number(XMLNode* node, const char* name, int32_t fallback)
{
    return node->getIntAttribute(key(name), fallback);
}

bool flag(XMLNode* node, const char* name)
{
    // Only the exact text "true" counts; "TRUE", "1" or a missing attribute is false.
    return text(node, name) == "true";
}

/// "30%" gives 30, an unreadable number before the sign 0, anything without the sign −1.
int32_t percent(XMLNode* node)
{
    const std::string value = text(node, "percent");
    if (value.empty() || value.back() != '%')
        return -1;
    // strtol stops at the first character that is no digit, so "12.5%" gives 12. A sign is kept:
    // "-5%" gives -5, which amountsInRange() then rejects.
    return static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
}

std::vector<XMLNode*> children(XMLNode* node)
{
    std::vector<XMLNode*> result;
    // A null node gives an empty list, so callers can pass the result of section() without testing
    // whether the section exists. The pointers are not retained and are good only as long as the
    // tree is.
    ZArray<XMLNode>* list = node ? node->getChildren() : nullptr;
    for (int32_t i = 0; list && i < list->count(); ++i) {
        if (XMLNode* child = list->objectAtIndex(i))
            result.push_back(child);
    }
    return result;
}

/// A count or cost is absent, -1 or 0 to the limit, a percent 0 to 100; an entry with another is logged.
bool amountsInRange(XMLNode* node)
{
    const std::pair<const char*, int64_t> fields[] = {{"count", kMaxAmount}, {"cost", kMaxAmount}};
    for (const auto& [name, limit] : fields) {
        // Read as 64 bits so that an oversized figure is recognised before the product and sale
        // readers fetch the same attribute as int32_t. The limit of 1000000 fits that type. A
        // missing attribute reads as -1 and passes.
        const int64_t value = node->getLongLongAttribute(key(name), -1);
        if (value < -1 || value > limit) {
            NX3::log(NX3::LogLevel::Warning, kLogTag, "Store catalogue entry %1 has %2 %3, outside -1 to %4; left out",
                     text(node, "action"), name, value, limit);
            return false;
        }
    }
    const int32_t share = percent(node);
    if (share < -1 || share > 100) {
        NX3::log(NX3::LogLevel::Warning, kLogTag, "Store catalogue entry %1 has percent %2, outside 0 to 100; left out",
                 text(node, "action"), share);
        return false;
    }
    return true;
}

/// The children whose amounts are in range: the products and sales of a section.
std::vector<XMLNode*> entries(XMLNode* node)
{
    std::vector<XMLNode*> result = children(node);
    // Rejected children are only left out of this result; the tree itself is not changed.
    std::erase_if(result, [](XMLNode* child) { return !amountsInRange(child); });
    return result;
}

std::string nameOf(XMLNode* node)
{
    return node->name ? node->name->getUtf8String() : std::string();
}

/// The first direct child of that tag name.
XMLNode* section(XMLNode* root, const char* name)
{
    // A second section of the same name is never looked at.
    for (XMLNode* child : children(root)) {
        if (nameOf(child) == name)
            return child;
    }
    return nullptr;
}

SaleDef saleOf(XMLNode* node, bool withWindow)
{
    SaleDef def;
    def.uniqueId = number(node, "uniqueId", -1);
    def.count = number(node, "count", -1);
    def.cost = number(node, "cost", -1);
    def.percent = percent(node);
    def.action = text(node, "action");
    // Without a window, start and finish keep the defaults of SaleDef; an enableable sale gets its
    // times later, through enable().
    if (withWindow) {
        def.start = node->getLongLongAttribute(key("timestampStart"), -1);
        def.finish = node->getLongLongAttribute(key("timestampFinish"), -1);
    }
    return def;
}

std::shared_ptr<StoreF2pPowerupProduct> powerupOf(XMLNode* node)
{
    // The values are matched to Fields by position. Count and cost are both plain numbers, so
    // swapping them would still compile and would exchange amount and price.
    return std::make_shared<StoreF2pPowerupProduct>(StoreF2pPowerupProduct::Fields{
        number(node, "icon", 0), number(node, "count", -1), number(node, "cost", -1), text(node, "action"),
        flag(node, "best_value")});
}

} // namespace

StoreF2pXmlParser::StoreF2pXmlParser()
{
    // A debug build goes straight to the bundle's copy unless the FETCH_STORE preference is set;
    // missing preferences count as not set. Otherwise loading starts at source 0, the downloaded
    // copy.
    if (isDebugEnabled()) {
        Preferences* preferences = Preferences::instance;
        const bool fetchStore = preferences && preferences->getBooleanForKey(ZString::createWithUtf8("FETCH_STORE"), false);
        loadSource = fetchStore ? 0 : 1;
    }
    load();
}

StoreF2pXmlParser::~StoreF2pXmlParser()
{
    // Still set only if the parser goes away before loading has ended, since load() clears the
    // pointer when it releases the loader.
    if (loader)
        loader->release();
}

void StoreF2pXmlParser::load()
{
    // One loader serves both sources, so it is created on the first call and reused for the
    // second.
    if (!loader) {
        loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(this);
        loader->xmlDelegate = this;
    }
    if (loadSource == 0) {
        loader->loadFile(ZNative::getCachesPath(ZString::createWithUtf8("store.xml")));
    } else if (loadSource == 1) {
        loader->loadBundleFile(ZString::createWithUtf8("store.xml"));
    } else {
        loader->release();
        // Cleared so that the destructor does not release the loader a second time.
        loader = nullptr;
    }
}

ZString* StoreF2pXmlParser::generatePassword()
{
    return ZString::createWithUtf8(kStoreCatalogueKey);
}

void StoreF2pXmlParser::xmlLoaded(XMLNode* root, ZString* /*source*/, bool success)
{
    // The tree is read before load() is called, because load() may release the loader or start it
    // on another file.
    if (root && success)
        read(root);
    // Success jumps to 2 from either source. A failure steps on by one: 0 to 1 tries the bundle's
    // copy, 1 to 2 ends loading with the lists as they are.
    loadSource = root && success ? 2 : loadSource + 1;
    load();
}

void StoreF2pXmlParser::read(XMLNode* root)
{
    // Must come first: readCategories() resolves names and descriptions through textsNamed(),
    // which would find nothing in an empty map. The sale and product readers append, so a second
    // read() on the same parser would list their entries twice.
    readStrings(section(root, "strings"));
    readSales(root);
    readCategories(root);
    readSpecialOffers(section(root, "special_offers"));
}

void StoreF2pXmlParser::readStrings(XMLNode* stringsSection)
{
    for (XMLNode* entry : children(stringsSection)) {
        StoreTexts texts;
        const std::string name = text(entry, "name");
        for (XMLNode* translation : children(entry)) {
            // The tag name of each child is the language, and its content the translation.
            const std::string language = nameOf(translation);
            // An overlong translation stays in the map as an empty text under its language; it is
            // not missing from it.
            texts.emplace(language, bounded(translation->text, ("text " + name + " (" + language + ")").c_str()));
        }
        // a name given twice keeps its first entry, as a language given twice does
        strings.emplace(name, std::move(texts));
    }
}

void StoreF2pXmlParser::readSales(XMLNode* root)
{
    // An enableable sale carries two numbers: "id", passed separately here, and "uniqueId", which
    // saleOf() reads for both kinds.
    for (XMLNode* node : entries(section(root, "enableableSales")))
        enableableSales.push_back(std::make_shared<StoreF2pEnableableSale>(number(node, "id", -1), saleOf(node, false)));
    for (XMLNode* node : entries(section(root, "sales")))
        regularSales.push_back(std::make_shared<StoreF2pRegularSale>(saleOf(node, true)));
}

StoreTexts StoreF2pXmlParser::textsNamed(ZString* name) const
{
    const auto found = strings.find(name ? name->getUtf8String() : std::string());
    // An unknown name gives an empty set of translations, so a missing text does not stop its
    // category or product from being listed.
    return found == strings.end() ? StoreTexts{} : found->second;
}

std::shared_ptr<StoreF2pCategory> StoreF2pXmlParser::readCategory(XMLNode* node, int32_t type)
{
    auto category = std::make_shared<StoreF2pCategory>();
    category->icon = number(node, "icon", 0);
    category->type = type;
    category->names = textsNamed(node->getAttribute(key("name"), nullptr));
    // The index is not checked here, so the type must lie between 0 and kCategorySlots - 1. Slots
    // whose category the catalogue lacks stay null.
    categories[static_cast<size_t>(type)] = category;
    return category;
}

std::shared_ptr<StoreF2pSubcategory> StoreF2pXmlParser::readSubcategory(XMLNode* node)
{
    auto subcategory = std::make_shared<StoreF2pSubcategory>();
    subcategory->icon = number(node, "icon", 0);
    subcategory->subtype = number(node, "subtype", -1);
    subcategory->names = textsNamed(node->getAttribute(key("name"), nullptr));
    return subcategory;
}

void StoreF2pXmlParser::readCategories(XMLNode* root)
{
    // only the first category of each type counts
    auto categoryOfType = [root](int32_t type) -> XMLNode* {
        for (XMLNode* child : children(root)) {
            if (nameOf(child) == "category" && number(child, "type", -1) == type)
                return child;
        }
        return nullptr;
    };
    if (XMLNode* coins = categoryOfType(kCoinsCategory)) {
        readCategory(coins, kCoinsCategory);
        for (XMLNode* node : entries(coins)) {
            auto product = std::make_shared<StoreF2pCoinsProduct>(StoreF2pCoinsProduct::Fields{
                number(node, "icon", 0), number(node, "count", -1), text(node, "action"), flag(node, "best_value")});
            coinsProducts.push_back(product);
        }
    }
    // Hints are read before power-ups because both fill powerupProducts; swapping the two blocks
    // would change the order that getPowerupProducts() promises.
    if (XMLNode* hints = categoryOfType(kHintsCategory)) {
        readCategory(hints, kHintsCategory);
        for (XMLNode* node : entries(hints))
            powerupProducts.push_back(powerupOf(node));
    }
    if (XMLNode* powerups = categoryOfType(kPowerupsCategory)) {
        readCategory(powerups, kPowerupsCategory);
        // Uses children(), not entries(): a subcategory has no amounts of its own to test. It is
        // listed even if all its products are left out.
        for (XMLNode* sub : children(powerups)) {
            powerupSubcategories.push_back(readSubcategory(sub));
            for (XMLNode* node : entries(sub))
                powerupProducts.push_back(powerupOf(node));
        }
    }
    if (XMLNode* customization = categoryOfType(kCustomizationCategory)) {
        readCategory(customization, kCustomizationCategory);
        for (XMLNode* sub : children(customization)) {
            customizationSubcategories.push_back(readSubcategory(sub));
            for (XMLNode* node : entries(sub)) {
                StoreF2pCustomizationProduct::Fields fields;
                fields.icon = number(node, "icon", 0);
                fields.categoryIcon = number(node, "categoryIcon", 0);
                fields.count = number(node, "count", -1);
                fields.cost = number(node, "cost", -1);
                // The description comes in two forms: "description" names an entry among the
                // catalogue's texts, while "descText" holds its text directly.
                fields.description = textsNamed(node->getAttribute(key("description"), nullptr));
                fields.descriptionText = text(node, "descText");
                fields.descriptionIcon1 = number(node, "descIcon1", 0);
                fields.descriptionIcon2 = number(node, "descIcon2", 0);
                fields.action = text(node, "action");
                auto product = std::make_shared<StoreF2pCustomizationProduct>(std::move(fields));
                customizationProducts.push_back(product);
            }
        }
    }
}

void StoreF2pXmlParser::readSpecialOffers(XMLNode* offersSection)
{
    std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>> offers;
    for (XMLNode* node : children(offersSection)) {
        // Only the "debug" mark is read from the node. Each node let through adds one
        // default-built product, and marked ones count only when debugging is enabled.
        if (!flag(node, "debug") || isDebugEnabled())
            offers.push_back(std::make_shared<StoreF2pSponsorshipProduct>());
    }
    // Replaces the list, where the other readers append.
    specialOffers = std::move(offers);
}
