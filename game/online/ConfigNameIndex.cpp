#include "game/online/ConfigNameIndex.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <vector>

ConfigNameIndex::ConfigNameIndex(const XMLNode* root)
    : indexedRoot(root)
{
    if (root)
        add(root);
}

// with a stack of its own, so that a deep document does not run out of the thread's
void ConfigNameIndex::add(const XMLNode* root)
{
    std::vector<const XMLNode*> pending{root};
    while (!pending.empty()) {
        const XMLNode* node = pending.back();
        pending.pop_back();
        ZArray<XMLNode>* children = node->getChildren();
        // the last child first, so that the first comes off the stack first: the order of a depth-first walk
        for (int32_t i = children->count(); i-- > 0;)
            pending.push_back(children->objectAtIndex(i));
        if (node != root && node->name)
            first.emplace(node->name->getText(), const_cast<XMLNode*>(node));
    }
}

XMLNode* ConfigNameIndex::find(std::u32string_view name) const
{
    const auto found = first.find(name);
    return found == first.end() ? nullptr : found->second;
}
