/*
 * Builds the developer menu's pages from their sections and moves between them. Volume presses
 * that alternate three times call show, which builds the root page, starts its slide and hands it
 * to the delegate. Each page's buttons carry the page and its stack of parents. Pressing one to
 * change pages stores a transition in `frameSubscription`, and the next frame event runs it. Going
 * down pushes the current section on the stack, going back pops one, and the page to show is built
 * afresh each time.
 */
#include "game/devtools/Menu.h"

#include "game/devtools/FilledBox.h"
#include "game/devtools/MenuEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Shared.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace mok::debugmenu {

namespace {

// the bars are 13 per cent of the design height
constexpr float kMenuBarShare = 0.13f;
// a label never takes more than this share of the visible width
constexpr float kMenuLabelWidthShare = 0.8f;
constexpr int8_t kMenuTopCentre = BaseElement::TOP | BaseElement::HCENTER;
constexpr int8_t kMenuBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;

float visibleWidth()
{
    return ScreenSizeMgr::fullWidth;
}

float visibleHeight()
{
    return ScreenSizeMgr::fullHeight;
}

float barHeight()
{
    // Based on the design height, not the visible one: a design height of 1000 gives a bar of 130
    // whatever the screen shows.
    return kMenuBarShare * ScreenSizeMgr::designHeight;
}

RectangleElement* menuRectangle(RGBAColor color, float width, float height, int8_t alignment)
{
    RectangleElement* rectangle = createFilledBox(color, width, height);
    rectangle->setAnchors(alignment, alignment);
    return rectangle;
}

void playSlide(BaseElement* element, float fromX, float toX)
{
    // An earlier slide is stopped first, or two timelines would move the same element.
    element->stopActiveTimelines();
    Timeline* slide = Timeline::createWithMaxKeyFrames(2);
    // The first frame, at time 0, puts the element at its start, and the second eases it to its
    // end. Both set y to 0, so a sliding page has no vertical offset of its own.
    slide->addKeyFrame(KeyFrame::makePosition(fromX, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    slide->addKeyFrame(KeyFrame::makePosition(toX, 0.0f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, Menu::kSlideTime));
    element->addTimelineAndPlay(slide);
}

} // namespace

Menu::Menu(std::unique_ptr<MenuDelegate> delegate)
    : delegate(std::move(delegate))
    , root(std::make_shared<Section>("Debug Menu"))
{
    // The callbacks hold a bare `this`; the subscriptions are kept as members, so they end with
    // the menu.
    const auto bus = NX3::getEventBus();
    volumeUpSubscription = bus->subscribeVoid<events::VolumeUp>([this](const events::VolumeUp&) { handleVolumeKey(true); });
    volumeDownSubscription =
        bus->subscribeVoid<events::VolumeDown>([this](const events::VolumeDown&) { handleVolumeKey(false); });
}

void Menu::addSection(std::shared_ptr<Section> section)
{
    root->addSection(std::move(section));
}

void Menu::handleVolumeKey(bool up)
{
    // a repeated key starts the sequence again with itself
    if (!presses.empty() && presses.back() == up)
        presses.clear();
    // The queue therefore always alternates, and three entries mean up, down, up or down, up,
    // down. For up, up, down, up the menu opens at the fourth press, because the second one clears
    // the queue and counts as a new first.
    presses.push_back(up);
    if (presses.size() >= 3) {
        presses.clear();
        show();
    }
}

void Menu::show()
{
    // The root page has no parents, and this empty stack is how its "Back" knows to close the
    // menu.
    BaseElement* page = createSectionView(root, {});
    addAndPlayAppearance(page, true);
    delegate->present(page);
}

BaseElement* Menu::createSectionView(const std::shared_ptr<Section>& section, SectionStack parents) const
{
    const float width = visibleWidth();
    const float height = visibleHeight();
    const float bar = barHeight();
    RectangleElement* page = menuRectangle(delegate->backgroundColor(), width, height, BaseElement::CENTER);

    // takes every touch the page's own controls leave, so nothing under the page reacts
    Button* blocker =
        Button::createWithElements(BaseElement::createWithSize(width, height), BaseElement::createWithSize(width, height), -1);
    blocker->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Added before the bars and the list, so that they lie above it and stay usable.
    page->addChild(blocker);

    RectangleElement* titleBar = menuRectangle(delegate->barColor(), width, bar, kMenuTopCentre);
    BaseElement* title = createFittedLabel(section->getTitle(), width, bar);
    title->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    titleBar->addChild(title);
    page->addChild(titleBar);

    RectangleElement* bottomBar = menuRectangle(delegate->barColor(), width, bar, kMenuBottomCentre);
    BaseElement* back = createButton({"Back", [this, page, parents] { goBack(page, parents); }});
    back->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    bottomBar->addChild(back);
    page->addChild(bottomBar);

    VBox* list = VBox::alloc();
    list->initWithAlign(BaseElement::HCENTER, 0.0f, width);
    // sub-pages, then lines, then buttons, whatever order they were added in
    for (const auto& sub : section->getSections()) {
        // Each button gets its own copy of the stack. On page "Ads" with parents {root}, a
        // sub-page receives {root, Ads}, direct parent last, which is the end goBack pops from.
        SectionStack below = parents;
        below.push_back(section);
        list->addChild(createButton({sub->getTitle(), [this, page, sub, below] { openSubPage(page, sub, below); }}));
    }
    for (const StatusLabel& label : section->getStatusLabels())
        list->addChild(createStatusLabel(label));
    for (const MenuButton& button : section->getButtons())
        list->addChild(createButton(button));

    ScrollableContainer* scroller = ScrollableContainer::alloc();
    // The list must be filled by now, since its height is read here. With a height of 1000 and
    // bars of 130 there is room for 740: a list of 300 gets a view of 300, one of 2000 gets 740
    // and scrolls.
    scroller->initWithViewSize(list, width, std::min(height - 2.0f * bar, list->height));
    scroller->autorelease();
    scroller->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    page->addChild(scroller);
    return page;
}

BaseElement* Menu::createStatusLabel(const StatusLabel& label) const
{
    BaseElement* line = BaseElement::create();
    // The text function is copied, so the line does not depend on the section's vector, which may
    // move its labels when more are added. A label without a function shows an empty text.
    auto refresh = [this, line, text = label.text] {
        BaseElement* shown = createFittedLabel(text ? text() : std::string(), visibleWidth(), visibleHeight());
        shown->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        line->setSize(shown->width, shown->height);
        line->removeAllChildren();
        line->addChild(shown);
    };
    // Run once at once, so the line has its text and size before the list takes it in; the timer
    // does the later readings.
    refresh();
    // the callback is the line's own: it ends with the line
    line->scheduleCallback(refresh, kStatusRefresh, true);
    return line;
}

BaseElement* Menu::createButton(const MenuButton& button) const
{
    return delegate->createButton(button.title, button.action);
}

BaseElement* Menu::createFittedLabel(const std::string& text, float width, float height) const
{
    BaseElement* label = delegate->createLabel(text);
    const float fitWidth = std::min(kMenuLabelWidthShare * visibleWidth(), width);
    // Starting at 1 and taking the smaller factor each time means text can shrink but not grow.
    // With a screen and limit of 1000, a label 1600 wide gets 800 / 1600 = 0.5. A zero size skips
    // its step, which avoids a division by zero.
    float scale = 1.0f;
    if (fitWidth > 0.0f && label->width > 0.0f)
        scale = std::min(scale, fitWidth / label->width);
    if (height > 0.0f && label->height > 0.0f)
        scale = std::min(scale, height / label->height);
    label->setScale(scale);
    return label;
}

void Menu::addAndPlayAppearance(BaseElement* element, bool fromRight)
{
    const float width = visibleWidth();
    // On a screen 1000 wide the slide starts at 1000 or at -1000 and ends at 0.
    playSlide(element, fromRight ? width : -width, 0.0f);
}

void Menu::addAndPlayDisappearance(BaseElement* element, bool toLeft)
{
    const float width = visibleWidth();
    playSlide(element, 0.0f, toLeft ? -width : width);
    // The removal waits 0.6 seconds and the slide takes 0.4, so the page is out of view before it
    // goes.
    element->scheduleCallback([element] { element->markedForRemoval = true; }, kRemoveDelay, false);
}

void Menu::scheduleTransition(std::function<void()> transition) const
{
    // replacing the handle cancels a transition still pending: two presses in one frame run the later
    frameSubscription = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationWillRunFrame>(
        [this, transition = std::move(transition)](const NX3::Events::ApplicationWillRunFrame&) {
            // The subscription is ended after this one run; otherwise the transition would be
            // repeated on every frame.
            transition();
            frameSubscription.unsubscribe();
        });
}

void Menu::openSubPage(BaseElement* page, const std::shared_ptr<Section>& section, SectionStack parents) const
{
    // the page may leave the tree before the next frame; the transition keeps it
    scheduleTransition([this, kept = utility::shared<BaseElement>(page), section, parents] {
        addAndPlayDisappearance(kept.get(), true);
        BaseElement* next = createSectionView(section, parents);
        addAndPlayAppearance(next, true);
        delegate->present(next);
    });
}

void Menu::goBack(BaseElement* page, SectionStack parents) const
{
    scheduleTransition([this, kept = utility::shared<BaseElement>(page), parents]() mutable {
        addAndPlayDisappearance(kept.get(), false);
        // No parents means this was the root page: it slides out and nothing replaces it.
        if (parents.empty())
            return;
        const std::shared_ptr<Section> parent = parents.back();
        // Popping leaves the stack the parent itself needs: {root, Ads} becomes {root}, so "Back"
        // on "Ads" leads to the root. The lambda is mutable to allow this change to its own copy.
        parents.pop_back();
        // rebuilt, so the parent shows its section as it is now
        BaseElement* previous = createSectionView(parent, parents);
        addAndPlayAppearance(previous, false);
        delegate->present(previous);
    });
}

} // namespace mok::debugmenu
