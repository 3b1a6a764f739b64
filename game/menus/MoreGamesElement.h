#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class BaseBannerSystem;
class MoreGamesScrollableContainer;
class View;

/// The more-games page of the pack selection: one entry per banner with a cached picture, the picture beside the
/// banner's text, in a list that scrolls vertically and hands horizontal swipes to the pages. A tapped entry opens
/// its banner's link. Sparkles rise over each picture, each in one of five paths picked anew after every rise.
class MoreGamesElement : public BaseElement, public ButtonDelegate, public TimelineDelegate {
public:
    static constexpr float kListWidthShare = 0.97f;
    static constexpr int32_t kSparkles = 5;
    static constexpr int32_t kSparkleVariants = 5;

    /// Autoreleased, not initialised.
    static MoreGamesElement* create();
    /// Whether the system has a banner whose picture is cached: only then is there a page.
    static bool hasEntries(BaseBannerSystem* system);

    const char* className() const override { return "MoreGamesElement"; }
    /// The system is retained; the horizontal target (the pages) is not.
    MoreGamesElement* initWith(BaseBannerSystem* system, float listHeight, BaseElement* horizontalTarget);
    void dealloc() override;
    void onButtonPressed(int32_t buttonId) override;
    /// A sparkle's rise ended: it rises again along a path picked at random.
    void timelineFinished(Timeline* timeline) override;

    MoreGamesScrollableContainer* getList() const { return list; }
    /// The list's box: a spacer, the entries' buttons in the system's order (their ids the banners' ids), a spacer.
    BaseElement* getEntries() const { return entries; }

private:
    void buildEntries();
    /// Shades over both ends of a list taller than its container, hinting that it scrolls.
    void addEdgeShades();
    /// The picture at that edge of the page, mirrored in height when `flip` is −1, moved `shift` down.
    void addEdgeShade(ResourceId picture, int8_t edge, float flip, float shift);
    /// The card: the stretched frame, its light, the text, the picture's area.
    BaseElement* createEntry(int32_t index, BaseElement* picture, ZString* caption);
    /// The text in the frame's text area; the frame grows when the text is taller than the area.
    static void addCaption(BaseElement* frame, ZString* caption);
    /// The picture stretched over its area, the sparkles over it, the picture frame of the entry's place in the list.
    BaseElement* createIconArea(int32_t index, BaseElement* picture);
    /// A sparkle for a picture area of that size: a swaying holder, the rising mover in it, the picture in that.
    BaseElement* createSparkle(float width, float height);

    BaseBannerSystem* system = nullptr;
    MoreGamesScrollableContainer* list = nullptr;
    BaseElement* entries = nullptr;
};
