/*
 * Builds the ad debug panel as a stack of rows, each with a name in the left 40% and coloured
 * cells from there on. `createAdNetworkDebugVisuals` collects the rows first and places them
 * afterwards from their heights. `createNetworkVisuals` makes a cell per supported format and
 * hands it to `createElementVisuals`, which adds the tap and the poll. A tap only writes to the
 * settings; colours change when a poll reads them back, so the "ALL" row and the network rows need
 * no links to each other.
 */
#include "game/devtools/sections/AdNetworkDebugVisuals.h"

#include "nxad/AdNetworkDebugSettings.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <vector>

namespace {

const RGBAColor kPanelGreen{0.0f, 0.4f, 0.0f, 0.95f};
const RGBAColor kPanelRed{0.8f, 0.0f, 0.0f, 0.95f};
const RGBAColor kPanelGrey{0.6f, 0.6f, 0.6f, 0.95f};
const RGBAColor kPanelSeparator{0.4f, 0.4f, 0.4f, 0.8f};
// Space between rows, and also the height of a separator.
constexpr float kPanelGap = 5.0f;
constexpr float kPanelCellGap = 7.0f;
// Seconds between two readings; a request that starts and ends between them never shows as a
// blink.
constexpr float kPanelPoll = 0.1f;
constexpr float kPanelHalfBlink = 0.25f;
// The one index under which a cell keeps its blink; `addBlink`, `restartBlink` and the first play
// must agree on it.
constexpr int32_t kPanelBlinkTimeline = 1;
// The order of the columns from left to right, which `letterOf` letters I, N, B.
const nxad::AdFormat kPanelFormats[] = {nxad::AdFormat(0), nxad::AdFormat(1), nxad::AdFormat(2)};
constexpr int8_t kPanelTopLeft = BaseElement::LEFT | BaseElement::TOP;

// The three size helpers read the design size at each call, not at static initialisation, when it
// may not be set yet.
float panelWidth()
{
    return ScreenSizeMgr::designWidth;
}

float rowHeight()
{
    return 0.055f * ScreenSizeMgr::designHeight;
}

float cellWidth()
{
    return 0.12f * panelWidth();
}

const char* letterOf(nxad::AdFormat format)
{
    switch (static_cast<int>(format)) {
    case 0: return "I";
    case 1: return "N";
    case 2: return "B";
    default: return "?";
    }
}

RGBAColor stateColor(bool on)
{
    return on ? kPanelGreen : kPanelRed;
}

/// A filled box whose colour is the element's own, kept from its children.
RectangleElement* panelBox(float width, float height, RGBAColor color)
{
    RectangleElement* box = RectangleElement::create();
    box->filled = 1;
    // White leaves the tint to `color`, the field that the blink and the polls change.
    box->rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    box->color = color;
    box->passColorToChildren = false;
    box->setSize(width, height);
    return box;
}

// Sets both anchors to the top left, so x and y are offsets from the parent's corner; anchors set
// earlier are lost. Returns the element so that the call can sit inside `addChild`.
BaseElement* placedAt(BaseElement* element, float x, float y)
{
    element->setAnchors(kPanelTopLeft, kPanelTopLeft);
    element->x = x;
    element->y = y;
    return element;
}

/// The state colour, grey, the state colour again: half a second, looped.
void addBlink(BaseElement* cell, RGBAColor color)
{
    // The capacity has to cover the key frames added below: one at 0 s and two of 0.25 s each.
    Timeline* blink = Timeline::createWithMaxKeyFrames(3);
    blink->addKeyFrame(KeyFrame::makeColor(color.r, color.g, color.b, color.a, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    blink->addKeyFrame(KeyFrame::makeColor(
        kPanelGrey.r, kPanelGrey.g, kPanelGrey.b, kPanelGrey.a, KeyFrame::FRAME_TRANSITION_EASE_IN, kPanelHalfBlink));
    blink->addKeyFrame(
        KeyFrame::makeColor(color.r, color.g, color.b, color.a, KeyFrame::FRAME_TRANSITION_EASE_OUT, kPanelHalfBlink));
    blink->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    cell->addTimelineWithIndex(blink, kPanelBlinkTimeline);
}

// The key frames hold the colour they were built with, so a new state needs a new timeline. The
// old one leaves first because both use the same index.
void restartBlink(BaseElement* cell, RGBAColor color)
{
    cell->color = color;
    if (cell->getTimeline(kPanelBlinkTimeline))
        cell->removeTimeline(kPanelBlinkTimeline);
    addBlink(cell, color);
    cell->playTimeline(kPanelBlinkTimeline);
}

// Without a label maker the cell stays empty but keeps its width, so the row's layout is the same.
BaseElement* nameCell(const std::string& name, const DebugLabelMaker& labelMaker)
{
    BaseElement* cell = BaseElement::createWithSize(0.4f * panelWidth(), rowHeight());
    placedAt(cell, 0.0f, 0.0f);
    if (labelMaker) {
        BaseElement* label = labelMaker(name);
        label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        cell->addChild(label);
    }
    return cell;
}

BaseElement* separator()
{
    return panelBox(panelWidth(), kPanelGap, kPanelSeparator);
}

/// A type that answers "ALL" over every registered network.
class TotalAdNetworkDebugSettings : public nxad::AdNetworkDebugSettingsContainer {
public:
    using AdNetworkDebugSettingsContainer::AdNetworkDebugSettingsContainer;
    std::string name() override { return "ALL"; }
};

} // namespace

BaseElement* createAdNetworkDebugVisuals(const DebugLabelMaker& labelMaker, const DebugInterstitialSystems& systems)
{
    BaseElement* panel = BaseElement::create();
    std::vector<BaseElement*> rows{separator()};
    // A local copy, so the sort below leaves the storage's own order alone.
    std::vector<std::shared_ptr<nxad::AdNetworkDebugSettings>> networks =
        nxad::AdNetworkDebugSettingsStorage::instance()->settings();
    if (labelMaker) {
        rows.push_back(createNetworkVisuals(std::make_shared<TotalAdNetworkDebugSettings>(networks), labelMaker, true));
        rows.push_back(separator());
    }
    // Stable, so networks of the same name keep the order in which the storage listed them.
    std::stable_sort(networks.begin(), networks.end(),
        [](const auto& a, const auto& b) { return a->name() < b->name(); });
    for (const auto& network : networks)
        rows.push_back(createNetworkVisuals(network, labelMaker, false));
    rows.push_back(separator());
    for (const auto& [name, system] : systems)
        rows.push_back(createInterstitialVisuals(name, system, labelMaker));
    rows.push_back(separator());

    // Each row starts one gap below the end of the last. With a design height of 1000, the first
    // separator is at 0 and 5 high, the next row at 10 and 55 high, the one after it at 70.
    float y = 0.0f;
    for (BaseElement* row : rows) {
        panel->addChild(placedAt(row, 0.0f, y));
        y += row->height + kPanelGap;
    }
    // The loop leaves `y` one gap past the last row, which is taken off here. The separators are
    // there even without networks, so the height can't turn negative.
    panel->setSize(panelWidth(), y - kPanelGap);
    return panel;
}

BaseElement* createNetworkVisuals(
    const std::shared_ptr<nxad::AdNetworkDebugSettings>& settings, const DebugLabelMaker& labelMaker, bool total)
{
    BaseElement* row = BaseElement::createWithSize(panelWidth(), rowHeight());
    row->addChild(nameCell(settings->name(), labelMaker));
    BaseElement* formats = BaseElement::createWithSize(0.6f * panelWidth(), rowHeight());
    row->addChild(placedAt(formats, 0.4f * panelWidth(), 0.0f));

    const nxad::AdFormats supported = settings->supportedFormats();
    // With a panel 1000 wide a cell is 120 wide, and the columns start at 0, 127 and 254.
    float x = 0.0f;
    for (nxad::AdFormat format : kPanelFormats) {
        // a column stays in place whether or not the network has its format, so rows line up
        const float column = x;
        x += cellWidth() + kPanelCellGap;
        if (!supported.count(format))
            continue;
        const bool loading = settings->isLoading(format);
        const RGBAColor color = stateColor(settings->isEnabled(format));
        RectangleElement* cell = panelBox(cellWidth(), rowHeight(), color);
        // The blink is added to idle cells too, but adding doesn't start it.
        addBlink(cell, color);
        // The poll reacts only to changes from its first reading, so a request that already runs
        // has to start blinking here.
        if (loading)
            cell->playTimeline(kPanelBlinkTimeline);
        if (total && labelMaker) {
            BaseElement* letter = labelMaker(letterOf(format));
            letter->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
            cell->addChild(letter);
        }
        createElementVisuals(settings, format, cell);
        formats->addChild(placedAt(cell, column, 0.0f));
    }
    return row;
}

void createElementVisuals(
    const std::shared_ptr<nxad::AdNetworkDebugSettings>& settings, nxad::AdFormat format, BaseElement* cell)
{
    // The tap area copies the cell's size at this moment, so the cell must have its final size
    // before this call.
    Button* tap = Button::createWithElements(BaseElement::createWithSize(cell->width, cell->height),
        BaseElement::createWithSize(cell->width, cell->height), -1);
    tap->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Nothing is repainted here: the poll picks up the flip within about 0.1 s. The handler shares
    // ownership of the settings, so they live as long as the button can be tapped.
    tap->addClickHandler(std::make_shared<std::function<void(Button*)>>(
        [settings, format](Button*) { settings->setEnabled(format, !settings->isEnabled(format)); }));
    cell->addChild(tap);

    // The lambda is mutable because `wasEnabled` and `wasLoading` carry the last reading over to
    // the next poll. `cell` is a plain pointer, held by a callback scheduled on that same cell.
    cell->scheduleCallback(
        [settings, format, cell, wasEnabled = settings->isEnabled(format),
            wasLoading = settings->isLoading(format)]() mutable {
            const bool enabled = settings->isEnabled(format);
            const bool loading = settings->isLoading(format);
            const RGBAColor color = stateColor(enabled);
            if (wasLoading && !loading) {
                // The blink may stop at any mix with grey, so the plain colour is set again. It
                // comes from the current reading, which also covers a flip in the same poll.
                cell->stopActiveTimelines();
                cell->color = color;
            } else if (loading && (!wasLoading || enabled != wasEnabled)) {
                // a new blink, so it turns around the new colour
                restartBlink(cell, color);
            } else if (!loading && enabled != wasEnabled) {
                cell->color = color;
            }
            wasEnabled = enabled;
            wasLoading = loading;
        },
        kPanelPoll, true);
}

// A null system is allowed and gives a bar that stays red.
BaseElement* createInterstitialVisuals(const std::string& name,
    const std::shared_ptr<nxad::InterstitialSystem>& system, const DebugLabelMaker& labelMaker)
{
    BaseElement* row = BaseElement::createWithSize(panelWidth(), rowHeight());
    row->addChild(nameCell(name, labelMaker));
    // as wide as the three format columns with their gaps
    RectangleElement* indicator =
        panelBox(3.0f * cellWidth() + 2.0f * kPanelCellGap, rowHeight(), stateColor(system && system->isReady()));
    // The bar has no blink to protect, so the colour is simply set at each poll without comparing
    // it to the last one.
    indicator->scheduleCallback(
        [system, indicator] { indicator->color = stateColor(system && system->isReady()); }, kPanelPoll, true);
    row->addChild(placedAt(indicator, 0.4f * panelWidth(), 0.0f));
    return row;
}
