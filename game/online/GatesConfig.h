#pragma once

#include "game/online/ServerConfigManagerDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>

/// The "gates_config" section: medals a gate of the map asks for. It reads the
/// current configuration when created.
class GatesConfig : public ServerConfigManagerDelegate {
public:
    static GatesConfig* instance();
    void parse(XMLNode* root) override;
    bool parseSlice(XMLNode* root, bool begin, int32_t entries) override;

    /// The configured medals of the gate, else the map's own fallback.
    int32_t getMedals(const std::string& gateId, int32_t fallback) const;
    bool openGatesByWatchingAds() const { return openByAds; }

private:
    /// The medals by gate id, with their nodes and ids in one arena: a list of tens of thousands of gates is let
    /// go in a few frees, where a node a free would leave the allocator a frame's work of fragments to merge.
    /// Replaced values are let go on a worker, so that no frame walks their nodes.
    struct Medals {
        std::pmr::monotonic_buffer_resource memory;
        std::pmr::map<std::pmr::string, int32_t, std::less<>> byId {&memory};
    };
    /// What the slices of a reply have read so far; it replaces the values with the last slice.
    struct Pending {
        XMLNode* gates = nullptr;
        int32_t next = 0;
        std::unique_ptr<Medals> medals = std::make_unique<Medals>();
        bool openByAds = false;
    };

    void beginSlices(XMLNode* root);
    void readGates(int32_t end);

    std::unique_ptr<Medals> medals = std::make_unique<Medals>();
    bool openByAds = false;
    Pending pending;
};
