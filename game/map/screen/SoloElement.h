#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

class SoloObject;

/// What a solo object looks like on the map: it stands at the object's place and hands every press (whatever the
/// button) to its object, which tells the map screen.
class SoloElement : public BaseElement, public ButtonDelegate {
public:
    const char* className() const override { return "SoloElement"; }
    /// Centred on (x, y) of the map's content; the owner is not retained and may be null.
    virtual SoloElement* initWithPos(float atX, float atY, SoloObject* object);
    virtual void onPressed();
    void onButtonPressed(int32_t) override { onPressed(); }

    SoloObject* getOwner() const { return owner; }

    /// From now on the solo objects make these elements: the sponsor's hero during a campaign with a map picture,
    /// else the coins pot, for the ads object; the letter for the apps object; the icon with its deadline timer for
    /// the missions object. Installing again changes nothing.
    static void installMakers();

protected:
    SoloElement() = default;

private:
    SoloObject* owner = nullptr;
};
