/*
 * Feeds touch sequences to a gesture recogniser and checks the kind, direction and zone it
 * reports, along with its separate notice for a held touch. The fixture gives it two overlapping
 * zones and a recorder as delegate. Time advances through update() between touch events, so the
 * same path can end as a swipe or a slow gesture depending on the step. A finished gesture is
 * reported once, on touch up or cancel.
 */
#include "game/widgets/GestureRecognizerElement.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/Touch.h"

#include "tests/ui/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Reported {
    int32_t kind, direction, zoneId;
    bool operator==(const Reported& o) const
    {
        return kind == o.kind && direction == o.direction && zoneId == o.zoneId;
    }
};

class Recorder : public GestureDelegate {
public:
    void onGestureHeld(int32_t kind) override { held.push_back(kind); }
    void onGesture(int32_t kind, int32_t direction, int32_t zoneId) override
    {
        gestures.push_back({kind, direction, zoneId});
    }
    std::vector<int32_t> held;
    std::vector<Reported> gestures;
};

// A recogniser over (100, 100) to (400, 400), two zones overlapping at
// (150..250, 150..250) ∩ (200..300, 200..300), added id 3 first.
class GestureRecognizerElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        recognizer = GestureRecognizerElement::create();
        recognizer->retain();
        recognizer->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::NO_PARENT_ANCHOR);
        recognizer->setSize(300, 300);
        recognizer->setPosition(100, 100);
        recognizer->delegate = &recorder;
        addZone(3, 50, 50);
        addZone(2, 100, 100);
        recognizer->updateDrawPositionsRecursive(true);
        recognizer->calculateDrawPosition(false);
        recognizer->updateDrawPositionsRecursive(true);
    }

    void TearDown() override
    {
        recognizer->release();
        ZAutoreleasePool::drain();
    }

    void addZone(int32_t id, float x, float y)
    {
        GestureSpecialZone* zone = GestureSpecialZone::create();
        zone->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
        zone->setSize(100, 100);
        // Relative to the recogniser's corner at (100, 100), so an offset of 50 puts the zone at
        // 150 on screen.
        zone->setPosition(x, y);
        zone->zoneId = id;
        recognizer->addSpecialZone(zone);
    }

    /// Down at the first point, then one move per point with dt seconds before each.
    void gesture(const std::vector<std::pair<float, float>>& points, float dt)
    {
        // Needs at least one point. Each point costs one step, the last being spent before the
        // release, so n points last n × dt: three points at 0.1334 make 0.4 s.
        recognizer->onTouchDown(touchAt(points[0].first, points[0].second));
        for (size_t i = 1; i < points.size(); ++i) {
            recognizer->update(dt);
            recognizer->onTouchMove(touchAt(points[i].first, points[i].second));
        }
        recognizer->update(dt);
        recognizer->onTouchUp(touchAt(points.back().first, points.back().second));
    }

    Recorder recorder;
    GestureRecognizerElement* recognizer = nullptr;
};

} // namespace

TEST(Gesture, DiagonalStepsCountAsVertical)
{
    struct Case {
        const char* name;
        float dx, dy;
        int32_t direction;
    };
    // y grows downwards. Horizontal wins only when strictly larger: (-5, -4) is Left, while the
    // tie (3, 3) is Down.
    const Case kCases[] = {
        {"down-right", 3, 3, Gesture::Down}, {"down-left", -3, 3, Gesture::Down}, {"up-right", 3, -3, Gesture::Up},
        {"up-left", -3, -3, Gesture::Up},    {"right", 5, 1, Gesture::Right},     {"left", -5, -4, Gesture::Left},
        {"still", 0, 0, Gesture::NoDirection},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gesture::directionOf(c.dx, c.dy), c.direction);
    }
}

