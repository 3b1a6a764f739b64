/*
 * Checks how a server reply sets the two frequencies of BannerServerVideoConfig, and when
 * VideoConfigRefresher lets the next refresh through. Replies are built as XML and passed through
 * a Mok2BannerSystemListener, whose callback hands the root node to the config. One config object
 * serves all the rows, so a number left over from an earlier reply would show.
 */
#include "game/video/BannerServerVideoConfig.h"

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VideoConfigCase {
    const char* name;
    std::string children;
    int32_t requestFrequency;
    int32_t cartoonFrequency;
};

// A number counts only when it is positive and stands in a direct child of the root; otherwise the
// default stays, 60 for requests and 1 for cartoons. Leading digits are enough: "4x" gives 4,
// while "often" gives the default 1.
const VideoConfigCase kVideoConfigCases[] = {
    {"nothing", "", 60, 1},
    {"both set", "<bms_game_parameter_video_config_request_frequency>15</bms_game_parameter_video_config_request_frequency>"
                 "<bms_game_parameter_videocartoon_frequency>3</bms_game_parameter_videocartoon_frequency>", 15, 3},
    {"zero", "<bms_game_parameter_videocartoon_frequency>0</bms_game_parameter_videocartoon_frequency>", 60, 1},
    {"negative", "<bms_game_parameter_video_config_request_frequency>-5</bms_game_parameter_video_config_request_frequency>", 60, 1},
    {"not a number", "<bms_game_parameter_videocartoon_frequency>often</bms_game_parameter_videocartoon_frequency>", 60, 1},
    {"leading number", "<bms_game_parameter_videocartoon_frequency>4x</bms_game_parameter_videocartoon_frequency>", 60, 4},
    {"nested below another child", "<params><bms_game_parameter_videocartoon_frequency>3</bms_game_parameter_videocartoon_frequency></params>", 60, 1},
};

} // namespace

TEST(BannerServerVideoConfig, EveryReplySetsBothNumbers)
{
    auto* config = (new BannerServerVideoConfig())->init();
    EXPECT_STREQ(config->className(), "BannerServerVideoConfig");
    EXPECT_EQ(config->getVideoConfigRequestFrequency(), 60);
    EXPECT_EQ(config->getVideoCartoonFrequency(), 1);
    // each row follows a reply that set other numbers: a missing one returns to its default
    for (const VideoConfigCase& c : kVideoConfigCases) {
        SCOPED_TRACE(c.name);
        // The first reply sets 15 and 3, the second is the row's own. For "zero" the config must
        // go from 15 and 3 back to 60 and 1.
        for (const std::string& xml : {std::string(kVideoConfigCases[1].children), c.children}) {
            const std::string reply = "<remotedata>" + xml + "</remotedata>";
            auto* document = new XMLDocument();
            document->init();
            ASSERT_TRUE(document->parseData(ZData::createWithBytes(reply.data(), int32_t(reply.size()))));
            auto* listener = new Mok2BannerSystemListener();
            listener->initWithId(Mok2BannerSystemListener::kVideoConfigSystemId, Mok2BannerSystemListener::kVideoConfigSystemId);
            // The callback holds a plain pointer to the config, which is why the config is
            // released only after the loop.
            listener->callback = [config](XMLNode* root) { config->updateWithXMLNode(root); };
            listener->cacheWithXMLNode(document->root);
            listener->release();
            document->release();
        }
        EXPECT_EQ(config->getVideoConfigRequestFrequency(), c.requestFrequency);
        EXPECT_EQ(config->getVideoCartoonFrequency(), c.cartoonFrequency);
    }
    config->release();
    ZAutoreleasePool::drain();
}

TEST(BannerServerVideoConfig, RefreshesOnlyAfterMoreThanTheInterval)
{
    VideoConfigRefresher refresher;
    // Times are in seconds and the frequency in minutes: 15 minutes after 1000.0 is 1900.0. That
    // exact moment is still refused, and 1900.5 passes.
    EXPECT_TRUE(refresher.refreshIfDue(1000.0, 15));
    EXPECT_FALSE(refresher.refreshIfDue(1900.0, 15));
    EXPECT_TRUE(refresher.refreshIfDue(1900.5, 15));
    // a new frequency counts from the last refresh
    EXPECT_FALSE(refresher.refreshIfDue(1960.5, 1));
    // One minute after 1900.5 is 1960.5, refused as the exact limit. The refused call did not
    // restart the count, or 1961.0 would be refused too.
    EXPECT_TRUE(refresher.refreshIfDue(1961.0, 1));
}
