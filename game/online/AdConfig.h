#pragma once

#include <map>
#include <string>

/// The "ad_config" server-configuration section: what a recovery ad gives. Until
/// the configuration client lands nothing fills it from a server, so it stays
/// not received unless a test fills it. Main thread only.
class AdConfig {
public:
    /// One recovery entry ("video_ad", "video_ad_from_map", "cartoon_from_map",
    /// "banner_ad", "banner_ad_from_map"); a missing attribute reads 0.
    struct Recovery {
        int energy = 0;
        int money = 0;
    };

    /// Created on first use.
    static AdConfig* instance();

    bool isReceived() const { return received; }
    /// Zero values for an entry the section does not carry.
    Recovery getRecovery(const std::string& name) const;

    /// Marks the section received with these entries.
    void receive(std::map<std::string, Recovery> entries);
    /// Back to not received, without entries.
    void clear();

private:
    bool received = false;
    std::map<std::string, Recovery> recoveries;
};
