#pragma once

#include "game/map/GraphNode.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/ui/PopupDelegate.h"

#include <functional>

class ChestNode;

/// A roll of the chest configuration: type 1 coins, 2 to 5 boosters, 6 a store item.
struct ChestReward {
    int32_t type = 0;
    int32_t count = 0;
    std::string name;
};

/// The map screen, told about a chest.
class ChestNodeDelegate {
public:
    virtual void onChestAppeared(ChestNode* node) = 0;
    virtual void onChestOpened(ChestNode* node, const ChestReward& reward) = 0;
    /// The gift popup has been hidden.
    virtual void onChestClosed(ChestNode* node) = 0;
    virtual bool canInteract(ChestNode* node) = 0;
    virtual ~ChestNodeDelegate() = default;
};

/// A chest revealed when the path in front of it unlocks. State (0 locked, 1 appearing,
/// 2 available, 3 opened) is a preference keyed by the chest number. The roll, the
/// grant and the gift popup live above this library and are installed at start-up.
class ChestNode : public GraphNode, public PopupDelegate {
public:
    /// Installed by the map screen: makes the node's element.
    static inline std::function<BaseElement*(ChestNode*)> elementMaker;

    enum State : int32_t { Locked = 0, Appearing = 1, Available = 2, Opened = 3 };
    enum Size : int32_t { Small = 0, Medium = 1, Big = 2 };

    ChestNode() : GraphNode(Chest) { }

    void initWithXML(XMLNode* element) override;
    /// A locked chest starts appearing and waits in the queue; the request always goes on
    /// to the nodes behind, so a chest never blocks the path.
    void unlock(UnlockMethod method) override;
    void resetState() override;
    /// An appearing chest becomes available; the queue goes on.
    void process(ProcessingQueue* queue) override;

    int32_t getState() const;
    /// State 2 stored, the delegate told, the queue goes on.
    void finishAppearing();
    /// Opens an available chest when the map screen lets it.
    void onTouched();
    /// Rolls, grants (a count below 1 grants nothing), stores state 3, synchronises the
    /// cloud save after a grant and shows the gift popup whatever the roll.
    void openChest();
    void setDelegate(ChestNodeDelegate* newDelegate) { delegate = newDelegate; }
    /// The gift popup's only button closes it.
    void popupCustomButtonPressed(Popup*, int32_t) override { }
    void popupDismissed(Popup* popup) override;

    /// The roll from the configuration's list of a chest size.
    static inline std::function<ChestReward(int32_t chestSize)> rollReward;
    /// Grants the roll with the map-chest gain reason; whether anything was granted.
    static inline std::function<bool(const ChestReward&)> grantReward;
    /// Shows the gift popup of the roll.
    static inline std::function<void(ChestNode*, const ChestReward&)> showGiftPopup;
    /// Synchronises the cloud save without applying a merge.
    static inline std::function<void()> synchroniseCloud = [] {
        if (CloudAccessor::hasInstance())
            CloudAccessor::synchronize(CloudAccessor::getInstance(), false);
    };
    int32_t getChestSize() const { return chestSize; }
    const std::string& getNumber() const { return number; }

protected:
    BaseElement* makeElement() override { return makeWith(elementMaker, this); }

private:
    std::string stateKey() const { return "MAP_CHEST_STATE_" + number; }
    void setState(int32_t state, bool save);

    std::string number;
    int32_t chestSize = Small;
    ChestNodeDelegate* delegate = nullptr;
};
