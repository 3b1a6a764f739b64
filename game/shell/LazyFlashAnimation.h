#pragma once

#include "nxkit/ui/FlashAnimation.h"

#include <cstdint>
#include <vector>

class TimelineDelegate;

/// A light copy of a loaded flash animation for screens that show many of it and
/// play few clips: it copies only the layers of the wanted clips, without
/// keyframes but with their empty clip slots (so a layer hides for a clip it has
/// a slot but no timeline for, as in a full copy), and copies a clip's timelines
/// from the prototype the first time the clip is played or asked for. The prototype must stay loaded while clips are
/// still to be built; a clip it lacks, or a prototype no longer loaded, builds
/// nothing and is logged.
class LazyFlashAnimation : public FlashAnimation {
public:
    /// Autoreleased; null, logged, when the resource is not loaded.
    static LazyFlashAnimation* create(int64_t resource, const std::vector<int32_t>& clips);
    static LazyFlashAnimation* createWithTimeline(int64_t resource, int32_t clip);

    const char* className() const override { return "LazyFlashAnimation"; }
    /// Builds the clip first when the root has no timeline of it.
    void playTimeline(int32_t index) override;
    /// Builds the clip first when the root has no timeline of it; null when the prototype's root has none.
    Timeline* getTimeline(int32_t index) override;
    /// Given to the root's timelines now and to those built later.
    void setTimelinesDelegate(TimelineDelegate* delegate) override;

private:
    /// The clip built, with the root's new timeline given the stored delegate.
    void ensureBuilt(int32_t index);
    /// Copies clip `index` onto the root and, by name, onto the layers that lack it.
    void buildTimeline(int32_t index);

    int64_t sourceResource = -1;
    /// Not retained; may be null.
    TimelineDelegate* timelinesDelegate = nullptr;
};
