#include "tests/game/app/ShellApp.h"
#include "tests/core/RecordingLogObserver.h"

#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LwRecorder.h"
#include "nxkit/core/ZString.h"

#include <string>

namespace {

class ShippedJournalLoadTest : public ShellAppTest {};

} // namespace

// A level opens its hint journal from the bundle when it ships one; a test level (or a mode) that ships none
// is no fault and logs nothing.
TEST_F(ShippedJournalLoadTest, ALevelWithoutAJournalLoadsQuietly)
{
    launch();
    struct Case {
        const char* map;
        int32_t mode;
        bool shipped;
    };
    const Case cases[] = {{"starter.xml", 0, true}, {"starter.xml", 1, false}, {"shapes.xml", 0, false}};
    const int32_t mode = GameState::instance()->getGameMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " in mode " + std::to_string(c.mode));
        GameState::instance()->setGameMode(c.mode);
        GameScene* scene = GameScene::create();
        scene->mapName = c.map;
        RecordingLogObserver log;
        // no journal matches this signature: a shipped one is read, and refused, all the same
        LwRecorder* recorder = LwRecorder::create(scene, ZString::createWithUtf8("no level's signature"));
        EXPECT_FALSE(log.contains("missing or empty")) << log.faults();
        if (!c.shipped) {
            EXPECT_EQ(log.faults(), "");
        }
        EXPECT_FALSE(recorder->isReplayLoaded());
        ZAutoreleasePool::drain();
    }
    GameState::instance()->setGameMode(mode);
}
