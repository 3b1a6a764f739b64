#pragma once

#include <map>
#include <string>

namespace mok2::personaloffer {

/// The offers of the server configuration, by offer id; a reply replaces them all.
class Config {
public:
    struct Entry {
        bool active = false;
    };

    virtual ~Config() = default;

    void replace(std::map<std::string, Entry> reply) { entries = std::move(reply); }
    /// The entry of the offer, made with its defaults when missing.
    Entry& entryFor(const std::string& offerId) { return entries[offerId]; }

private:
    std::map<std::string, Entry> entries;
};

} // namespace mok2::personaloffer
