/*
 * Moves a map chest from locked to opened, with the state read back from preferences on each
 * query. Unlocking a locked chest marks it as appearing and queues it. The queue calls process,
 * which plays the view's opening or finishes the step at once, and finishAppearing makes the chest
 * available and releases the queue. A touch then rolls, grants and reports the reward through the
 * installed hooks.
 */
#include "game/map/ChestNode.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

void ChestNode::initWithXML(XMLNode* element)
{
    static ZString* const kSize = ZString::newWithUtf8("size");
    GraphNode::initWithXML(element);
    number = numberFromId();
    const std::string text = element->getUtf8Attribute(kSize, "");
    // Any other text, or a missing attribute, leaves the size as it was, which is Small on a new
    // node.
    if (text == "medium")
        chestSize = Medium;
    else if (text == "big")
        chestSize = Big;
    // an appearing cut short by the end of the last run is not played again
    if (getState() == Appearing)
        setState(Available, false);
}

int32_t ChestNode::getState() const
{
    return readState(stateKey(), Locked);
}

void ChestNode::setState(int32_t state, bool save)
{
    writeState(stateKey(), state, save);
}

void ChestNode::unlock(UnlockMethod method)
{
    if (getState() == Locked) {
        setState(Appearing, false);
        ProcessingQueue::instance()->add(this);
    }
    GraphNode::unlock(method);
}

void ChestNode::resetState()
{
    removeState(stateKey());
}

void ChestNode::process(ProcessingQueue* queue)
{
    // With a view the queue is not finished here, so it waits until finishAppearing is called.
    if (getState() == Appearing && getView())
        getView()->playOpening();
    else if (getState() == Appearing)
        finishAppearing();
    else
        queue->finish(this);
}

void ChestNode::finishAppearing()
{
    setState(Available, true);
    if (delegate)
        delegate->onChestAppeared(this);
    ProcessingQueue::instance()->finish(this);
}

void ChestNode::onTouched()
{
    if (delegate && delegate->canInteract(this) && getState() == Available)
        openChest();
}

void ChestNode::openChest()
{
    // Without an installed roll the default reward has type 0 and count 0, so it takes the warning
    // branch below.
    const ChestReward reward = rollReward ? rollReward(chestSize) : ChestReward{};
    bool granted = false;
    // a store item is granted by name; every other roll by its count, which must add
    if (reward.type != 6 && reward.count < 1)
        NX3::log(NX3::LogLevel::Warning, "MapStructure", "chest '%1' rolled %2 of type %3: nothing is granted", number,
            reward.count, reward.type);
    else
        granted = grantReward && grantReward(reward);
    // Stored even when nothing was granted, so a second touch fails the Available test and cannot
    // roll again.
    setState(Opened, true);
    if (granted && synchroniseCloud)
        synchroniseCloud();
    if (showGiftPopup)
        showGiftPopup(this, reward);
    if (delegate)
        delegate->onChestOpened(this, reward);
}

void ChestNode::popupDismissed(Popup*)
{
    if (delegate)
        delegate->onChestClosed(this);
}
