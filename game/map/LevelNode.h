#pragma once

#include "game/map/GraphNode.h"

class LevelNode;

/// The map screen, told about a level node.
class LevelNodeDelegate {
public:
    virtual void onLevelNodePressed(LevelNode* node) = 0;
    virtual void onLevelNodeOpened(LevelNode* node) = 0;
    virtual ~LevelNodeDelegate() = default;
};

/// One level's place on the map. Its map state (0 locked, 1 opening, 2 open) is a
/// preference apart from the level's unlocked bit of the level progress.
class LevelNode : public GraphNode {
public:
    /// Installed by the map screen: makes the node's element.
    static inline std::function<BaseElement*(LevelNode*)> elementMaker;

    enum State : int32_t { Locked = 0, Opening = 1, Open = 2 };

    LevelNode() : GraphNode(Level) { }

    /// "MAP_LEVEL_STATE_%1-%2" with the 0-based pack and level.
    static std::string stateKey(int32_t pack, int32_t level);

    void initWithXML(XMLNode* element) override;
    /// Nothing for a level already unlocked whose node is opening or open; else state 1, the unlocked bit set and
    /// the node queued (the queue is not started).
    void unlock(UnlockMethod method) override;
    bool isNextLevelUnlocked() override;
    LevelNode* getNextLevelNode() override { return this; }
    void resetState() override;
    /// Plays the opening of a level in state 1; finishes at once otherwise.
    void process(ProcessingQueue* queue) override;
    /// State 2, the delegate told, the queue goes on.
    void finishOpening();

    int32_t getState() const;
    int32_t getPack() const { return pack; }
    int32_t getLevel() const { return level; }
    int32_t getOrdinal() const { return ordinal; }
    void setOrdinal(int32_t value) { ordinal = value; }
    int32_t getSkin() const { return skin; }
    bool isInverted() const { return inverted; }
    void setDelegate(LevelNodeDelegate* newDelegate) { delegate = newDelegate; }
    LevelNodeDelegate* getDelegate() const { return delegate; }

protected:
    BaseElement* makeElement() override { return makeWith(elementMaker, this); }

private:
    void setState(int32_t state);

    int32_t pack = -1;
    int32_t level = -1;
    int32_t ordinal = 0;
    LevelNodeDelegate* delegate = nullptr;
    int32_t skin = 0;
    bool inverted = false;
};
