#pragma once

#include "nxkit/core/Url.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_node;
}

namespace NX3::Bms {

/// One banner the feeder offers: a static picture or a playable pack.
struct BannerData {
    enum class Type : int32_t {
        PlayCanvas = 0,
        Interstitial = 1,
        Unknown = 2,
    };
    enum class Kind : int32_t {
        CrossPromo = 0,
        Sponsorship = 1,
        Unknown = 2,
    };

    std::string id;
    std::string imageId;
    std::string packId;
    /// Location names, trimmed, empty pieces dropped, in the feeder's order.
    std::vector<std::string> locations;
    Type type = Type::Unknown;
    Kind kind = Kind::Unknown;
    int32_t weight = 0;
    /// Opened when the banner is pressed.
    Url url;
    std::unordered_map<std::string, std::string> texts;

    /// Reads a "banner" element of the feeder's reply.
    static BannerData fromXml(const pugi::xml_node& banner);

    bool isValid() const;
    /// The text under the key, else any text the banner has, else empty.
    std::string text(const std::string& key) const;
    /// The view leaves such a text out.
    bool isTextHidden(const std::string& key) const;
};

} // namespace NX3::Bms
