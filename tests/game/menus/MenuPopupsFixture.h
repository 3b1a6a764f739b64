#pragma once

// The menu popups over the generated sample bundle: the store's fixture (its art, the signed catalogue, a fake
// platform store the test answers, a root view) with the chest and energy art loaded; taps land on an element's
// centre through the root view.

#include "game/menus/CommonGiftPopup.h"
#include "game/shell/LabelDefaults.h"
#include "nxkit/ui/Popup.h"
#include "tests/game/store/screen/StoreScreensFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <string>
#include <vector>

/// The text of a gift popup's count; "(none)" when it shows none.
inline std::string giftCountText(CommonGiftPopup* popup)
{
    BaseElement* label = popup->getCountLabel();
    const std::vector<std::string> texts = label ? labelTexts(label) : std::vector<std::string>{};
    return texts.empty() ? std::string("(none)") : texts[0];
}

class MenuPopupsTest : public StoreScreensTest {
protected:
    void SetUp() override
    {
        StoreScreensTest::SetUp();
        // the start-up's ink and fonts, so the labels read as they do in the game
        installLabelDefaults();
        for (int64_t resource : {IMG_MAP_CHEST_UNLOCK_POPUP, FL_MAP_CHEST_UNLOCK_POPUP, FL_POPUP_ENERGY})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }

    /// A frame drawn (it places the elements), a touch down and up at the element's centre, then a frame.
    void tap(BaseElement* element)
    {
        drawView();
        NX::Touch touch;
        touch.x = element->drawX + element->width / 2.0f;
        touch.y = element->drawY + element->height / 2.0f;
        view->onTouchDown(touch);
        view->onTouchUp(touch);
        run(1.0f / 60.0f);
    }

    /// Shown on the root view, its show animation over.
    template <class T>
    T* shown(T* popup)
    {
        popup->showIn(view);
        run(1.0f);
        return popup;
    }

    /// Whether a child of the root view has the class name.
    bool showing(const char* className)
    {
        for (int32_t i = 0; i < view->childrenCount(); ++i)
            if (BaseElement* child = view->getChild(i))
                if (!child->markedForRemoval && std::string(child->className()) == className)
                    return true;
        return false;
    }
};
