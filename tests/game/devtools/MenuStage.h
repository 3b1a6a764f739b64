/*
 * Gives debug menu tests a delegate that builds plain boxes instead of styled widgets, and a
 * fixture with a fixed screen size. The delegate files the text and action of what it makes under
 * the element's address, so a test can take a presented page, read its elements with textOf and
 * run a button with press. The fixture sets the global screen sizes, posts frame events on request
 * and drains the autorelease pool at the end.
 */
#pragma once

#include "game/devtools/MenuDelegate.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

/// A menu delegate whose labels are plain boxes 12 units per character by 40 and whose
/// buttons are 300 × 60 boxes; it remembers every element's text and every button's action
/// and presents pages on a stage element.
class StageMenuDelegate : public mok::debugmenu::MenuDelegate {
public:
    static constexpr float kCharWidth = 12.0f;
    static constexpr float kLabelHeight = 40.0f;

    RGBAColor backgroundColor() override { return {0.1f, 0.2f, 0.3f, 0.9f}; }
    RGBAColor barColor() override { return {0.4f, 0.5f, 0.6f, 1.0f}; }
    BaseElement* createLabel(const std::string& text) override
    {
        // The width follows from the text, so layouts can be worked out by hand: "Ads" is 3 × 12 =
        // 36 units wide.
        BaseElement* label = BaseElement::createWithSize(kCharWidth * static_cast<float>(text.size()), kLabelHeight);
        texts[label] = text;
        return label;
    }
    BaseElement* createButton(const std::string& title, std::function<void()> action) const override
    {
        Button* button = Button::createWithElements(
            BaseElement::createWithSize(300.0f, 60.0f), BaseElement::createWithSize(300.0f, 60.0f), -1);
        texts[button] = title;
        // The action goes into the map and is not attached to the button; press() is what runs it.
        actions[button] = std::move(action);
        return button;
    }
    void present(BaseElement* page) override
    {
        stage->addChild(page);
        presented.push_back(page);
    }

    std::string textOf(BaseElement* element) const
    {
        const auto found = texts.find(element);
        // An element this delegate did not make gives an empty text.
        return found == texts.end() ? std::string() : found->second;
    }
    void press(BaseElement* button) const
    {
        const auto found = actions.find(button);
        // On failure the assertion returns from press(), so the end iterator is not used.
        ASSERT_NE(found, actions.end()) << "not a button of this delegate";
        found->second();
    }

    utility::shared<BaseElement> stage{BaseElement::create()};
    std::vector<BaseElement*> presented;
    // Both maps are mutable because createButton is const and still has to record what it made.
    mutable std::map<const BaseElement*, std::string> texts;
    mutable std::map<const BaseElement*, std::function<void()>> actions;
};

/// The 640 × 960 layout on a screen of the same size, restored afterwards.
class MenuScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // TearDown restores by index, so this order has to match the one there.
        saved = {ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight, ScreenSizeMgr::fullWidth,
            ScreenSizeMgr::fullHeight};
        ScreenSizeMgr::designWidth = ScreenSizeMgr::fullWidth = 640.0f;
        ScreenSizeMgr::designHeight = ScreenSizeMgr::fullHeight = 960.0f;
    }
    void TearDown() override
    {
        ScreenSizeMgr::designWidth = saved[0];
        ScreenSizeMgr::designHeight = saved[1];
        ScreenSizeMgr::fullWidth = saved[2];
        ScreenSizeMgr::fullHeight = saved[3];
        // Comes last, so derived fixtures have already let go of their hooks when pooled elements
        // are released.
        ZAutoreleasePool::drain();
    }

    // Posts one frame event to the shared bus, so a test decides when a frame happens.
    static void runFrame() { NX3::getEventBus()->post(NX3::Events::ApplicationWillRunFrame{}); }
    static NX::Touch touchAt(float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        return touch;
    }

    std::vector<float> saved;
};
