#include "game/map/ChestNode.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

void ChestNode::initWithXML(XMLNode* element)
{
    GraphNode::initWithXML(element);
    number = numberFromId();
    ZString* size = element->getAttribute(ZString::createWithUtf8("size"), nullptr);
    const std::string text = size ? size->getUtf8String() : std::string();
    if (text == "medium")
        chestSize = Medium;
    else if (text == "big")
        chestSize = Big;
}

int32_t ChestNode::getState() const
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(ZString::createWithStdString(stateKey()), Locked) : Locked;
}

void ChestNode::setState(int32_t state)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setIntForKey(state, ZString::createWithStdString(stateKey()), false);
}

void ChestNode::unlock(UnlockMethod)
{
    if (getState() != Locked)
        return;
    setState(Appearing);
    ProcessingQueue::instance()->add(this);
}

void ChestNode::resetState()
{
    if (Preferences* preferences = Preferences::instance)
        preferences->removeKey(ZString::createWithStdString(stateKey()), false);
}

void ChestNode::process(ProcessingQueue* queue)
{
    if (getState() == Appearing)
        setState(Available);
    queue->finish(this);
}
