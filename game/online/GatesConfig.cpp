#include "game/online/GatesConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

GatesConfig* GatesConfig::instance()
{
    static GatesConfig* config = [] {
        auto* created = new GatesConfig();
        created->parse(ServerConfigManager::instance()->getConfig());
        return created;
    }();
    return config;
}

void GatesConfig::parse(XMLNode* root)
{
    medals.clear();
    openByAds = false;
    XMLNode* section = ConfigXml::find(root, "gates_config");
    if (!section)
        return;
    if (XMLNode* gates = ConfigXml::child(section, "gates")) {
        // a long list: each name made once, not once a gate
        const ZString* idKey = ZString::createWithUtf8("id");
        const ZString* medalsKey = ZString::createWithUtf8("medals");
        for (int32_t i = 0; i < gates->children->count(); ++i) {
            XMLNode* gate = gates->children->objectAtIndex(i);
            const ZString* id = gate->getAttribute(idKey, nullptr);
            if (!id)
                continue;
            // the first entry of a repeated id wins
            medals.emplace(id->getUtf8String(), gate->getIntAttribute(medalsKey, 0));
        }
    }
    if (XMLNode* ads = ConfigXml::child(section, "open_gates_by_watching_ads"))
        openByAds = ads->getBoolAttribute(ZString::createWithUtf8("active"), false);
}

int32_t GatesConfig::getMedals(const std::string& gateId, int32_t fallback) const
{
    const auto found = medals.find(gateId);
    return found != medals.end() ? found->second : fallback;
}
