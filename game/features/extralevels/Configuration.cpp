#include "game/features/extralevels/Configuration.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

namespace mok2::extralevels {

namespace {

/// The integer attribute, or the default for a negative value (logged).
int32_t readCount(const XMLNode* node, const char* name, int32_t defaultValue)
{
    const int32_t value = node->getIntAttribute(ZString::createWithUtf8(name), defaultValue);
    if (value >= 0)
        return value;
    NX3::log(NX3::LogLevel::Warning, "ExtraLevelsEvent", "%1 param has illegal value %2. Default value %3 will be used",
             name, value, defaultValue);
    return defaultValue;
}

} // namespace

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
    auto parsed = std::make_unique<Values>();
    const XMLNode* node = root ? root->findChild(ZString::createWithStdString(nodeName), true) : nullptr;
    if (node) {
        parsed->enabled = node->getBoolAttribute(ZString::createWithUtf8("enabled"), parsed->enabled);
        parsed->tutorial = node->getBoolAttribute(ZString::createWithUtf8("tutorial"), parsed->tutorial);
        parsed->minCompletedLevels = readCount(node, "min_completed_levels", parsed->minCompletedLevels);
        parsed->coins = readCount(node, "coins", parsed->coins);
        parsed->hints = readCount(node, "hints", parsed->hints);
        parsed->bombs = readCount(node, "bombs", parsed->bombs);
    }
    values = std::move(parsed);
}

} // namespace mok2::extralevels
