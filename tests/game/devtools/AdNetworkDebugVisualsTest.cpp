/*
 * Builds the debug panel that shows ad networks as rows and ad formats as coloured cells, then
 * checks its layout, its taps and its blinking. The panel works on settings objects shared across
 * the process, so the tests change those objects directly or tap a cell, and then read the other
 * side. A cell learns of a change by polling in update(), so a colour is checked after time has
 * been passed to the cell by hand. Resetting the settings before and after each test keeps one
 * test's state out of the next.
 */
#include "game/devtools/sections/AdNetworkDebugVisuals.h"

#include "nxad/AdNetworkDebugSettings.h"
#include "nxad/DfpDebugSettings.h"
#include "nxad/GoogleImaDebugSettings.h"
#include "nxad/SupersonicDebugSettings.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/RectangleElement.h"
#include "tests/game/devtools/MenuStage.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Green stands for a format that is on and red for one that is off; grey is the other colour of
// the blink while a request is loading.
const RGBAColor kGreen{0.0f, 0.4f, 0.0f, 0.95f};
const RGBAColor kRed{0.8f, 0.0f, 0.0f, 0.95f};
const RGBAColor kGrey{0.6f, 0.6f, 0.6f, 0.95f};

// Child positions in a panel built with labels. Without a label maker the ALL row and one
// separator are left out, so DFP moves from 3 to 1 and these values no longer apply.
enum PanelRow { kFirstSeparator, kAllRow, kSecondSeparator, kDfpRow, kImaRow, kSupersonicRow };

void expectColor(const RGBAColor& color, const RGBAColor& expected, const char* note = "")
{
    SCOPED_TRACE(note);
    EXPECT_NEAR(color.r, expected.r, 1e-4);
    EXPECT_NEAR(color.g, expected.g, 1e-4);
    EXPECT_NEAR(color.b, expected.b, 1e-4);
    EXPECT_NEAR(color.a, expected.a, 1e-4);
}

/// The three networks the ad layer registers, every format on and idle.
class AdNetworkDebugVisualsTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // The tests use these positions: 0 is Supersonic, 1 is DFP and 2 is Google IMA. This
        // differs from the panel's order, which goes by name.
        networks = {nxad::storedSettingsInstance<nxad::SupersonicDebugSettings>(),
            nxad::storedSettingsInstance<nxad::DfpDebugSettings>(),
            nxad::storedSettingsInstance<nxad::GoogleImaDebugSettings>()};
        resetNetworks();
    }
    void TearDown() override
    {
        // The settings objects outlive the fixture, so a format left off or loading would show up
        // in later tests.
        resetNetworks();
        MenuScreenTest::TearDown();
    }
    void resetNetworks()
    {
        for (const auto& network : networks) {
            for (int format = 0; format < 3; ++format) {
                network->setEnabled(nxad::AdFormat(format), true);
                network->setLoading(nxad::AdFormat(format), false);
            }
        }
    }

    BaseElement* panel(bool withLabels)
    {
        // An empty function tells the panel that it cannot make labels.
        DebugLabelMaker maker;
        if (withLabels)
            maker = [this](const std::string& text) { return labels.createLabel(text); };
        return createAdNetworkDebugVisuals(maker, {{"Video", nullptr}, {"Static", nullptr}});
    }
    // The first child of a row is its name cell, whose first child is the label; a cell without a
    // label gives an empty string.
    std::string nameOf(BaseElement* row) const
    {
        BaseElement* nameCell = row->getChild(0);
        return nameCell->childrenCount() ? labels.textOf(nameCell->getChild(0)) : std::string();
    }
    /// The row's cells by column (x position), letter or "-" for an empty column.
    Lines cellsOf(BaseElement* row) const
    {
        Lines cells(3, "-");
        BaseElement* area = row->getChild(1);
        for (int32_t i = 0; i < area->childrenCount(); ++i) {
            BaseElement* cell = area->getChild(i);
            // Columns are 0.12 * 640 + 7 = 83.8 apart, and adding 0.5 before the cast rounds to
            // the nearest one: x = 167.6 gives 2.5 and so column 2.
            const auto column = static_cast<size_t>(cell->x / (0.12f * 640.0f + 7.0f) + 0.5f);
            // Two children are a letter and a button; a cell with the button alone has no letter
            // and is noted as "#".
            const std::string letter = cell->childrenCount() == 2 ? labels.textOf(cell->getChild(0)) : "";
            cells.at(column) = letter.empty() ? "#" : letter;
        }
        return cells;
    }
    static void tap(BaseElement* cell)
    {
        // The button is the last child whether or not a letter comes before it. The touches are
        // given in the button's own coordinates, at its centre.
        auto* button = dynamic_cast<Button*>(cell->getChild(cell->childrenCount() - 1));
        ASSERT_NE(button, nullptr);
        button->onTouchDown(touchAt(button->width / 2.0f, button->height / 2.0f));
        button->onTouchUp(touchAt(button->width / 2.0f, button->height / 2.0f));
        button->update(0.5f);
    }

    StageMenuDelegate labels;
    std::vector<std::shared_ptr<nxad::AdNetworkDebugSettings>> networks;
};

} // namespace

