#pragma once

#include "game/shell/ZMapLoader.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include <cstdint>
#include <functional>

class ZDictionary;

/// The game-design document: the tuning values of the game's objects, one attribute
/// dictionary per element id, read from "maps/!_MasterGameDesignDocument.xml". The
/// document is root → groups → design elements; an element's attributes plus
/// "shapeType" (its tag) are stored under its "id". Main thread only.
class MasterGameDesign : public ZObject, public XMLDomLoaderDelegate {
public:
    /// Created and loaded on first use.
    static MasterGameDesign* instance();
    /// "!_MasterGameDesignDocument.xml"; not owned by the caller.
    static ZString* getDocumentName();

    /// The level editor's server as a map location, autoreleased; installed by the developer
    /// tools at start-up (they lie above). Empty: no server, and a read from it fails.
    static inline std::function<ZMapLoader::Location*()> editorServer;

    /// Makes the loaders (the server's only with `editorServer` installed) and loads the document.
    MasterGameDesign* init() override;
    void dealloc() override;
    const char* className() const override { return "MasterGameDesign"; }

    /// Reads the document again; the content is replaced once it parses.
    void load();
    /// A new autoreleased dictionary sharing the stored keys and values, or null.
    ZDictionary* getParameters(const ZString* id) const;
    /// Stores a copy under the id, replacing an earlier entry.
    void setParameters(const ZDictionary* parameters, ZString* id);

    /// A failure is retried once from the bundle; the parameters then stay as they were.
    void xmlLoaded(XMLNode* root, ZString* source, bool success) override;

private:
    void parse(XMLNode* root);

    /// id → attribute dictionary; owned.
    ZDictionary* parameters = nullptr;
    /// The level-editor server; used only with development behaviour on. Owned; null without a server.
    ZMapLoader* serverLoader = nullptr;
    /// The bundle's maps. Owned.
    ZMapLoader* bundleLoader = nullptr;
    /// Failed loads since the last `load`.
    int32_t retries = 0;
};
