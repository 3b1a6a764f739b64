/*
 * Builds a banner from its XML element and answers questions about it. Reading does not fail:
 * absent attributes become empty strings or 0 and unrecognized names become Unknown, so isValid()
 * must be asked afterwards to tell a usable banner from a broken one.
 */
#include "nxkit/bms/BannerData.h"

#include "nxkit/core/StringHelpers.h"

#include <pugixml.hpp>

namespace NX3::Bms {

namespace {

    BannerData::Type typeFromName(const std::string& name)
    {
        if (name == "play_canvas") {
            return BannerData::Type::PlayCanvas;
        }
        if (name == "interstitial") {
            return BannerData::Type::Interstitial;
        }
        return BannerData::Type::Unknown;
    }

    BannerData::Kind kindFromName(const std::string& name)
    {
        if (name == "cross_promo") {
            return BannerData::Kind::CrossPromo;
        }
        if (name == "sponsorship") {
            return BannerData::Kind::Sponsorship;
        }
        return BannerData::Kind::Unknown;
    }

    // For example " home, ,shop" gives "home" and "shop".
    std::vector<std::string> splitLocations(const std::string& attribute)
    {
        std::vector<std::string> locations;
        for (const std::string& piece : StringHelpers::split(attribute, ",")) {
            std::string name = StringHelpers::trim(piece, " \t\n\v\f\r");
            if (!name.empty()) {
                locations.push_back(std::move(name));
            }
        }
        return locations;
    }

} // namespace

BannerData BannerData::fromXml(const pugi::xml_node& banner)
{
    BannerData data;
    data.id = banner.attribute("id").as_string();
    data.imageId = banner.attribute("image_id").as_string();
    data.packId = banner.attribute("pack_id").as_string();
    data.locations = splitLocations(banner.attribute("locations").as_string());
    data.type = typeFromName(banner.attribute("type").as_string());
    data.kind = kindFromName(banner.attribute("kind").as_string());
    // pugixml's integer reading saturates at the 32-bit limits and stops at the first non-digit
    data.weight = banner.attribute("weight").as_int(0);
    data.url = Url(banner.child("url").text().as_string());
    for (const pugi::xml_node& text : banner.child("text").children()) {
        // Skips comments and loose text between the elements. The element name is the key, and a
        // repeated key keeps the last text.
        if (text.type() == pugi::node_element) {
            data.texts[text.name()] = text.text().as_string();
        }
    }
    return data;
}

// The kind is not looked at, so a banner of unknown kind can still be valid.
bool BannerData::isValid() const
{
    return !id.empty() && type != Type::Unknown && weight >= 0;
}

std::string BannerData::text(const std::string& key) const
{
    if (texts.empty()) {
        return {};
    }
    const auto found = texts.find(key);
    // The fallback is whichever entry the unordered map yields first, so with several texts it
    // must not be relied on to be a certain one.
    return found != texts.end() ? found->second : texts.begin()->second;
}

bool BannerData::isTextHidden(const std::string& key) const
{
    // Goes through the same fallback, so "#hidden" as the only text hides each key asked for.
    return text(key) == "#hidden";
}

} // namespace NX3::Bms