TEST_F(GestureRecognizerElementTest, KindsDirectionsAndZones)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> points;
        float dt;
        Reported reported;
        size_t holds;
    };
    // The two 150-unit rows differ in time alone: about 375 units per second against 75, and the
    // slower one also passes the half-second hold. In the last row (240, 240) lies in both zones,
    // so zone 3 replaces the zone 2 of the starting point; the move from (260, 280) is 20 left and
    // 40 up, hence Up, and (240, 500) lies outside and is ignored.
    const Case kCases[] = {
        {"a short wiggle is a tap; equal travel takes the lower direction", {{350, 350}, {353, 350}, {350, 350}}, 0.0667f, {Gesture::Tap, Gesture::Left, -1}, 0},
        {"150 right in 0.4 s is a swipe", {{110, 380}, {185, 380}, {260, 380}}, 0.1334f, {Gesture::Swipe, Gesture::Right, -1}, 0},
        {"the same over 2 s is slow, held once", {{110, 380}, {185, 380}, {260, 380}}, 0.6667f, {Gesture::Slow, Gesture::Right, -1}, 1},
        {"held still", {{350, 350}, {350, 350}, {350, 350}, {350, 350}}, 0.15f, {Gesture::Slow, -1, -1}, 1},
        {"overlapping zones: the first added", {{220, 220}}, 0.1f, {Gesture::Tap, -1, 3}, 0},
        {"the second zone alone", {{290, 290}}, 0.1f, {Gesture::Tap, -1, 2}, 0},
        {"slid out keeps the last inside point", {{260, 280}, {240, 240}, {240, 500}}, 0.3f, {Gesture::Slow, Gesture::Up, 3}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the delegate pointer set in SetUp stays valid while the previous
        // row's results vanish.
        recorder = Recorder();
        gesture(c.points, c.dt);
        // Stops the test here when the count is wrong, since the lines below index the first
        // entry.
        ASSERT_EQ(recorder.gestures.size(), 1u);
        EXPECT_EQ(recorder.gestures[0].kind, c.reported.kind);
        EXPECT_EQ(recorder.gestures[0].direction, c.reported.direction);
        EXPECT_EQ(recorder.gestures[0].zoneId, c.reported.zoneId);
        EXPECT_EQ(recorder.held.size(), c.holds);
        // The release ends the gesture, leaving none in progress for the next row.
        EXPECT_EQ(recognizer->getGesture(), nullptr);
    }
}

TEST_F(GestureRecognizerElementTest, TheHoldIsToldAtTheFrameThatReachesHalfASecond)
{
    recognizer->onTouchDown(touchAt(200, 200));
    // Four steps of 0.125 make exactly 0.5 in binary, so the hold must be told on reaching the
    // limit rather than on passing it.
    for (int i = 0; i < 4; ++i)
        recognizer->update(0.125f);
    EXPECT_EQ(recorder.held, std::vector<int32_t>{1});
    recognizer->update(0.125f);
    EXPECT_EQ(recorder.held.size(), 1u) << "once, though the frame before ended exactly on half a second";
    // A cancel finishes the gesture as a release does and still reports it.
    recognizer->onTouchCancel(touchAt(200, 200));
    ASSERT_EQ(recorder.gestures.size(), 1u);
    EXPECT_EQ(recorder.gestures[0].kind, Gesture::Slow);
}

TEST_F(GestureRecognizerElementTest, ATouchDownOutsideStartsNothingYetEveryHandlerUsesIt)
{
    EXPECT_TRUE(recognizer->onTouchDown(touchAt(50, 50)));
    EXPECT_EQ(recognizer->getGesture(), nullptr);
    // Moving inside afterwards does not start a gesture either; one begins with a touch down
    // inside. The handlers return true all the same.
    EXPECT_TRUE(recognizer->onTouchMove(touchAt(200, 200)));
    // Twice the hold time, so a gesture started by mistake would show up in the held list.
    recognizer->update(1.0f);
    EXPECT_TRUE(recognizer->onTouchUp(touchAt(200, 200)));
    EXPECT_TRUE(recognizer->onTouchCancel(touchAt(200, 200)));
    EXPECT_TRUE(recorder.gestures.empty());
    EXPECT_TRUE(recorder.held.empty());
}
