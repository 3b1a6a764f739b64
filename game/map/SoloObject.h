#pragma once

#include "game/map/HeldElement.h"

#include <cstdint>
#include <functional>
#include <memory>

class SoloObject;
class XMLNode;

/// The map screen, told which solo object was pressed: type 0 ads, 1 apps, 2 missions.
class SoloObjectDelegate {
public:
    virtual void onSoloObjectPressed(SoloObject* object, int32_t type) = 0;
    virtual ~SoloObjectDelegate() = default;
};

/// A free-standing tappable thing on the map that is no node of the level graph: the coins pot, the more-games
/// letter or the missions icon. The model reads its tag and place and tells a press to the map screen; its element,
/// made by the maker the map screen installs for the object's class, is made on the first request and kept until
/// released.
class SoloObject {
public:
    enum Kind : int32_t { Ads = 1, Apps = 2, Missions = 3 };

    /// For "soloAds", "soloApps" and "missions"; null for any other tag.
    static std::unique_ptr<SoloObject> createSoloObject(XMLNode* element);

    /// Half the screen height beyond the 960-unit design height, in design units.
    static float verticalMargin();

    virtual ~SoloObject() = default;
    SoloObject(const SoloObject&) = delete;
    SoloObject& operator=(const SoloObject&) = delete;

    int32_t getKind() const { return kind; }
    /// The type the delegate hears of a press.
    virtual int32_t getType() const = 0;
    float getX() const { return x; }
    float getY() const { return y; }
    void setDelegate(SoloObjectDelegate* newDelegate) { delegate = newDelegate; }
    /// Tells the delegate, when there is one.
    void onPressed();

    /// The element, made and retained on the first call; null while nothing makes one.
    BaseElement* createElement();
    /// Lets go of the element; the next request makes a new one.
    void releaseElement();
    BaseElement* getElement() const { return element.get(); }

protected:
    SoloObject(int32_t objectKind, XMLNode* element);
    /// A new autoreleased element for the object; null without a maker.
    virtual BaseElement* makeElement() = 0;

private:
    int32_t kind = 0;
    SoloObjectDelegate* delegate = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    HeldElement element;
};

/// A solo object class of a kind, the type a press tells and the element maker the map screen installs.
template <class Self, int32_t objectKind, int32_t pressType>
class SoloObjectOf : public SoloObject {
public:
    explicit SoloObjectOf(XMLNode* node) : SoloObject(objectKind, node) { }
    int32_t getType() const override { return pressType; }

    static inline std::function<BaseElement*(Self*)> elementMaker;

protected:
    BaseElement* makeElement() override { return elementMaker ? elementMaker(static_cast<Self*>(this)) : nullptr; }
};

/// The coins pot, or during a sponsorship the sponsor's hero ("soloAds").
class SoloAdsObject final : public SoloObjectOf<SoloAdsObject, SoloObject::Ads, 0> {
public:
    using SoloObjectOf::SoloObjectOf;
};

/// The more-games letter ("soloApps").
class SoloAppObject final : public SoloObjectOf<SoloAppObject, SoloObject::Apps, 1> {
public:
    using SoloObjectOf::SoloObjectOf;
};

/// The missions icon with the nearest deadline ("missions").
class SoloMissionsObject final : public SoloObjectOf<SoloMissionsObject, SoloObject::Missions, 2> {
public:
    using SoloObjectOf::SoloObjectOf;
};
