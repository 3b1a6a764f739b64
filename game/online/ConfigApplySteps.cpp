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
    // a section that left between two frames is never called again
    while (next < sections.size() && registered.count(sections[next]) == 0)
        ++next;
    if (next < sections.size()) {
        ServerConfigManagerDelegate* section = sections[next++];
        // held: the section may apply another document, which drops this one
        XMLNode* document = root;
        document->retain();
        section->parse(document);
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
}
