#include "nxkit/bms/DefaultConfiguration.h"

#include "nxkit/bms/BmsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/LoadXmlDocument.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/MemoryInputStream.h"

#include <pugixml.hpp>

namespace NX3::Bms {

namespace {

// a reply lists the few banners of a session; these leave room for a hundred times that
constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;
constexpr size_t kMaxBanners = 256;

} // namespace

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
    if (text.size() > kMaxReplyBytes) {
        log(LogLevel::Error, LogTags::Ads, "The banner feeder's reply is %1 bytes, more than %2; not read", text.size(), kMaxReplyBytes);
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
    size_t listed = 0;
    for (const pugi::xml_node& element : root.children("banner")) {
        if (++listed > kMaxBanners) {
            log(LogLevel::Warning, LogTags::Ads, "The banner feeder's reply lists more than %1 banners; the rest are left out", kMaxBanners);
            break;
        }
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
