#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class CartoonNodeDelegate;
class ChestNodeDelegate;
class CustomScrollableContainer;
class GatesNodeDelegate;
class GraphNode;
class LevelNodeDelegate;
class MapGubbo;
class GraphElement;
class SoloObjectDelegate;

/// The map on screen: one screen high, scrolling sideways over the pack pages, the lines, the
/// node elements and the character, which it keeps in the middle of the screen while it jumps.
/// Without a level node for the character (a bad map) the map shows no character.
class MapElement : public BaseElement {
public:
    /// Autoreleased, built from the map structure.
    static MapElement* create();
    const char* className() const override { return "MapElement"; }

    void setLevelNodeDelegate(LevelNodeDelegate* delegate);
    void setGatesNodeDelegate(GatesNodeDelegate* delegate);
    void setChestNodeDelegate(ChestNodeDelegate* delegate);
    void setCartoonNodeDelegate(CartoonNodeDelegate* delegate);
    void setSoloObjectDelegate(SoloObjectDelegate* delegate);

    void update(float delta) override;
    void show() override;
    /// The stencil is cleared first: the status bar's gauges draw with it.
    void draw() override;
    /// Every node forgets its element.
    void dealloc() override;

    /// The scroll position that puts the character in the middle, within the map.
    static float scrollFor(float characterX, float screenWidth, float mapWidth);
    void scrollToCharacter();

    MapGubbo* getCharacter() const { return character; }
    /// The sign at the map's right edge saying that more levels come; null while its file is not loaded.
    BaseElement* getComingSoonSign() const { return comingSoonSign; }
    /// The sign's text in the strings table.
    static constexpr int32_t kComingSoonText = 577;
    CustomScrollableContainer* getContainer() const { return container; }
    BaseElement* getContent() const { return content; }
    /// From now on the map's nodes make their elements: a level's, a gate's, a chest's, a cartoon's, and a path
    /// point's that draws nothing. Installing again changes nothing.
    static void installNodeMakers();

private:
    MapElement() = default;
    void build();
    void addPages();
    void addComingSoonSign();
    void addSoloObjects();
    void addCharacter();

    BaseElement* content = nullptr;
    CustomScrollableContainer* container = nullptr;
    MapGubbo* character = nullptr;
    BaseElement* comingSoonSign = nullptr;
};
