#pragma once

#include "game/online/Rewards.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Vector.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <functional>

class FlashAnimation;
class Image;

/// One day cell of the daily gift: the cell's animation (appear, highlight, taken, reset), the frame and reward
/// decorations around its reward's icon and count, and the check mark of a past day. The two kinds differ in how
/// they are built; the gift drives them through the operations here.
class DSFSupport : public BaseElement, public TimelineDelegate {
public:
    using AppearedCallback = std::function<void(bool)>;

    /// The cell animation's four timelines and the animation made of their layers.
    struct CellAnimation {
        int32_t highlight = 1;
        int32_t taken = 2;
        int32_t appear = 3;
        int32_t reset = 4;
        FlashAnimation* element = nullptr;
    };
    /// A row of the cell tables: its place, its day picture and its decorations' anchor (none for the chest row).
    struct RowQuads {
        ResourceId position;
        ResourceId dayPicture;
        ResourceId decorationAnchor;
    };

    const char* className() const override { return "DSFSupport"; }

    void init(int32_t newIndex, int32_t newCurrentDay, const Rewards::Result& newReward, AppearedCallback appeared,
              std::function<void()> taken);
    void appear();
    void highlight();
    void markTaken();
    void reset();
    void setPartsVisible(bool partsVisible);
    /// Where the reward icon sits, from the cell's top left corner.
    virtual Vector iconOffset() const;
    void timelineFinished(Timeline* timeline) override;

    int32_t getIndex() const { return index; }
    bool isTaken() const { return taken; }
    Vector getIconShift() const { return iconShift; }
    const CellAnimation& getCellAnimation() const { return cellAnimation; }
    FlashAnimation* getFrameDecoration() const { return frameDecoration; }
    FlashAnimation* getRewardDecoration() const { return rewardDecoration; }
    BaseElement* getIcon() const { return icon; }
    BaseElement* getCheckMark() const { return checkMark; }

    /// The centre of a daily-gift quad on a screen of the size, its offset from the picture's centre scaled.
    static Vector screenPoint(ResourceId quad, Vector screen);
    /// The quad's size scaled from the daily gift's picture to the screen.
    static Vector screenSize(ResourceId quad, Vector screen);

protected:
    DSFSupport() = default;
    /// Places the cell at its row's position, sized as it.
    void placeAt(ResourceId position, Vector screen);
    void buildCellAnimation(int64_t resource, std::initializer_list<int32_t> clips);
    /// The past day's mark, disabled, centred at the point.
    void addCheckMark(Vector at);
    /// The frame decoration before the cell animation for the outer cells of the row, after it for the inner ones.
    void addFrameDecorationAndCell();
    /// The frame (true) or reward decoration of the day, at `iconOffset`, disabled; added by the caller.
    FlashAnimation* buildDecoration(bool frame);
    /// The small icon into the reward decoration and the count into the frame decoration.
    void addRewardPicture(float iconScale);
    void cellTimelineFinished(int32_t clip);

    int32_t index = 0;
    int32_t currentDay = 0;
    Rewards::Result reward;
    AppearedCallback onAppeared;
    std::function<void()> onTaken;
    CellAnimation cellAnimation;
    FlashAnimation* frameDecoration = nullptr;
    FlashAnimation* rewardDecoration = nullptr;
    BaseElement* icon = nullptr;
    BaseElement* countLabel = nullptr;
    BaseElement* checkMark = nullptr;
    RowQuads rowQuads;
    bool taken = false;
    Vector iconShift {};

private:
    using BaseElement::init;
};

/// The built-in cell: the cells of days 1 to 4 and the chest of day 5 from the daily gift's main animation.
class DSFSupportDefault : public DSFSupport {
public:
    /// Autoreleased and built for a screen of the size.
    static DSFSupportDefault* create(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                     AppearedCallback onAppeared, std::function<void()> onTaken, Vector screen);
    const char* className() const override { return "DSFSupportDefault"; }

private:
    DSFSupportDefault() = default;
    void build(Vector screen);
};

/// The sponsor's cell: its day pictures from the sponsor's pack and, when the pack has one, the day's character in
/// place of the reward's picture.
class DSFSupportCustomizable : public DSFSupport {
public:
    /// Autoreleased and built; the images and the character (may be null) become the cell's children.
    static DSFSupportCustomizable* create(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                          AppearedCallback onAppeared, std::function<void()> onTaken, Image* dayImage,
                                          Image* highlightImage, BaseElement* character, Vector screen);
    const char* className() const override { return "DSFSupportCustomizable"; }
    Vector iconOffset() const override;

private:
    DSFSupportCustomizable() = default;
    void build(Image* dayImage, Image* highlightImage, BaseElement* character, Vector screen);
};
