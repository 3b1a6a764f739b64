/*
 * Turns the server's seasonal switches into bool preferences and answers queries from those, so
 * the last parsed state is what callers see. The object receives configurations only while it
 * lives, as it registers in the constructor and leaves in the destructor.
 */
#include "game/features/customization/Configuration.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"

#include <iterator>

namespace mok2::customization {

namespace {

struct ContentSwitch {
    const char* node = nullptr;
    const char* preference = nullptr;
};

// The index is the ContentKind value, so entries must keep the enum's order.
const ContentSwitch kContentSwitches[] = {{"christmas_hat", "PREFS_CHRISTMAS_HAT"},
                                          {"easter_content", "PREFS_EASTER_CONTENT"},
                                          {"back_to_school_content", "PREFS_BACK_TO_SCHOOL_CONTENT"}};

} // namespace

Configuration::Configuration()
{
    ServerConfigManager::instance()->addDelegate(this);
}

Configuration::~Configuration()
{
    ServerConfigManager::instance()->removeDelegate(this);
}

void Configuration::parse(XMLNode* root)
{
    for (const ContentSwitch& content : kContentSwitches) {
        const XMLNode* node = ConfigXml::find(root, content.node);
        // Only the exact text "true" switches a kind on; another value overwrites an earlier true
        // with false.
        const bool active = ConfigXml::stringAttribute(node, "active") == "true";
        writePrefsBool(ZString::createWithUtf8(content.preference), active);
    }
}

bool Configuration::isContentActive(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kContentSwitches)))
        return false;
    return readPrefsBool(ZString::createWithUtf8(kContentSwitches[kind].preference));
}

} // namespace mok2::customization
