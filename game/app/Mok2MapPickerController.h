#pragma once

#include "game/devtools/ZMapPickerView.h"

/// The product's map picker, child 6 of the root: it never lists the game-design
/// document, moves on through the loader's own level order outside development,
/// reopens the current map by name, and while debugging remembers the last map
/// under "MY_LEVEL" with a fixed test map as the fallback.
class Mok2MapPickerController : public ZMapPickerView {
public:
    /// Autoreleased, not initialised.
    static Mok2MapPickerController* create();

    const char* className() const override { return "Mok2MapPickerController"; }
    void loadNextMap() override;
    void reloadCurrentMap() override;
    void showList(ZArray<ZString>* names) override;

    /// An autoreleased copy of the loader's current map name; null without one.
    static ZString* getCurrentMapName(Mok2MapPickerController* controller);
    /// While debugging, stores the name under "MY_LEVEL" and writes it out at once.
    static void storeCurrentMapName(Mok2MapPickerController* controller, ZString* name);
    /// While debugging, the stored name or the test map; otherwise null.
    static ZString* getStoredMapName();
    /// The entry in that row (the pack is not used), or the test map when the row holds none.
    static ZString* getEntryName(Mok2MapPickerController* controller, int32_t pack, int32_t row);
};
