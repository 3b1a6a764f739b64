// 200 copies of a 20-clip animation, as a map shows its gates: lazy copies that
// build the one clip they play against full copies of the prototype. Printed as
// ratios of creation time (goal: at most half) and of the keyframes the copies hold
// (goal: at most a tenth, one clip of twenty being built).
#include "RatioReporter.h"
#include "game/shell/LazyFlashAnimation.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Track.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int64_t kResource = 5;
constexpr int kCopies = 200;
constexpr int kClips = 20;
constexpr int kLayers = 12;
constexpr int kKeyFramesPerClip = 8;
constexpr int kPlayedClip = 3;

/// The loaded prototype: every layer moves in every clip.
BaseElement* makePrototype()
{
    FlashAnimation* root = FlashAnimation::create();
    root->retain();
    for (int layerIndex = 0; layerIndex < kLayers; ++layerIndex) {
        BaseElement* layer = BaseElement::create();
        layer->setName(ZString::createWithStdString("layer" + std::to_string(layerIndex)));
        layer->independentTimelines = false;
        for (int clip = 0; clip < kClips; ++clip) {
            Timeline* timeline = Timeline::createWithMaxKeyFrames(kKeyFramesPerClip);
            for (int k = 0; k < kKeyFramesPerClip; ++k)
                timeline->addKeyFrame(KeyFrame::makePosition(float(k * clip), float(layerIndex),
                                                             KeyFrame::FRAME_TRANSITION_LINEAR, 0.1f));
            layer->addTimelineWithIndex(timeline, clip);
        }
        root->addChild(layer);
    }
    return root;
}

int64_t keyFramesOf(BaseElement* element)
{
    int64_t count = 0;
    for (int32_t i = 0; i < element->timelinesCount(); ++i) {
        if (Timeline* timeline = element->BaseElement::getTimeline(i)) {
            for (Track* track : timeline->tracks)
                count += track ? track->keyFrameCount : 0;
        }
    }
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        count += keyFramesOf(element->getChild(i));
    return count;
}

int64_t lazyKeyFrames = 0;
int64_t fullKeyFrames = 0;

/// The copies one map screen would make, each playing one clip; the keyframes they hold are
/// counted outside the timing.
void makeCopies(benchmark::State& state, bool lazy, int64_t& keyFrames)
{
    for (auto _ : state) {
        std::vector<BaseElement*> copies;
        for (int i = 0; i < kCopies; ++i) {
            BaseElement* copy = lazy ? LazyFlashAnimation::createWithTimeline(kResource, kPlayedClip)
                                     : FlashAnimation::createCopyOfResource(kResource, true);
            copy->playTimeline(kPlayedClip);
            copies.push_back(copy);
        }
        state.PauseTiming();
        keyFrames = 0;
        for (BaseElement* copy : copies)
            keyFrames += keyFramesOf(copy);
        ZAutoreleasePool::drain();
        state.ResumeTiming();
    }
}

void BM_LazyCopies(benchmark::State& state)
{
    makeCopies(state, true, lazyKeyFrames);
}
BENCHMARK(BM_LazyCopies);

void BM_FullCopies(benchmark::State& state)
{
    makeCopies(state, false, fullKeyFrames);
}
BENCHMARK(BM_FullCopies);

} // namespace

int main(int argc, char** argv)
{
    BaseElement* prototype = makePrototype();
    ElementFactoryHooks::loadedElement = [prototype](int64_t resource) {
        return resource == kResource ? prototype : nullptr;
    };
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const double lazy = secondsPerRun(reporter, "BM_LazyCopies");
    const double full = secondsPerRun(reporter, "BM_FullCopies");
    if (lazy > 0 && full > 0)
        std::printf("%d copies of a %d-clip, %d-layer animation playing one clip: lazy %.2f ms, full %.2f ms; "
                    "keyframes held: lazy %lld, full %lld\n",
                    kCopies, kClips, kLayers, lazy * 1e3, full * 1e3, static_cast<long long>(lazyKeyFrames),
                    static_cast<long long>(fullKeyFrames));
    printGoal("lazy copies, creation time", timeRatio(reporter, "BM_LazyCopies", "BM_FullCopies"), "full copies", 0.5);
    printGoal("lazy copies, keyframes held", fullKeyFrames > 0 ? double(lazyKeyFrames) / double(fullKeyFrames) : 0.0,
              "full copies", 0.1);
    ElementFactoryHooks::loadedElement = nullptr;
    prototype->release();
    return 0;
}
