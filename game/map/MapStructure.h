#pragma once

#include <cstdint>
#include <utility>
#include <vector>

/// One level node of the map: the level it plays and the number shown for it.
struct LevelNode {
    int32_t pack = -1;
    int32_t level = -1;
    int32_t levelNumber = 0;
    /// Whether the first successor leads, through open gates only, to an unlocked level.
    bool nextLevelOpen = false;
};

/// The graph of map nodes and their states. Until the map model lands it has no
/// map description: no nodes unless a test scripts them, in path order. Main
/// thread only.
class MapStructure {
public:
    /// Created on first use.
    static MapStructure* instance();

    /// Replaces the nodes with a scripted path; each node's successor is the next one.
    void setLevelNodes(std::vector<LevelNode> nodes);

    /// The level's node, or null.
    const LevelNode* getLevelNode(int32_t pack, int32_t level) const;
    /// Writes the following level node's pack and level and answers true; -1 and
    /// false when the level has no node or no successor.
    bool getNextLevel(int32_t pack, int32_t level, int32_t& outPack, int32_t& outLevel) const;
    /// Whether the level's node is the last level node.
    bool isLastLevel(int32_t pack, int32_t level) const;
    bool isNextLevelOpen(int32_t pack, int32_t level) const;
    /// Marks the level passed and flushes the preferences.
    void onLevelCompleted(int32_t pack, int32_t level);
    /// Clears the node states.
    void resetNodeStates();

    /// The levels marked passed, in order; emptied by `resetNodeStates`.
    const std::vector<std::pair<int32_t, int32_t>>& getPassedLevels() const { return passedLevels; }

private:
    int findNode(int32_t pack, int32_t level) const;

    std::vector<LevelNode> nodes;
    std::vector<std::pair<int32_t, int32_t>> passedLevels;
};
