#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>

/// The no-ads edition's level grid of one pack, the pack selection's child 0: 24 level buttons with their stars,
/// numbers and medals, the last four (the special levels) closed until the pack's special levels open, and the
/// pack's cartoon. An unlocked level starts from a tap.
class LevelSelectController : public Mok2View, public ButtonDelegate {
public:
    enum Button : int32_t { Back = 0, Store = 1, Cartoon = 2, SpecialLock = 3, FirstLevel = 4 };
    static constexpr int32_t kLevels = 24;
    static constexpr int32_t kFirstSpecialLevel = 20;
    static constexpr int32_t kColumns = 5;

    /// Autoreleased, not initialised.
    static LevelSelectController* create();
    View* initWithParent(View* parent, int32_t pack);

    const char* className() const override { return "LevelSelectController"; }
    void onButtonPressed(int32_t buttonId) override;

    int32_t getPack() const { return pack; }
    /// The level's cell in the grid "lc", or null.
    BaseElement* getCell(int32_t level) const;

private:
    void buildView();
    BaseElement* createLevelCell(int32_t level, bool specialClosed);
    void openLevel(int32_t level);
    void openCartoon();

    int32_t pack = 0;
    BaseElement* grid = nullptr;
};
