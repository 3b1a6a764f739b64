/*
 * Reads store badges from the server configuration and finds the one for a product id. The first
 * call of instance parses the configuration current at that time; parse rebuilds the list family
 * by family, and findItemForProduct translates an id into a kind and a num and searches for that
 * pair. The configuration supplies the pair through its element and "num" attribute, the suffix
 * tables through the product id, so both sides must number products alike, from 0.
 */
#include "game/online/RemoteStoreConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace {

struct Suffix {
    const char* text = nullptr;
    int32_t kind = 0;
    int32_t num = 0;
};

// the four-product families skip the size 4: their num 3 is the product ending in 5
const Suffix kSuffixes[] = {
    {"bm1", RemoteStoreConfig::Balloon, 0},         {"bm2", RemoteStoreConfig::Balloon, 1},
    {"bm3", RemoteStoreConfig::Balloon, 2},         {"bm5", RemoteStoreConfig::Balloon, 3},
    {"cr1", RemoteStoreConfig::CandyRain, 0},       {"cr2", RemoteStoreConfig::CandyRain, 1},
    {"cr3", RemoteStoreConfig::CandyRain, 2},       {"cr5", RemoteStoreConfig::CandyRain, 3},
    {"hints1", RemoteStoreConfig::Hint, 0},         {"hints2", RemoteStoreConfig::Hint, 1},
    {"hints3", RemoteStoreConfig::Hint, 2},         {"hints5", RemoteStoreConfig::Hint, 3},
    {"pubundle1", RemoteStoreConfig::Bundle, 0},    {"pubundle2", RemoteStoreConfig::Bundle, 1},
    {"pubundle3", RemoteStoreConfig::Bundle, 2},    {"pubundle5", RemoteStoreConfig::Bundle, 3},
};

/// The five-product families: "hat1" to "hat5" and so on.
const struct {
    const char* stem = nullptr;
    int32_t kind = 0;
} kFiveFamilies[] = {{"hat", RemoteStoreConfig::Hat},
                     {"candyskin", RemoteStoreConfig::CandySkin},
                     {"fingertrace", RemoteStoreConfig::FingerTrace},
                     {"itemset", RemoteStoreConfig::Pack}};

// Tries the exact endings first, then a family stem followed by one digit. The outputs are written
// only when it returns true.
bool suffixOf(const std::string& suffix, int32_t& kind, int32_t& num)
{
    for (const Suffix& known : kSuffixes) {
        if (suffix == known.text) {
            kind = known.kind;
            num = known.num;
            return true;
        }
    }
    for (const auto& family : kFiveFamilies) {
        const std::string stem = family.stem;
        // The length test allows exactly one character after the stem, so "hat12" fails and back()
        // always has a character to read. "hat3" gives Hat with num 2.
        if (suffix.size() == stem.size() + 1 && suffix.compare(0, stem.size(), stem) == 0 &&
            suffix.back() >= '1' && suffix.back() <= '5') {
            kind = family.kind;
            num = suffix.back() - '1';
            return true;
        }
    }
    return false;
}

} // namespace

RemoteStoreConfig* RemoteStoreConfig::instance()
{
    // The initializer runs once, on the first call, so no caller sees the object before it has
    // been parsed.
    static RemoteStoreConfig* config = [] {
        auto* created = new RemoteStoreConfig();
        created->init();
        created->parse(ServerConfigManager::instance()->getConfig());
        return created;
    }();
    return config;
}

void RemoteStoreConfig::readFamily(XMLNode* parent, const char* element, int32_t kind)
{
    XMLNode* family = ConfigXml::child(parent, element);
    if (!family)
        return;
    for (int32_t i = 0; i < family->children->count(); ++i) {
        XMLNode* item = family->children->objectAtIndex(i);
        if (item->name->getUtf8String() != "item")
            continue;
        // An item lacking one of the three is dropped whole, so no default stands in for a missing
        // attribute.
        if (!ConfigXml::hasAttribute(item, "num") || !ConfigXml::hasAttribute(item, "style") ||
            !ConfigXml::hasAttribute(item, "text"))
            continue;
        badges.push_back({kind, ConfigXml::intAttribute(item, "num", 0, 0, ConfigXml::kMaxCount),
                          ConfigXml::intAttribute(item, "style", 0, 0, ConfigXml::kMaxCount),
                          ConfigXml::stringAttribute(item, "text")});
    }
}

void RemoteStoreConfig::parse(XMLNode* root)
{
    // Cleared before the section is looked up, so a configuration without it removes the old
    // badges.
    badges.clear();
    XMLNode* section = ConfigXml::find(root, "store_config");
    if (!section)
        return;
    if (XMLNode* blue = ConfigXml::child(section, "blue")) {
        readFamily(blue, "bundle", Bundle);
        readFamily(blue, "candyrain", CandyRain);
        readFamily(blue, "balloon", Balloon);
        readFamily(blue, "hint", Hint);
    }
    if (XMLNode* green = ConfigXml::child(section, "green")) {
        readFamily(green, "pack", Pack);
        readFamily(green, "hat", Hat);
        readFamily(green, "candyskin", CandySkin);
        readFamily(green, "fingertrace", FingerTrace);
    }
}

// The result points into the badge list and is valid only until the next parse. When several
// badges name the same product, the earliest one read wins.
const RemoteStoreConfig::Badge* RemoteStoreConfig::findItemForProduct(const std::string& productId) const
{
    // The point is part of the prefix, so a longer bundle id that merely begins with this one does
    // not match.
    const std::string prefix = std::string(buildTable[BT_BUNDLE_ID]) + ".";
    if (productId.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    int32_t kind = 0;
    int32_t num = 0;
    // After the prefix, "cr5" gives CandyRain with num 3, which matches the "candyrain" item whose
    // "num" is 3.
    if (!suffixOf(productId.substr(prefix.size()), kind, num))
        return nullptr;
    for (const Badge& badge : badges) {
        if (badge.kind == kind && badge.num == num)
            return &badge;
    }
    return nullptr;
}
