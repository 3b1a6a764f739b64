/*
 * Reads one event's node of the server configuration into a fresh set of values, then swaps the
 * set in whole. The constructor and destructor hand the object's own address to the static hooks,
 * so those must be set before a configuration is made: one built earlier is not added later.
 */
#include "game/features/extralevels/Configuration.h"

#include "game/online/ConfigXml.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace mok2::extralevels {

Configuration::Configuration(std::string nodeName)
    : nodeName(std::move(nodeName))
    , values(std::make_unique<Values>())
{
    if (addSection)
        addSection(this);
}

Configuration::~Configuration()
{
    if (removeSection)
        removeSection(this);
}

void Configuration::parse(XMLNode* root)
{
    // Starts from the struct's defaults, not the current values: an attribute dropped from a later
    // reply returns to its default, and a null root or missing node turns the event off.
    auto parsed = std::make_unique<Values>();
    const XMLNode* node = root ? root->findChild(ZString::createWithStdString(nodeName), true) : nullptr;
    if (node) {
        parsed->enabled = node->getBoolAttribute(ZString::createWithUtf8("enabled"), parsed->enabled);
        parsed->tutorial = node->getBoolAttribute(ZString::createWithUtf8("tutorial"), parsed->tutorial);
        parsed->minCompletedLevels =
            ConfigXml::intAttribute(node, "min_completed_levels", parsed->minCompletedLevels, 0, ConfigXml::kMaxCount);
        parsed->coins = ConfigXml::intAttribute(node, "coins", parsed->coins, 0, ConfigXml::kMaxCoins);
        parsed->hints = ConfigXml::intAttribute(node, "hints", parsed->hints, 0, ConfigXml::kMaxCount);
        parsed->bombs = ConfigXml::intAttribute(node, "bombs", parsed->bombs, 0, ConfigXml::kMaxCount);
    }
    values = std::move(parsed);
}

} // namespace mok2::extralevels
