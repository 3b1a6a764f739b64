#include "nxkit/bms/DefaultConfiguration.h"

#include "nxkit/bms/BmsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/LoadXmlDocument.h"
#include "nxkit/core/MemoryInputStream.h"

#include <pugixml.hpp>

namespace NX3::Bms {

DefaultConfiguration::DefaultConfiguration(std::shared_ptr<Services> services)
    : HasServices(std::move(services))
{
}

std::vector<std::shared_ptr<BannerData>> DefaultConfiguration::banners()
{
    std::vector<std::shared_ptr<BannerData>> banners;
    banners.reserve(m_banners.size());
    for (const auto& entry : m_banners) {
        banners.push_back(entry.second);
    }
    return banners;
}

std::string DefaultConfiguration::gameParameter(const std::string& name)
{
    const auto found = m_gameParameters.find(name);
    return found != m_gameParameters.end() ? found->second : std::string();
}

void DefaultConfiguration::update(const std::string& text)
{
    // the feeder client's "nothing loaded" (no cached copy yet, a failed request): no reply to read
    if (text.empty()) {
        return;
    }
    pugi::xml_document document;
    if (!loadXmlDocument(std::make_shared<MemoryInputStream>(text.data(), text.size()), document)) {
        return;
    }
    const pugi::xml_node root = document.child("remotedata");
    if (!root) {
        return;
    }
    if (std::string(root.child("response").text().as_string()) == "no data") {
        return;
    }

    // objects still held by the cache or an interstitial stay as they are
    m_banners.clear();
    for (const pugi::xml_node& element : root.children("banner")) {
        auto banner = std::make_shared<BannerData>(BannerData::fromXml(element));
        if (banner->isValid()) {
            m_banners[banner->id] = std::move(banner);
        }
    }

    m_gameParameters.clear();
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        // only the first text node directly under the element counts; "banner" has none
        const pugi::xml_node ownText = element.find_child([](const pugi::xml_node& node) {
            return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
        });
        const std::string value = ownText.value();
        if (!value.empty()) {
            m_gameParameters[element.name()] = value;
        }
    }

    if (const auto bus = services->get<EventBus>()) {
        bus->post(Events::ConfigurationUpdated {*this});
    }
}

} // namespace NX3::Bms
