#pragma once

#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/RectangleElement.h"

#include <cstdint>
#include <functional>

class Text;
class ZString;

/// The in-level panel of developer switches. With the development switch off it is an empty
/// rectangle; with it on, its buttons send their ids to the handler and change nothing themselves.
class DebugMenu : public RectangleElement, public ButtonDelegate {
public:
    enum ButtonId : int32_t {
        RECORD_1 = 0,
        RECORD_2 = 1,
        RECORD_3 = 2,
        DRAG = 3,
        SHAPES = 4,
        MY_LEVEL = 5,
        RENDERING = 6,
        MAP_PICKER = 7,
    };

    /// Constructed and autoreleased; the caller runs `initWithHandler`.
    static DebugMenu* alloc();
    const char* className() const override { return "DebugMenu"; }
    /// levelsMode 1 (production levels) shows a label in place of the map picker's button.
    /// The handler is told the id of every press.
    virtual DebugMenu* initWithHandler(std::function<void(int32_t)> onPress, int32_t levelsMode);
    void onButtonPressed(int32_t id) override;
    /// Null keeps the name shown.
    void setMapName(ZString* name);
    Text* getMapNameText() const { return mapNameText; }

private:
    DebugMenu() = default;
    void buildContent(int32_t levelsMode);

    std::function<void(int32_t)> onPress;
    Text* mapNameText = nullptr;
};
