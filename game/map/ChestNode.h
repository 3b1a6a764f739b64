#pragma once

#include "game/map/GraphNode.h"

/// A chest revealed when the path in front of it unlocks. State (0 locked, 1 appearing,
/// 2 available, 3 opened) is a preference keyed by the chest number. The reward roll
/// and its popup come with the map screen.
class ChestNode : public GraphNode {
public:
    enum State : int32_t { Locked = 0, Appearing = 1, Available = 2, Opened = 3 };
    enum Size : int32_t { Small = 0, Medium = 1, Big = 2 };

    ChestNode() : GraphNode(Chest) { }

    void initWithXML(XMLNode* element) override;
    /// A locked chest starts appearing and waits in the queue.
    void unlock(UnlockMethod method) override;
    void resetState() override;
    /// An appearing chest becomes available; the queue goes on.
    void process(ProcessingQueue* queue) override;

    int32_t getState() const;
    void setState(int32_t state);
    int32_t getChestSize() const { return chestSize; }
    const std::string& getNumber() const { return number; }

private:
    std::string stateKey() const { return "MAP_CHEST_STATE_" + number; }

    std::string number;
    int32_t chestSize = Small;
};
