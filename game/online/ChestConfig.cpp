/*
 * Keeps three tables of chest items, filled from the "chest_config" section of the server
 * configuration or from a built-in document in the same format. init reads the current
 * configuration at once, so the tables are filled from the first instance call, and parse can
 * refill them later. getTable hands out a table by size.
 */
#include "game/online/ChestConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/DefaultDocument.h"
#include "game/online/ServerConfigManager.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

// The text has the same section and element names as a server document, so both go through the
// same lookup and readTable.
const char* ChestConfig::defaultDocument()
{
    return R"(<response><parameters type="default"><chest_config>
<small>
  <balloons min="3" max="3" probab="35"/><bomb min="3" max="3" probab="35"/>
  <teleport min="1" max="1" probab="20"/><hint min="1" max="1" probab="10"/>
</small>
<medium>
  <balloons min="5" max="5" probab="30"/><bomb min="5" max="5" probab="30"/>
  <teleport min="3" max="3" probab="15"/><hint min="1" max="1" probab="10"/>
  <inapp name="hat2" probab="5"/><inapp name="candyskin2" probab="5"/><inapp name="fingertrace2" probab="5"/>
</medium>
<large>
  <balloons min="7" max="7" probab="30"/><bomb min="7" max="7" probab="30"/>
  <hint min="2" max="2" probab="9"/><teleport min="4" max="4" probab="25"/>
  <inapp name="hat3" probab="2"/><inapp name="candyskin3" probab="2"/><inapp name="fingertrace3" probab="2"/>
  <inapp name="hat5" probab="2"/><inapp name="candyskin5" probab="2"/><inapp name="fingertrace5" probab="2"/>
</large>
</chest_config></parameters></response>)";
}

namespace {

// A size that is missing from the section leaves its table untouched, while one that is present
// replaces the table entirely, even with nothing. Items whose element name is not a known type are
// skipped.
void readTable(XMLNode* section, const char* name, std::vector<ChestItemEntry>& table)
{
    XMLNode* element = ConfigXml::child(section, name);
    if (!element)
        return;
    table.clear();
    for (int32_t i = 0; i < element->children->count(); ++i) {
        XMLNode* item = element->children->objectAtIndex(i);
        const int32_t type = parseChestItemType(item->name->getUtf8String());
        if (type != Rewards::NoProduct)
            table.push_back(parseChestItem(item, type));
    }
}

} // namespace

ChestConfig* ChestConfig::instance()
{
    static ChestConfig* config = [] {
        auto* created = new ChestConfig();
        created->init();
        return created;
    }();
    return config;
}

ChestConfig* ChestConfig::init()
{
    // The base initialisation comes first, then the configuration already held by the manager is
    // read, so there is no wait for the next one.
    ZObject::init();
    parse(ServerConfigManager::instance()->getConfig());
    return this;
}

void ChestConfig::parse(XMLNode* root)
{
    XMLNode* section = ConfigXml::find(root, "chest_config");
    if (!section) {
        // The built-in document is parsed on first need only and kept for later calls. It also
        // replaces tables from an earlier configuration when a newer one has no such section.
        static XMLNode* fallback = keepDefaultDocument(defaultDocument());
        section = ConfigXml::find(fallback, "chest_config");
    }
    readTable(section, "small", small);
    readTable(section, "medium", medium);
    readTable(section, "large", large);
}

// Small and unknown sizes share the last branch, so a size of 7 gives the small table. The
// reference points at the member itself, whose entries are cleared and refilled by parse, so
// references to entries should not be held across one.
const std::vector<ChestItemEntry>& ChestConfig::getTable(int32_t size) const
{
    if (size == Medium)
        return medium;
    return size == Large ? large : small;
}
