#pragma once

#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class BaseElement;
class FlashAnimation;

/// A gadget's element-file animation and the order of its clips: some repeat, some lead on to another when
/// they end; every other end is passed to the owner. Without the element file (not loaded) nothing plays,
/// but the clip asked for last is still known. The figure plays hidden unless the gadget shows it: a gadget whose
/// atlas carries its art shows it, the others keep a flat picture.
class GadgetClips : public TimelineDelegate {
public:
    /// A centred copy of the resource in holder, with the repeating clips and the chains set; owner hears of
    /// the ends no chain takes (may be null).
    void load(BaseElement* holder, int64_t resource, std::initializer_list<int32_t> repeating,
              std::initializer_list<std::pair<int32_t, int32_t>> chains, TimelineDelegate* owner);
    /// Shows the figure: it is what is seen of the gadget.
    void show();
    /// Hides it again.
    void hide();
    /// Stops what plays and plays the clip.
    void play(int32_t clip);
    /// The clip the timeline belongs to, -1 for none of this animation's.
    int32_t clipOf(Timeline* timeline) const;
    void timelineFinished(Timeline* timeline) override;

    FlashAnimation* getAnimation() const { return m_animation; }
    /// The clip asked for last (a chain's next clip included), -1 before the first.
    int32_t getClip() const { return m_clip; }

private:
    FlashAnimation* m_animation = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_chains;
    TimelineDelegate* m_owner = nullptr;
    int32_t m_clip = -1;
};

/// Plays the sound through the sound manager, nothing while there is none.
void playGadgetSound(int64_t sound);
/// Stops what the animation plays and plays the clip; nothing without the animation.
void playAnimationClip(FlashAnimation* animation, int32_t clip);
