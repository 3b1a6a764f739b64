/*
 * Builds single video tiles and checks their geometry, preview loading, appear delay, badge and
 * press handling, with no screen around them. Each test starts with a fresh video, handed to a
 * tile at creation. One helper gives the test control over when a preview picture arrives, the
 * other records the presses a tile reports. Time moves only where a test calls update itself, so
 * delays are counted in exact steps.
 */
#include "game/video/FuturePreview.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoCollectionElement.h"
#include "game/video/VideoEpisodeElement.h"

#include "nxkit/ui/Image.h"
#include "tests/game/video/VideoBundleFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

/// An episode tile whose preview pictures come from promises the test keeps.
class PromisedEpisodeTile : public VideoEpisodeElement {
public:
    // Adds one promise per call, so the size of the vector tells how often the tile really asked
    // for a picture. When the vector grows the promises are moved, which keeps them tied to the
    // futures already handed out.
    FuturePreview* createPreview() override
    {
        promises.emplace_back();
        return FuturePreview::create(promises.back().get_future());
    }

    std::vector<std::promise<utility::shared<Texture2D>>> promises;
};

// Keeps the tiles in the order of their presses; a press reported twice would show as a second
// entry.
class EpisodePressCounter : public VideoEpisodeElementDelegate {
public:
    void onEpisodePressed(VideoEpisodeElement* tile) override { pressed.push_back(tile); }
    std::vector<VideoEpisodeElement*> pressed;
};

class VideoElementTest : public VideoBundleTest {
protected:
    void SetUp() override
    {
        VideoBundleTest::SetUp();
        video = std::make_shared<VideoInfo>();
        // The two ids differ on purpose: getKey has to return this one, and a key taken from
        // videoId would fail the comparison.
        video->id = "ep-1";
        video->videoId = "abc";
    }

    std::shared_ptr<VideoInfo> video;
};

}  // namespace

TEST_F(VideoElementTest, TilesTakeTheirFrameSizeAndStepToTheirNeighbourBoxes)
{
    auto playlist = std::make_shared<PlaylistInfo>();
    playlist->id = "pl-1";
    VideoEpisodeElement* episode = VideoEpisodeElement::create(video, nullptr);
    VideoSponsoredElement* sponsored = VideoSponsoredElement::create(video, nullptr);
    VideoCollectionElement* collection = VideoCollectionElement::create(playlist, nullptr);
    struct Row {
        const char* name = nullptr;
        VideoElement* tile = nullptr;
        ResourceId frame;
        ResourceId preview;
    } rows[] = {
        {"episode", episode, IMG_YOUTUBE_PLAYER_video_frame, IMG_YOUTUBE_PLAYER_M_video_preview},
        {"sponsored", sponsored, IMG_YOUTUBE_PLAYER_sponsored_video_frame, IMG_YOUTUBE_PLAYER_M_sponsored_video_preview},
        {"collection", collection, IMG_YOUTUBE_PLAYER_playlist_frame, IMG_YOUTUBE_PLAYER_M_playlist_preview},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The frame's quad covers a quarter of the frame, so both sides double: a quad of 100 by
        // 60 asks for a tile of 200 by 120.
        const Vector quarter = Image::getQuadSize(row.frame);
        EXPECT_FLOAT_EQ(row.tile->width, 2 * quarter.x);
        EXPECT_FLOAT_EQ(row.tile->height, 2 * quarter.y);
        EXPECT_FLOAT_EQ(row.tile->content->width, Image::getQuadSize(row.preview).x);
        // A horizontal gap of minus the tile's own width cancels that width: a tile 200 wide with
        // a gap of -200 moves the next position by 0.
        const auto [gapX, gapY] = row.tile->getSpacing();
        EXPECT_GT(gapY, 0.0f);
        if (row.tile == sponsored)
            EXPECT_FLOAT_EQ(gapX, -row.tile->width);  // alone in its row
        else
            EXPECT_GT(gapX, 0.0f);
    }
    EXPECT_EQ(episode->getKey(), "ep-1");
    EXPECT_EQ(sponsored->getKey(), "ep-1");
    EXPECT_EQ(collection->getKey(), "pl-1");
    EXPECT_EQ(episode->getVideo(), video);
    // A collection tile has a playlist and no video, so code that walks over mixed tiles has to
    // expect null here.
    EXPECT_EQ(collection->getVideo(), nullptr);
    // the counter plate sits on the frame, even for an empty playlist
    EXPECT_EQ(collection->getPlaylist(), playlist);
    EXPECT_EQ(collection->childrenCount(), 3);  // decoration, frame, counter
    // No preview has been asked for, so both counts cover just the parts made at creation.
    EXPECT_EQ(episode->childrenCount(), 1);
}

