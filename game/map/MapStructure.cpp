#include "game/map/MapStructure.h"

#include "nxkit/core/Preferences.h"

MapStructure* MapStructure::instance()
{
    static MapStructure structure;
    return &structure;
}

void MapStructure::setLevelNodes(std::vector<LevelNode> newNodes)
{
    nodes = std::move(newNodes);
    passedLevels.clear();
}

int MapStructure::findNode(int32_t pack, int32_t level) const
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].pack == pack && nodes[i].level == level)
            return static_cast<int>(i);
    }
    return -1;
}

const LevelNode* MapStructure::getLevelNode(int32_t pack, int32_t level) const
{
    const int index = findNode(pack, level);
    return index < 0 ? nullptr : &nodes[index];
}

bool MapStructure::getNextLevel(int32_t pack, int32_t level, int32_t& outPack, int32_t& outLevel) const
{
    const int index = findNode(pack, level);
    if (index < 0 || index + 1 >= static_cast<int>(nodes.size())) {
        outPack = -1;
        outLevel = -1;
        return false;
    }
    outPack = nodes[index + 1].pack;
    outLevel = nodes[index + 1].level;
    return true;
}

bool MapStructure::isLastLevel(int32_t pack, int32_t level) const
{
    const int index = findNode(pack, level);
    return index >= 0 && index + 1 == static_cast<int>(nodes.size());
}

bool MapStructure::isNextLevelOpen(int32_t pack, int32_t level) const
{
    const LevelNode* node = getLevelNode(pack, level);
    return node && node->nextLevelOpen;
}

void MapStructure::onLevelCompleted(int32_t pack, int32_t level)
{
    passedLevels.emplace_back(pack, level);
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

void MapStructure::resetNodeStates()
{
    passedLevels.clear();
}
