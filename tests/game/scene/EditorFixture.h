#pragma once

#include "game/devtools/ZNetMapLoader.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// An entry of a "filelist.php" listing: a "file" or a "dir" (or what a server may send) and its time.
struct EditorListingEntry {
    std::string name;
    std::string type;
    int64_t mtime = 0;
};

/// The listing's XML as the editor server writes it: "name" holds the path from the maps folder.
inline std::string editorListingXml(const std::string& directory, const std::vector<EditorListingEntry>& entries)
{
    std::string xml = "<files dir=\"" + directory + "\">\n";
    for (const EditorListingEntry& entry : entries) {
        xml += "  <file name=\"maps" + directory + entry.name + "\" short=\"" + entry.name + "\" type=\"" + entry.type +
               "\" mtime=\"" + std::to_string(entry.mtime) + "\"/>\n";
    }
    return xml + "</files>\n";
}

/// Serves the listing of a directory of the project "mok2"'s maps folder ("/" for the top, "/a/" below it).
inline void serveEditorListing(TestHttpServer& server, const std::string& directory,
                               const std::vector<EditorListingEntry>& entries)
{
    server.route("/editor/filelist.php?dir=mok2/maps" + directory,
                 {TestHttpServer::response(200, editorListingXml(directory, entries))});
}

/// The sample folders: at the top b.xml, the folders a and c, and a.xml, in the server's own order, b.xml the
/// newest; a holds the folder deep and x.xml, deep holds y.xml, c is empty.
inline void serveSampleEditorFolders(TestHttpServer& server)
{
    serveEditorListing(server, "/",
                       {{"b.xml", "file", 1700000300}, {"a", "dir", 1700000100}, {"c", "dir", 1700000200},
                        {"a.xml", "file", 1700000100}});
    serveEditorListing(server, "/a/", {{"x.xml", "file", 1700000400}, {"deep", "dir", 1700000400}});
    serveEditorListing(server, "/a/deep/", {{"y.xml", "file", 1700000500}});
    serveEditorListing(server, "/c/", {});
}

// The level-editor server on loopback over TLS: it serves the journals and the
// folder listings a test puts there and keeps the uploads it receives.
class EditorFixture {
public:
    EditorFixture()
    {
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        ZNetMapLoader::setEditorAddress(server.url("/editor/"));
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
    }
    ~EditorFixture()
    {
        ZNetMapLoader::setEditorAddress("");
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
    }

    void serveJournal(const std::string& fileName, const std::string& bytes)
    {
        server.route("/editor/mok2/replays/lightweight/" + fileName, {TestHttpServer::response(200, bytes)});
    }

    /// Runs the main-thread tasks until the recorder (an `LwRecorder`) has no download left.
    template <class Recorder>
    void finishDownloads(const Recorder* recorder)
    {
        while (recorder && recorder->getPendingDownloads() > 0)
            threads->runOneTask(true);
    }

    /// The listing of a directory of the maps folder ("/" for the top, "/a/" below it).
    void serveListing(const std::string& directory, const std::vector<EditorListingEntry>& entries)
    {
        serveEditorListing(server, directory, entries);
    }

    /// The upload requests received, whole.
    std::vector<std::string> uploads() const
    {
        std::vector<std::string> found;
        for (const std::string& request : server.requests()) {
            if (request.rfind("POST /editor/mok2/save_replay_lw.php ", 0) == 0)
                found.push_back(request);
        }
        return found;
    }

    /// The file part of an upload.
    static std::string uploadedBytes(const std::string& request)
    {
        const size_t part = request.find("Content-Disposition: form-data;");
        const size_t start = request.find("\r\n\r\n", part);
        const size_t end = request.rfind("\r\n--***f1le***");
        if (part == std::string::npos || start == std::string::npos || end == std::string::npos || end < start + 4)
            return {};
        return request.substr(start + 4, end - start - 4);
    }

    ScopedTestHome home;
    TestHttpServer server{true};
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
};