TEST_F(VideoElementTest, PreviewLoadsOnceAndTheVignetteOutlivesIt)
{
    auto* tile = new PromisedEpisodeTile();
    // The pool takes over the tile before the first ASSERT, which may leave the test early; no
    // path has to delete it.
    tile->autorelease();
    ASSERT_NE(tile->init(video, nullptr), nullptr);
    EXPECT_FALSE(tile->hasPreview());
    tile->loadPreview();
    tile->loadPreview();
    // The second loadPreview found a preview in place and asked for nothing. This is an ASSERT
    // because promises[0] is used below.
    ASSERT_EQ(tile->promises.size(), 1u);
    ASSERT_TRUE(tile->hasPreview());
    EXPECT_TRUE(tile->isPreviewLoading());
    Image* vignette = tile->vignette;
    ASSERT_NE(vignette, nullptr);
    EXPECT_NE(tile->preview->spinner, nullptr);

    // an empty picture leaves the spinner turning
    tile->promises[0].set_value({});
    // Gives the tile a frame in which to look at the finished future; without it the next two
    // checks would hold for a tile that never looked.
    tile->update(0.1f);
    EXPECT_TRUE(tile->isPreviewLoading());
    EXPECT_NE(tile->preview->spinner, nullptr);

    tile->unloadPreview();
    EXPECT_FALSE(tile->hasPreview());
    tile->loadPreview();
    // The reload asks again with a promise of its own, since the first one is used up.
    EXPECT_EQ(tile->promises.size(), 2u);
    EXPECT_EQ(tile->vignette, vignette);
}

TEST_F(VideoElementTest, TheNthTileStaysHiddenForItsAppearDelay)
{
    VideoEpisodeElement* tile = VideoEpisodeElement::create(video, nullptr);
    tile->addAppearAnimation(0.25f);
    tile->playAppearAnimation();
    // A step of zero length lets the animation start without spending any of the delay.
    tile->update(0.0f);
    for (int i = 0; i < 14; ++i)
        tile->update(1.0f / 60.0f);  // 0.233 s
    EXPECT_FLOAT_EQ(tile->color.a, 0.0f);
    // Twenty frames in all, about 0.083 s past the delay of 0.25 s: the fade must have begun but
    // need not be over.
    for (int i = 0; i < 6; ++i)
        tile->update(1.0f / 60.0f);  // 0.333 s
    EXPECT_GT(tile->color.a, 0.0f);
    // Fifty frames in all, 0.833 s, by which the tile has to be at full opacity and size.
    for (int i = 0; i < 30; ++i)
        tile->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(tile->color.a, 1.0f);
    EXPECT_FLOAT_EQ(tile->scaleX, 1.0f);
}

TEST_F(VideoElementTest, BadgeShowsAtItsBoxAndGoes)
{
    VideoSponsoredElement* tile = VideoSponsoredElement::create(video, nullptr);
    tile->setBadgeVisible(true);
    ASSERT_NE(tile->badge, nullptr);
    // The expected place is read from the same quads as the artwork, so moving the badge in the
    // texture needs no change here.
    const Vector place = Image::getRelativeQuadOffset(IMG_YOUTUBE_PLAYER_sponsored_video_frame,
                                                      IMG_YOUTUBE_PLAYER_M_new_sponsored_video_badge);
    EXPECT_FLOAT_EQ(tile->badge->x, place.x);
    EXPECT_FLOAT_EQ(tile->badge->y, place.y);
    Image* shown = tile->badge;
    tile->setBadgeVisible(true);
    // Showing a visible badge again keeps the same image; a second one would raise the child count
    // from 2 to 3.
    EXPECT_EQ(tile->badge, shown);
    EXPECT_EQ(tile->childrenCount(), 2);
    tile->setBadgeVisible(false);
    EXPECT_EQ(tile->badge, nullptr);
    // without a channel nothing is new
    tile->updateBadge();
    EXPECT_EQ(tile->badge, nullptr);
}

TEST_F(VideoElementTest, APressedTileBouncesAndTellsItsDelegate)
{
    EpisodePressCounter counter;
    VideoEpisodeElement* tile = VideoEpisodeElement::create(video, &counter);
    tile->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::NO_PARENT_ANCHOR);
    // Fills in drawX and drawY, so it has to run before the touch point is worked out from them.
    tile->updateDrawPositionsRecursive(true);
    const NX::Touch centre{0, tile->drawX + tile->width / 2, tile->drawY + tile->height / 2};
    tile->onTouchDown(centre);
    EXPECT_TRUE(tile->isTimelinePlaying(tile->pressTimeline));
    tile->onTouchUp(centre);
    EXPECT_EQ(counter.pressed, std::vector<VideoEpisodeElement*>{tile});

    // inside a popup: no bounce
    VideoEpisodeElement* quiet = VideoEpisodeElement::create(video, &counter);
    quiet->disablePressAnimation();
    // The index -1 means that the tile has no press timeline at all, not that one exists and
    // stands still.
    EXPECT_EQ(quiet->pressTimeline, -1);
}
