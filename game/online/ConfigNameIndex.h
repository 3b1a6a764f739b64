#pragma once

#include <string_view>
#include <unordered_map>

class XMLNode;

/// The first element of each name below a configuration's root, in the order `ConfigXml::find` searches
/// (depth first, the root left out), made once for a document: a section whose element the reply lacks then
/// costs a look-up, not a walk of the whole tree. Read-only once made; it refers into the tree, so it lives no
/// longer than the root, which its owner holds.
class ConfigNameIndex {
public:
    explicit ConfigNameIndex(const XMLNode* root);

    const XMLNode* root() const { return indexedRoot; }
    /// What `find` on the root gives: the first element of that name, null when none.
    XMLNode* find(std::u32string_view name) const;

private:
    void add(const XMLNode* node);

    const XMLNode* indexedRoot = nullptr;
    std::unordered_map<std::u32string_view, XMLNode*> first;
};
