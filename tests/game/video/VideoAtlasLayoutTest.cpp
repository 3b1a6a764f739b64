#include "nxkit/ui/Image.h"
#include "tests/game/video/VideoBundleFixture.h"

#include <gtest/gtest.h>

// The tiles, the switch and the popup place everything by the atlas's layout boxes, so a box in the wrong
// place shows up as overlapping tiles or titles off the track, not as a failure. These check the rules the
// screen relies on.

namespace {

struct BoxRect {
    float x, y, w, h;
};

BoxRect boxOf(ResourceId quad)
{
    const Vector offset = Image::getQuadOffset(quad);
    const Vector size = Image::getQuadSize(quad);
    return {offset.x, offset.y, size.x, size.y};
}

bool encloses(const BoxRect& outer, const BoxRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

struct TileBoxesRow {
    const char* name = nullptr;
    ResourceId frame;
    ResourceId preview;
    ResourceId right;  // none for a tile alone in its row
    ResourceId below;
    ResourceId badge;
};

const TileBoxesRow kTileBoxesRows[] = {
    {"episode", IMG_YOUTUBE_PLAYER_video_frame, IMG_YOUTUBE_PLAYER_M_video_preview,
     IMG_YOUTUBE_PLAYER_M_video_preview_row, IMG_YOUTUBE_PLAYER_M_video_preview_column, IMG_YOUTUBE_PLAYER_new_badge},
    {"collection", IMG_YOUTUBE_PLAYER_playlist_frame, IMG_YOUTUBE_PLAYER_M_playlist_preview,
     IMG_YOUTUBE_PLAYER_M_playlist_preview_row, IMG_YOUTUBE_PLAYER_M_playlist_preview_column,
     IMG_YOUTUBE_PLAYER_M_new_playlist_badge},
    {"sponsored", IMG_YOUTUBE_PLAYER_sponsored_video_frame, IMG_YOUTUBE_PLAYER_M_sponsored_video_preview, ResourceId(),
     IMG_YOUTUBE_PLAYER_M_video_preview_sponsored_layout, IMG_YOUTUBE_PLAYER_M_new_sponsored_video_badge},
};

// The boxes as the sample bundle's resource table lays them out.
class VideoAtlasLayoutTest : public VideoBundleTest {};

}  // namespace

TEST_F(VideoAtlasLayoutTest, TilePreviewsLieInsideTheirFourfoldFrameAndNeighboursLieBeyondThem)
{
    for (const TileBoxesRow& row : kTileBoxesRows) {
        SCOPED_TRACE(row.name);
        const BoxRect quarter = boxOf(row.frame);
        ASSERT_GT(quarter.w, 0.0f);
        const BoxRect frame{quarter.x, quarter.y, 2 * quarter.w, 2 * quarter.h};
        const BoxRect preview = boxOf(row.preview);
        EXPECT_TRUE(encloses(frame, preview));
        // a tile centres its content in the frame
        EXPECT_FLOAT_EQ(preview.x + preview.w / 2, frame.x + frame.w / 2);
        EXPECT_FLOAT_EQ(preview.y + preview.h / 2, frame.y + frame.h / 2);
        if (!(row.right == ResourceId())) {
            const float step = Image::getRelativeQuadOffset(row.preview, row.right).x;
            EXPECT_GT(step, frame.w);  // a positive gap between two tiles of a row
            EXPECT_LT(2 * frame.w + (step - frame.w), 640.0f);  // two tiles fit the list's width
        }
        const float stepDown = Image::getRelativeQuadOffset(row.preview, row.below).y;
        EXPECT_GT(stepDown, frame.h);
        // the badge sits on the frame's top edge, inside the screen
        const Vector badge = Image::getRelativeQuadOffset(row.frame, row.badge);
        EXPECT_LT(badge.y, 0.0f);
        EXPECT_LE(quarter.x + badge.x + boxOf(row.badge).w, 640.0f);
    }
}

TEST_F(VideoAtlasLayoutTest, ListStartsUnderTheTopCutAndTheSwitchSitsAboveIt)
{
    const float listTop = Image::getRelativeQuadOffset(IMG_YOUTUBE_PLAYER_cut_top, IMG_YOUTUBE_PLAYER_video_frame).y;
    EXPECT_GT(listTop, 0.0f);
    const BoxRect track = boxOf(IMG_YOUTUBE_PLAYER_M_slider_bottom);
    EXPECT_LT(track.y + track.h, boxOf(IMG_YOUTUBE_PLAYER_cut_top).y);
    // the drawn half and its mirror make up the track box
    const BoxRect half = boxOf(IMG_YOUTUBE_PLAYER_slider_bottom);
    EXPECT_FLOAT_EQ(2 * half.w, track.w);
    EXPECT_FLOAT_EQ(half.h, track.h);
}

TEST_F(VideoAtlasLayoutTest, SwitchTitlesFillTheirOwnHalfAndTheKnobTitleFitsTheKnob)
{
    const BoxRect track = boxOf(IMG_YOUTUBE_PLAYER_M_slider_bottom);
    const BoxRect left{track.x, track.y, track.w / 2, track.h};
    const BoxRect right{track.x + track.w / 2, track.y, track.w / 2, track.h};
    EXPECT_TRUE(encloses(left, boxOf(IMG_YOUTUBE_PLAYER_M_bb_featured)));
    EXPECT_TRUE(encloses(right, boxOf(IMG_YOUTUBE_PLAYER_M_bb_collection)));
    const Vector knob = Image::getQuadSize(IMG_YOUTUBE_PLAYER_slider_top);
    const Vector title = Image::getQuadSize(IMG_YOUTUBE_PLAYER_M_bb_slider);
    EXPECT_LE(title.x, knob.x);
    EXPECT_LE(title.y, knob.y);
    // the knob's picture is a pill 0.8 of its quad wide (its centre stops 0.4 of that width from the track's
    // ends): the title stays on it
    EXPECT_LE(title.x, 0.8f * knob.x);
    // the knob covers a side's title at either end
    EXPECT_GE(knob.x, boxOf(IMG_YOUTUBE_PLAYER_M_bb_featured).w);
}

TEST_F(VideoAtlasLayoutTest, CollectionCounterLiesOnItsPlateInsideTheFrame)
{
    const BoxRect plate = boxOf(IMG_YOUTUBE_PLAYER_icon_collection_bottom);
    EXPECT_TRUE(encloses(plate, boxOf(IMG_YOUTUBE_PLAYER_M_bb_collection_number)));
    EXPECT_TRUE(encloses(plate, boxOf(IMG_YOUTUBE_PLAYER_icon_collection)));
    const BoxRect quarter = boxOf(IMG_YOUTUBE_PLAYER_playlist_frame);
    EXPECT_TRUE(encloses({quarter.x, quarter.y, 2 * quarter.w, 2 * quarter.h}, plate));
}

TEST_F(VideoAtlasLayoutTest, PopupPartsLieInsideThePopupBody)
{
    const BoxRect body = boxOf(IMG_YOUTUBE_POPUP_M_new_video_popup_length);
    for (ResourceId part : {IMG_YOUTUBE_POPUP_M_new_video_txt, IMG_YOUTUBE_POPUP_new_video_frame,
                            IMG_YOUTUBE_POPUP_M_video_preview, IMG_YOUTUBE_POPUP_gubbo_tv,
                            IMG_YOUTUBE_POPUP_M_watch_now_btn, IMG_YOUTUBE_POPUP_M_watch_now_txt})
        EXPECT_TRUE(encloses(body, boxOf(part))) << part.value;
    EXPECT_TRUE(encloses(boxOf(IMG_YOUTUBE_POPUP_new_video_frame), boxOf(IMG_YOUTUBE_POPUP_M_video_preview)));
}
