#pragma once

#include <cstdint>
#include <memory>

class SoloObject;
class XMLNode;

/// The map screen, told which solo object was pressed: type 0 ads, 1 apps, 2 missions.
class SoloObjectDelegate {
public:
    virtual void onSoloObjectPressed(SoloObject* object, int32_t type) = 0;
    virtual ~SoloObjectDelegate() = default;
};

/// A free-standing tappable thing on the map that is no node of the level graph: the
/// coins pot, the more-games letter or the missions icon. The model keeps its kind and
/// place; the map screen makes its element.
class SoloObject {
public:
    enum Kind : int32_t { Ads = 1, Apps = 2, Missions = 3 };

    /// For "soloAds", "soloApps" and "missions"; null for any other tag.
    static std::unique_ptr<SoloObject> createSoloObject(XMLNode* element);

    /// Half the screen height beyond the 960-unit design height, in design units.
    static float verticalMargin();

    int32_t getKind() const { return kind; }
    /// The type the delegate hears: the kind less one.
    int32_t getType() const { return kind - 1; }
    float getX() const { return x; }
    float getY() const { return y; }
    void setDelegate(SoloObjectDelegate* newDelegate) { delegate = newDelegate; }
    /// Tells the delegate, when there is one.
    void onPressed();

private:
    SoloObject(int32_t objectKind, XMLNode* element);

    int32_t kind = 0;
    SoloObjectDelegate* delegate = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
