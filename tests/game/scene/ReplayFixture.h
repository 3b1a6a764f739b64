#pragma once

#include "LevelPlay.h"
#include "game/devtools/ZNetMapLoader.h"
#include "game/scene/LwRecorder.h"
#include "game/widgets/FeatureSwitches.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <memory>
#include <string>
#include <vector>

// The level-editor server on loopback over TLS: it serves the journals a test
// puts there and keeps the uploads it receives.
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

    /// Runs the main-thread tasks until the recorder has no download left.
    void finishDownloads(const LwRecorder* recorder)
    {
        while (recorder && recorder->getPendingDownloads() > 0)
            threads->runOneTask(true);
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

// Levels played with the developer switch on, the editor fixture behind them.
class ReplayTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        setDebugEnabledForTesting(true);
    }
    void TearDown() override
    {
        setDebugEnabledForTesting(false);
        LevelPlayTest::TearDown();
    }

    /// Loads a sample map by name and waits for its journals.
    void loadMap(const std::string& name)
    {
        scene->mapName = name;
        load(readTextFile(kMaps / name));
        editor.finishDownloads(scene->getRecorder());
    }

    /// Steps until the level is won or lost, at most the given steps; the steps taken.
    int32_t playUntilOver(int32_t limit)
    {
        int32_t steps = 0;
        while (!scene->isLevelOver() && steps < limit) {
            step(1);
            ++steps;
        }
        return steps;
    }

    EditorFixture editor;
};
