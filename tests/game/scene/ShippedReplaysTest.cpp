/*
 * Checks each replay journal in the bundle against the map it was recorded on: the file name must
 * follow from map and mode, and the signature must equal the one computed from the map today. A
 * mismatch means the level needs a new recording.
 */
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"

#include "SceneTestSupport.h"
#include "nxbuild_generated/RecordLw.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kShipped = std::filesystem::path(NX_BUNDLE_DIR) / "replays/lightweight";
const std::filesystem::path kMapsFolder = std::filesystem::path(NX_SOURCE_DIR) / "assets/maps";

// "starter.xml.challenge.rep.lw" is the map "starter.xml"
std::string mapOf(const std::string& replay)
{
    // The first ".xml" ends the map name: in the example it is found at 7, and 7 + 4 keeps the 11
    // characters of "starter.xml".
    return replay.substr(0, replay.find(".xml") + 4);
}

} // namespace

// A level edited without a new recording no longer matches its journal.
TEST(ShippedReplays, EachJournalIsSignedByItsLevelAsItStands)
{
    ASSERT_TRUE(std::filesystem::is_directory(kShipped));
    int32_t journals = 0;
    bool challenge = false;
    bool fruit = false;
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string map = mapOf(name);
        ASSERT_TRUE(std::filesystem::exists(kMapsFolder / map));
        const bool fruitMode = name.find(".fruit_challenge.") != std::string::npos;
        // ".fruit_challenge." does not contain ".challenge.", as an underscore stands before the
        // word, so the two modes cannot be confused.
        const int32_t mode = fruitMode ? 1 : name.find(".challenge.") != std::string::npos ? 2 : 0;
        EXPECT_EQ(LwRecorder::replayFileName(map, mode), name);
        RecordLw::Journal journal;
        ASSERT_TRUE(journal.ParseFromString(readTextFile(entry.path())));
        EXPECT_EQ(journal.version(), 2);
        EXPECT_EQ(journal.signature(), GameScene::levelSignature(parseLevel(readTextFile(kMapsFolder / map)))->getUtf8String());
        EXPECT_GT(journal.events_size(), 0);
        challenge = challenge || mode == 2;
        fruit = fruit || mode == 1;
        ++journals;
    }
    // An empty folder would pass the loop without a single check; the count and the two flags
    // prevent that.
    EXPECT_GE(journals, 23);
    EXPECT_TRUE(challenge) << "the challenge level has its own";
    EXPECT_TRUE(fruit) << "a level offering the fruit challenge has its own";
}