TEST_F(AdNetworkDebugVisualsTest, AllRowThenTheNetworksByNameThenTheSystemsByName)
{
    BaseElement* built = panel(true);
    ASSERT_EQ(built->childrenCount(), 10);
    EXPECT_FLOAT_EQ(built->width, 640.0f);
    const float row = 0.055f * 960.0f;
    // Six rows of 52.8, four separators of 5 and nine gaps of 5 between the ten children add up to
    // 381.8.
    EXPECT_FLOAT_EQ(built->height, 6 * row + 4 * 5.0f + 9 * 5.0f) << "rows and separators with gaps of 5";
    Lines names;
    for (int32_t i = 0; i < built->childrenCount(); ++i) {
        BaseElement* child = built->getChild(i);
        // Separators are recognised by their height of 5, as a row is 52.8 high.
        names.push_back(child->height == 5.0f ? "---" : nameOf(child));
    }
    EXPECT_EQ(names, (Lines{"---", "ALL", "---", "DFP", "Google IMA", "Supersonic", "---", "Static", "Video", "---"}));

    struct Case {
        const char* name;
        PanelRow row;
        Lines cells;
    };
    const Case cases[] = {
        {"ALL: lettered, no middle column", kAllRow, {"I", "-", "B"}},
        {"DFP: interstitial and banner", kDfpRow, {"#", "-", "#"}},
        {"Google IMA: interstitial", kImaRow, {"#", "-", "-"}},
        {"Supersonic: interstitial", kSupersonicRow, {"#", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellsOf(built->getChild(c.row)), c.cells);
    }
}

TEST_F(AdNetworkDebugVisualsTest, WithoutALabelMakerThereIsNoAllRowAndNoText)
{
    BaseElement* built = panel(false);
    ASSERT_EQ(built->childrenCount(), 8);
    EXPECT_EQ(built->getChild(1)->getChild(0)->childrenCount(), 0) << "DFP's name cell is empty";
    EXPECT_EQ(cellsOf(built->getChild(1)), (Lines{"#", "-", "#"}));
}

TEST_F(AdNetworkDebugVisualsTest, TappingAnAllCellTurnsEveryNetworkOffThenOn)
{
    // With Google IMA off beforehand, flipping each network separately would turn it on at the
    // first tap; the test requires one common state for all three.
    networks[2]->setEnabled(nxad::AdFormat::Interstitial, false); // one of them off already
    BaseElement* built = panel(true);
    BaseElement* allInterstitial = built->getChild(kAllRow)->getChild(1)->getChild(0);
    tap(allInterstitial);
    for (const auto& network : networks)
        EXPECT_FALSE(network->isEnabled(nxad::AdFormat::Interstitial)) << network->name();
    tap(allInterstitial);
    for (const auto& network : networks)
        EXPECT_TRUE(network->isEnabled(nxad::AdFormat::Interstitial)) << network->name();
    EXPECT_TRUE(networks[1]->isEnabled(nxad::AdFormat::Banner)) << "the other format untouched";
}

TEST_F(AdNetworkDebugVisualsTest, ACellFollowsItsStateAndBlinksWhileLoading)
{
    BaseElement* built = panel(true);
    // DFP has no cell in the middle column, so its banner is the second child although it stands
    // in the third column.
    BaseElement* dfpBanner = built->getChild(kDfpRow)->getChild(1)->getChild(1);
    expectColor(dfpBanner->color, kGreen);

    tap(dfpBanner);
    dfpBanner->update(0.1f);
    expectColor(dfpBanner->color, kRed, "turned off, seen at the next poll");

    // the poll that sees a change starts the blink, which runs from that frame on
    networks[1]->setLoading(nxad::AdFormat::Banner, true);
    // The blink counts the 0.1 s of the poll that starts it: 0.1 + 0.15 puts it at 0.25 s, where
    // it is grey, and another 0.25 at 0.5 s, back at the state colour.
    dfpBanner->update(0.1f);
    dfpBanner->update(0.15f);
    expectColor(dfpBanner->color, kGrey, "a quarter second in, the blink is grey");
    dfpBanner->update(0.25f);
    expectColor(dfpBanner->color, kRed, "and back to red at half a second");

    networks[1]->setEnabled(nxad::AdFormat::Banner, true);
    // The change is seen in this update and the count begins again, so grey returns after 0.1 +
    // 0.15 s. Had the old blink run on, it would have stood at 0.75 s instead.
    dfpBanner->update(0.1f);
    dfpBanner->update(0.15f);
    expectColor(dfpBanner->color, kGrey, "toggled while blinking: the blink starts again");
    dfpBanner->update(0.25f);
    expectColor(dfpBanner->color, kGreen, "now around green");

    networks[1]->setLoading(nxad::AdFormat::Banner, false);
    dfpBanner->update(0.1f);
    expectColor(dfpBanner->color, kGreen, "the request ended: the state colour");
    // A further 0.3 s would take a blink that was still running well away from the state colour,
    // so staying green shows that it has stopped.
    dfpBanner->update(0.3f);
    expectColor(dfpBanner->color, kGreen, "no more blinking");
}
