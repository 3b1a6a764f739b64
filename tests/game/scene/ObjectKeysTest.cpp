/*
 * Checks the 64-bit key that loading gives to stars, pumps, balloons and triggers. The same
 * two-layer level is loaded under two pack and level pairs, and each object's key is compared with
 * one put together here from the pair and the object's expected serial.
 */
#include "StoredLevelPlay.h"
#include "game/elements/Pump.h"
#include "game/elements/SingleBodyObject.h"
#include "game/shell/GameProgress.h"

#include <gtest/gtest.h>

namespace {

// Every keyed kind with the kinds that get no key between them, over two layers: the serial runs on
// through the second layer and counts only the keyed nodes.
const char* kKeyedLevel = R"(<map><layer name="Objects">
  <star x="40" y="40"/>
  <fireball id="fire" x="200" y="150"/>
  <pump id="pump_1" x="25" y="245" angle="90"/>
  <booka id="booka_1" x="160" y="120"/>
  <balloon id="balloon_1" x="50" y="370" length="30"/>
</layer><layer name="More">
  <candy id="candy" x="160" y="100"/>
  <trigger id="trigger_1" x="60" y="300"/>
  <star x="280" y="40"/>
</layer></map>)";

class ObjectKeysTest : public StoredLevelPlayTest {
protected:
    void TearDown() override
    {
        scene->unload();
        StoredLevelPlayTest::TearDown();
    }

    int64_t keyOf(GameScene::ObjectList list, int32_t index) const
    {
        BaseElement* element = scene->getList(list)->objectAtIndex(index);
        // A pump gives its key through a getter, the other kinds asked for here through a field.
        // The casts are unchecked, so a list must hold the type its branch names.
        if (list == GameScene::PUMPS)
            return static_cast<Pump*>(element)->getObjectId();
        return static_cast<SingleBodyObject*>(element)->objectId;
    }
};

} // namespace

TEST_F(ObjectKeysTest, KeysHoldThePackTheLevelAndTheSerialOfTheKeyedNodes)
{
    struct Object {
        const char* name;
        GameScene::ObjectList list;
        int32_t index;
        int64_t serial;
    };
    const Object objects[] = {
        {"the first star", GameScene::STARS, 0, 1},
        {"the pump after a fireball", GameScene::PUMPS, 0, 2},
        {"the balloon after a booka", GameScene::BALLOONS, 0, 3},
        {"the trigger in the second layer", GameScene::TRIGGERS, 0, 4},
        {"the last star", GameScene::STARS, 1, 5},
    };
    // The second pass loads into the same scene and expects the serials to start from 1 again.
    const LevelRef levels[] = {{0, 5}, {3, 17}};
    for (const LevelRef& level : levels) {
        setCurrentPackAndLevel(level);
        load(kKeyedLevel);
        for (const Object& object : objects) {
            SCOPED_TRACE(std::string(object.name) + " of pack " + std::to_string(level.pack));
            // The serial sits in the low 32 bits, the level starts at bit 32 and the pack at bit
            // 48: pack 0, level 5, serial 1 gives 5 * 4294967296 + 1 = 21474836481.
            const int64_t expected =
                (static_cast<int64_t>(level.pack) << 48) | (static_cast<int64_t>(level.level) << 32) | object.serial;
            EXPECT_EQ(keyOf(object.list, object.index), expected);
        }
    }
}
