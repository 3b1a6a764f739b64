#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class ConfigNameIndex;
class ServerConfigManagerDelegate;
class XMLNode;

/// A configuration document handed to the sections one at a time, and a long
/// list a slice at a time, so that a large reply is spread over frames. A newer
/// document replaces the pending one and starts again from the first section.
class ConfigApplySteps {
public:
    ConfigApplySteps() = default;
    ~ConfigApplySteps();
    ConfigApplySteps(const ConfigApplySteps&) = delete;
    ConfigApplySteps& operator=(const ConfigApplySteps&) = delete;

    /// Starts handing `root` (retained) to `sections` in their order, with the root's index in force while
    /// they read it; drops what was pending.
    void start(XMLNode* root, std::shared_ptr<const ConfigNameIndex> index,
               const std::set<ServerConfigManagerDelegate*>& sections);
    /// Hands the document (or the next slice of it) to the next section that is
    /// still in `registered`; true when no section is left.
    bool step(const std::set<ServerConfigManagerDelegate*>& registered);

    /// List entries a section takes in one step: a few hundred microseconds of work.
    static constexpr int32_t kEntriesPerStep = 1024;
    /// Drops the pending document and sections.
    void cancel();
    bool pending() const { return root != nullptr; }

private:
    XMLNode* root = nullptr;
    std::shared_ptr<const ConfigNameIndex> index;
    std::vector<ServerConfigManagerDelegate*> sections;
    size_t next = 0;
    /// The section at `next` has had its first slice.
    bool begun = false;
};
