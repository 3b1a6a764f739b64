#include "game/online/ConfigApplySteps.h"

#include "game/online/ConfigNameIndex.h"
#include "game/online/ConfigXml.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/XMLNode.h"

ConfigApplySteps::~ConfigApplySteps()
{
    cancel();
}

void ConfigApplySteps::start(XMLNode* document, std::shared_ptr<const ConfigNameIndex> documentIndex,
                             const std::set<ServerConfigManagerDelegate*>& registered)
{
    document->retain();
    cancel();
    root = document;
    index = std::move(documentIndex);
    sections.assign(registered.begin(), registered.end());
    next = 0;
}

bool ConfigApplySteps::step(const std::set<ServerConfigManagerDelegate*>& registered)
{
    // a section that left between two frames is never called again, even midway through its slices
    while (next < sections.size() && registered.count(sections[next]) == 0) {
        ++next;
        begun = false;
    }
    if (next < sections.size()) {
        ServerConfigManagerDelegate* section = sections[next];
        const bool begin = !begun;
        begun = true;
        // held: the section may apply another document, which drops this one
        XMLNode* document = root;
        document->retain();
        // kept: a section that applies another document drops this one's
        const std::shared_ptr<const ConfigNameIndex> documentIndex = index;
        bool finished = false;
        {
            const ConfigXml::IndexScope scope(documentIndex.get());
            finished = section->parseSlice(document, begin, kEntriesPerStep);
        }
        // a section that applied another document ended this one, and with it the list
        if (finished && root == document) {
            ++next;
            begun = false;
        }
        document->release();
    }
    const bool done = next >= sections.size();
    if (done)
        cancel();
    return done;
}

void ConfigApplySteps::cancel()
{
    // the index refers into the tree: let go first
    index.reset();
    if (root)
        root->release();
    root = nullptr;
    sections.clear();
    next = 0;
    begun = false;
}
