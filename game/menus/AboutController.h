#pragma once

#include "game/shell/view/Mok2View.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <string>

class ScrollableContainer;

/// The settings' about screen: the logo, the version, the terms and privacy buttons, the credits and the maker's
/// logo in one column that scrolls by itself until the player touches the screen.
class AboutController : public Mok2View, public ButtonDelegate {
public:
    enum Button : int32_t { Terms = 0, Privacy = 1, Back = 2 };
    /// Design units a second.
    static constexpr float kScrollSpeed = 30.0f;

    /// Autoreleased, not initialised.
    static AboutController* create();
    /// "%1 (%2)": the short version and the build number.
    static std::string versionLine();

    const char* className() const override { return "AboutController"; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    View* initWithParent(View* parent) override;
    void onActivated() override;
    void onButtonPressed(int32_t buttonId) override;

    ScrollableContainer* getScrollContainer() const { return scrollContainer; }
    bool isAutoScrolling() const { return autoScroll; }

private:
    void createElements();
    BaseElement* createColumn();
    void addDecoration(int8_t edge, float flip);

    ScrollableContainer* scrollContainer = nullptr;
    bool autoScroll = true;
};
