#pragma once

#include "game/map/ConnectionLine.h"
#include "game/map/SoloObject.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "nxkit/core/SmallBlockCache.h"
#include "game/shell/ProgressMap.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CartoonNode;
class GraphNode;
class LevelNode;

/// The level map: a tree of nodes read from one digest-verified file, the connection
/// lines between them and the questions the game asks of it (which level follows which,
/// the path between two nodes, the nearest gate wait). The caches copy of the file is
/// tried first, then the bundle copy. Main thread only.
class MapStructure : public XMLDomLoaderDelegate, public HashedXMLDomLoader::PasswordGenerator, public ProgressMap {
public:
    static constexpr char kFileName[] = "!_MapSelectController.xml";
    enum LoadStage : int32_t { FromCaches = 0, FromBundle = 1, Done = 2 };

    /// Created, and the map read, on first use; installed as level progress's map.
    static MapStructure* instance();

    MapStructure();
    ~MapStructure() override;
    MapStructure(const MapStructure&) = delete;
    MapStructure& operator=(const MapStructure&) = delete;

    /// The copy a load starts from: the caches copy, except in a developer build online without "FETCH_MAP",
    /// which starts from the bundle copy.
    static int32_t firstLoadStage();
    /// Forgets the map and reads it again, from the copy `firstLoadStage` names.
    void reload();
    /// Reads the copy the load stage names; nothing once done.
    void loadMapFile();
    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;
    /// The map key; never logged.
    ZString* generatePassword() override;

    int32_t getLoadStage() const { return loadStage; }
    float getMapWidth() const { return mapWidth; }
    const std::vector<ConnectionLine>& getConnections() const { return connections; }
    /// The coins pot, more-games letter and missions icon, in document order.
    const std::vector<std::unique_ptr<SoloObject>>& getSoloObjects() const { return soloObjects; }
    /// Every node in document order.
    std::vector<GraphNode*> getAllNodes() const;
    GraphNode* getNode(const std::string& id) const;
    GraphNode* getRootNode() const;
    LevelNode* getLevelNode(int32_t pack, int32_t level);
    LevelNode* getCurrentLevelNode();
    CartoonNode* getCartoonNode(int32_t number) const;

    bool isFirstGateOpen() const;
    /// The smallest gate wait of at least a second; -1 when no gate waits.
    int64_t getNearestGateWaitTime() const;
    /// Unlocks what follows the level, updates the gates and writes the preferences.
    void onLevelCompleted(int32_t pack, int32_t level) override;
    bool isNextLevelUnlocked(int32_t pack, int32_t level) override;
    /// The next level down the level's line; -1, -1 and false when there is none.
    bool getNextLevel(int32_t pack, int32_t level, int32_t& outPack, int32_t& outLevel) override;
    /// Also true when neither the level's node nor a last level exists.
    bool isLastLevel(int32_t pack, int32_t level) override;
    int32_t getLevelOrdinal(int32_t pack, int32_t level) override;
    /// Every node and solo object lets go of the map screen's element of it.
    void releaseElements();
    /// Every node forgets its stored state.
    void resetNodeStates() override;
    /// Hands the medal total to every gate; with start, then starts the processing queue.
    void updateGates(bool start);
    /// The tree path from one node to another, both included; empty when there is none.
    /// wentUp (optional) tells whether the path first goes back towards the root.
    std::vector<GraphNode*> getPathFromNodeToNode(GraphNode* from, GraphNode* to, bool* wentUp = nullptr) const;

private:
    // a node's few child ids, made and dropped with every load
    using ChildIds = std::vector<std::string, NX3::SmallBlockCache::Allocator<std::string>>;
    struct Entry {
        std::string id;
        std::unique_ptr<GraphNode> node;
        /// The ids its "children" list names, in order; linked once every node is read.
        ChildIds childIds;
    };

    void ensureLoaded();
    void clear();
    void readObjects(XMLNode* root);
    void addNode(std::unique_ptr<GraphNode> node, ChildIds childIds);
    void linkTree();
    void createMetadataForGraphNodes();
    void createConnections();
    void findLastLevelNode();
    void numberLevels();
    int findEntry(const std::string& id) const;

    int32_t loadStage = FromCaches;
    HashedXMLDomLoader* hashedLoader = nullptr;
    /// Document order; ids unique.
    std::vector<Entry> nodes;
    /// The same nodes by id: the map is looked up by id once per link and per query.
    std::unordered_map<std::string, GraphNode*> nodesById;
    std::vector<ConnectionLine> connections;
    std::vector<std::unique_ptr<SoloObject>> soloObjects;
    LevelNode* rootNode = nullptr;
    LevelNode* lastLevelNode = nullptr;
    bool loadedOnce = false;
    float mapWidth = 0.0f;
};
