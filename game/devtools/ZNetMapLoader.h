#pragma once

#include "game/shell/ZMapLoader.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <string>

class Loader;

/// Map files of the level-editor server, fetched synchronously (15 s at most) so
/// that the map loader can report before it returns. The server's address is a
/// setting; while it is empty every read fails.
class ZNetMapLoader : public ZMapLoader::Location, public LoaderDelegate {
public:
    /// Autoreleased.
    static ZNetMapLoader* create();

    /// The editor address, ending with "/"; empty turns the server off.
    static void setEditorAddress(const std::string& address);
    static const std::string& getEditorAddress();
    /// Each "/"-separated part percent-encoded; empty for a name with a ".." part.
    static std::string encodeMapName(const std::string& name);

    void dealloc() override;
    const char* className() const override { return "ZNetMapLoader"; }
    void setFolder(ZString* folder) override;
    bool isLocal() override { return false; }
    ZData* loadAllMapsList() override;
    ZData* loadSortedList() override;
    ZData* loadMapFile(ZString* name) override;
    /// The server's listing of a maps directory ("/" for the top).
    ZData* loadDirectoryList(ZString* directory);

    void loaderFinished(ZData* data, ZString* url, bool success) override;

private:
    /// base + path with "%1" the folder and "%2" the encoded name.
    ZData* request(const char* path, const std::string& name);

    Loader* loader = nullptr;
    ZData* response = nullptr;
    ZString* folder = nullptr;
};
