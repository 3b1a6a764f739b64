#include "game/online/ConfigApplySteps.h"

#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/XMLNode.h"

ConfigApplySteps::~ConfigApplySteps()
{
    cancel();
}

void ConfigApplySteps::start(XMLNode* document, const std::set<ServerConfigManagerDelegate*>& registered)
{
    document->retain();
    cancel();
    root = document;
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
        const bool finished = section->parseSlice(document, begin, kEntriesPerStep);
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
    if (root)
        root->release();
    root = nullptr;
    sections.clear();
    next = 0;
    begun = false;
}
