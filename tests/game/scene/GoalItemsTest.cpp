/*
 * Checks the goal lists a challenge builds from its level XML: which goals appear, in what order,
 * and with which label and icon. The fixture swaps the text lookup for one that exposes the entry
 * index and leaves the placeholder open, so expectations don't depend on translated texts.
 */
#include "game/scene/LevelChallenge.h"

#include "SceneTestSupport.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/BaseElement.h"

#include <gtest/gtest.h>

namespace {

// Menu texts as "<index>:<text>" so a test can see which entry and which value it got.
class GoalItemsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The remainder keeps the low 16 bits of the id as the index. A goal that fills in its
        // value turns "123:%1" into "123:2"; one that fills in nothing keeps "%1".
        TextResources::string = [](ResourceId id) {
            return ZString::createWithStdString(std::to_string(id.value % 65536) + ":%1");
        };
    }
    // The hook is static and would otherwise stay in place for later tests.
    void TearDown() override { TextResources::string = nullptr; }

    static std::vector<std::string> lines(const std::vector<GoalItem>& items)
    {
        std::vector<std::string> out;
        for (const GoalItem& item : items)
            out.push_back(item.second->getUtf8String());
        return out;
    }
};

} // namespace

TEST_F(GoalItemsTest, FullListInItsOrder)
{
    LevelChallenge challenge;
    challenge.readFromXml(parseLevel(
        "<challenge desiredStars=\"2\" minScore=\"300\" minFruits=\"12\" maxRopes=\"4\" timer=\"75\" "
        "forbiddenElements=\"trigger,pump\"/>"));
    // The clover goal comes from this call, not from the XML. Its label carries no index, and it
    // is listed second, after the stars.
    challenge.requireClover();
    const std::vector<GoalItem> items = challenge.createGoalItems();
    EXPECT_EQ(lines(items), (std::vector<std::string>{"123:2", "collect clever", "121:300", "247:12", "122:4", "242:%1",
                                                      "126:%1", "125:%1"}));
    for (const GoalItem& item : items)
        ASSERT_NE(item.first, nullptr);
    // the timer's icon shows minutes and seconds
    auto* clock = dynamic_cast<Text*>(items[5].first->getChild(0));
    // The cast gives null if the icon's first child is not a text, so this guards the dereference
    // below. The 75 seconds become 1 minute and 15 seconds.
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getString()->getUtf8String(), "1:15");
    auto* score = dynamic_cast<Text*>(items[2].first->getChild(0));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString()->getUtf8String(), "300");
    EXPECT_FLOAT_EQ(score->scaleX, 0.7f);
}

TEST_F(GoalItemsTest, CompactListHasNoFruitGoal)
{
    LevelChallenge challenge;
    // A rope limit of 0 is still a goal and yields "122:0", while the fruit minimum is left out of
    // the compact list.
    challenge.readFromXml(parseLevel("<challenge minFruits=\"12\" maxRopes=\"0\" forbiddenElements=\"fireball\"/>"));
    EXPECT_EQ(lines(challenge.createCompactGoalItems()), (std::vector<std::string>{"122:0", "496:%1"}));
    LevelChallenge none;
    EXPECT_TRUE(none.createGoalItems().empty());
}
