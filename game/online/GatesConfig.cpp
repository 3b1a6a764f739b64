#include "game/online/GatesConfig.h"

#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManager.h"
#include "game/online/WorkerRelease.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <climits>
#include <string_view>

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
    parseSlice(root, true, INT32_MAX);
}

bool GatesConfig::parseSlice(XMLNode* root, bool begin, int32_t entries)
{
    if (begin)
        beginSlices(root);
    const int32_t count = pending.gates ? pending.gates->children->count() : 0;
    readGates(count - pending.next > entries ? pending.next + entries : count);
    if (pending.next < count)
        return false;
    medals.swap(pending.medals);
    openByAds = pending.openByAds;
    releaseOnWorker(std::move(pending.medals));
    pending = Pending();
    return true;
}

void GatesConfig::beginSlices(XMLNode* root)
{
    pending = Pending();
    XMLNode* section = ConfigXml::find(root, "gates_config");
    if (!section)
        return;
    XMLNode* gates = ConfigXml::child(section, "gates");
    pending.gates = gates && gates->children ? gates : nullptr;
    if (XMLNode* ads = ConfigXml::child(section, "open_gates_by_watching_ads"))
        pending.openByAds = ads->getBoolAttribute(ZString::createWithUtf8("active"), false);
}

void GatesConfig::readGates(int32_t end)
{
    // a long list: each name made once a slice, not once a gate
    const ZString* idKey = ZString::createWithUtf8("id");
    for (; pending.next < end; ++pending.next) {
        XMLNode* gate = pending.gates->children->objectAtIndex(pending.next);
        if (!gate->hasAttribute(idKey))
            continue;
        // read from its bytes, not made a string object: made here, tens of thousands of those would go with
        // the tree on a worker, and this thread's allocator would merge them back during frames
        // the first entry of a repeated id wins
        pending.medals->byId.emplace(gate->getUtf8Attribute(idKey, {}),
                                     ConfigXml::intAttribute(gate, "medals", 0, 0, ConfigXml::kMaxCount));
    }
}

int32_t GatesConfig::getMedals(const std::string& gateId, int32_t fallback) const
{
    const auto found = medals->byId.find(std::string_view(gateId));
    return found != medals->byId.end() ? found->second : fallback;
}
