#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class TimelineDelegate;
class ZString;

/// An animation loaded from an element file: the children are its layers,
/// each with one timeline per clip at the clip's index. Playing clip i plays
/// timeline i on every layer at once. Element-file resources keep a
/// prototype; the game plays copies of it, whole or with only the layers of
/// some clips.
class FlashAnimation : public BaseElement {
public:
    /// Initialised and autoreleased; not batched.
    static FlashAnimation* create();
    /// A full copy of the resource's prototype (all layers and clips); null
    /// when the resource is not loaded.
    static BaseElement* createCopyOfResource(int64_t resource, bool shareActionData);
    /// The prototype's own properties and timelines, and a copy of every
    /// layer that has a timeline in one of the clips, in prototype order;
    /// null when the resource is not loaded.
    static FlashAnimation* createFromResource(int64_t resource, bool shareActionData,
                                              const std::vector<int32_t>& clips);
    /// `createFromResource` sharing the prototype's action data.
    static FlashAnimation* createFromResourceWithChildren(int64_t resource, const std::vector<int32_t>& clips);

    const char* className() const override { return "FlashAnimation"; }
    /// Batched into one draw call of textured quads when drawBatched is set.
    void draw() override;
    /// Layers that have a slot for the clip but no timeline in it are hidden;
    /// then the clip plays on the animation and every dependent descendant.
    void playTimeline(int32_t index) override;
    BaseElement* playTimelineWithLoopType(int32_t index, uint8_t loopType) override;
    void pauseTimeline(int32_t index) override;
    void stopTimeline(int32_t index) override;
    using BaseElement::stopTimeline;
    /// The clip operations are already recursive.
    void playTimelineRecursive(int32_t index) override { playTimeline(index); }
    void stopTimelineRecursive(int32_t index) override { stopTimeline(index); }
    /// Copies drawBatched along with the element.
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool shareActionData) override;

    virtual void setTimelineLoopTypeForClip(int32_t index, uint8_t loopType);
    /// The delegate of the animation's own timelines, not the layers'.
    virtual void setTimelinesDelegate(TimelineDelegate* delegate);
    /// Every layer shows the first pose of the clip; nothing plays.
    virtual void showTimelineStart(int32_t index);
    /// The first descendant with the name is replaced, at its index, by an
    /// image of the quad that takes over its properties, children and
    /// timelines. The flag changes nothing.
    virtual void replaceChildWithImage(const ZString* name, bool flag, ResourceId quad);

    bool drawBatched = false;

private:
    void hideLayersWithoutClip(int32_t index);
};

/// The layers of the resource's animation that take part in any of the
/// clips, in prototype order, each once.
FlashAnimation* createAnimationParts(int64_t resource, std::initializer_list<int32_t> clips);
