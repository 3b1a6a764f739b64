/*
 * Shows a level's three modes as tabs, medals and a card with goals and scores, either on the
 * result screen or over the map. showForTab resets the state and starts the first clips; from
 * there timelineFinished drives the sequence and starts the next step when a clip ends. The card
 * turns between its goals side and its score side, where numbers count up and medal frames light
 * in order. tabLock rules which tabs accept a tap, and button presses leave through the delegate.
 * A tutorial mode narrows what can be touched to lead the player to a tab and its play button.
 */
#include "game/level/BlueStartHub.h"

#include "game/level/ElementPieces.h"
#include "game/level/FBLevelLeaderboard.h"
#include "game/online/AdConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/screen/MissionPanel.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ZMapLoader.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/ElementTimelines.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/InputManager.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

// The arrays of this size share one order: 0 normal, 1 fruit challenge, 2 challenge. Tabs, medals,
// scores, goal boxes and score lines are all indexed this way, so reordering one means reordering
// the rest.
constexpr int32_t kModes = 3;
/// The header's tab shades, by tab, and each tab's pictogram: the normal mode's stars, the fruit challenge's fruit,
/// the challenge's goal badge.
const char* const kTabNames[kModes] = {"tab_1", "tab_2", "tab_3"};
const ResourceId kTabIconQuads[kModes] = {IMG_MISSION_INFO_requirement_stars_3, IMG_MISSION_INFO_requirement_fruits,
                                          IMG_MISSION_INFO_requirement_points};
/// Seconds from a new play button to the tutorial finger over it: a frame drawn in between places the button.
constexpr float kPlayFingerDelay = 0.1f;
/// The pictogram's height against its tab's.
constexpr float kTabIconHeight = 0.8f;
/// The card's height from a one-row goal box's top down to the result's total bar, which is drawn over the card.
constexpr float kGoalRoom = 140.0f;
constexpr RGBAColor kTextColour{0.0f, 0.34117648f, 0.49803922f, 1.0f};
constexpr uint8_t kLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
constexpr uint8_t kEaseOut = KeyFrame::FRAME_TRANSITION_EASE_OUT;
constexpr uint8_t kImmediate = KeyFrame::FRAME_TRANSITION_IMMEDIATE;

// The element file's pieces, by part and timeline number.
enum Piece : int32_t {
    // The values are passed to playTimeline as they are and compared again in timelineFinished.
    // Several entries are the first of a run addressed by adding a mode or slot: FRAME_APPEAR + 2
    // is clip 17, and MEDAL_EARNED + 1 is clip 39.
    HEADER_RESULT = 6,
    HEADER_MAP = 7,
    PLANK_RESULT = 8,
    PLANK_RESULT_TAB = 9,
    PLANK_MAP_TAB = 10,
    PLANK_MAP = 11,
    CARD_SHOW = 12,
    CARD_FLIP = 13,
    CARD_REVEAL = 14,
    FRAME_APPEAR = 15,
    FRAME_SETTLE = 18,
    SCORE_PANEL_OTHER = 21,
    SCORE_PANEL_PLAYED = 24,
    TOTAL_FIRST = 27,
    TOTAL_THREE_NEW = 30,
    TOTAL_THREE_OWNED = 31,
    TOTAL_CHALLENGE_NEW = 32,
    TOTAL_LAST = 33,
    SCORE_LINE = 34,
    MEDAL_EARNED = 38,
    MEDAL_OWNED = 41,
    MEDAL_EMPTY = 44,
    // A base for modes 1 and 2, whose intros are clips 47 and 48. Clip 46 itself is the third
    // medal's empty pose (44 + 2), so this value is not used without an offset.
    MEDAL_INTRO = 46,
    TITLE = 50,
};
constexpr int32_t kPanelPopIn = 0;
constexpr int32_t kPanelPopOut = 1;
constexpr float kMapPanelY = -115.0f;
constexpr float kMapAdvance = 0.9f;

Timeline* colourTimeline(RGBAColor from, RGBAColor to, float seconds)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeColor(from.r, from.g, from.b, from.a, kImmediate, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(to.r, to.g, to.b, to.a, kLinear, seconds));
    return timeline;
}

/// The hub's fade-in of a piece, 0.3 s.
Timeline* appearTimeline()
{
    return colourTimeline({1, 1, 1, 0}, {1, 1, 1, 1}, 0.3f);
}

Text* hubText(int64_t font, ZString* string, float scale)
{
    Text* text = Text::createWithFontAndString(font, string);
    text->color = kTextColour;
    text->setScale(scale);
    text->setAnchorAndParentAnchor(BaseElement::CENTER);
    return text;
}

/// Empties the holder and centres the element in it.
void putInto(BaseElement* holder, BaseElement* element)
{
    // namedChild results are passed straight in, so a name the art lacks simply leaves the element
    // unplaced.
    if (!holder || !element)
        return;
    holder->removeAllChildren();
    element->setAnchorAndParentAnchor(BaseElement::CENTER);
    holder->addChild(element);
}

ZString* modeScoreLabel(int32_t mode)
{
    static const int32_t kLabels[kModes] = {234, 235, 236};
    return menuString(kLabels[mode]);
}

/// Hidden now and taken out of its parent at the parent's next update, never inside its own.
void removeLater(BaseElement* element)
{
    BaseElement* parent = element ? element->parent : nullptr;
    if (!parent)
        return;
    element->setEnabled(false);
    // The callback holds bare pointers, so parent and element both have to exist until that
    // update.
    parent->scheduleCallback([parent, element] { parent->removeChild(element); }, 0.0f, false);
}

bool prefFlag(ZString* key)
{
    return readPrefsBool(key);
}

/// Reads the level file's "challenge" and "fruit_challenge" nodes into the mode instances.
class ChallengesXMLDelegate : public XMLDomLoaderDelegate {
public:
    void xmlLoaded(XMLNode* root, ZString*, bool success) override
    {
        // A failed load leaves the three instances as they were.
        if (!root || !success)
            return;
        // All three are cleared before reading, so a level without a node for some mode doesn't
        // keep the goals of the level loaded before it. The nodes are looked for exactly two
        // levels below the root.
        LevelChallenge::defaultInstance().resetDefault();
        LevelChallenge::challengeInstance().reset();
        LevelChallenge::fruitChallengeInstance().reset();
        ZString* challenge = ZString::createWithUtf8("challenge");
        ZString* fruitChallenge = ZString::createWithUtf8("fruit_challenge");
        for (int32_t i = 0; root->children && i < root->children->count(); ++i) {
            XMLNode* layer = root->children->objectAtIndex(i);
            for (int32_t j = 0; layer && layer->children && j < layer->children->count(); ++j) {
                XMLNode* node = layer->children->objectAtIndex(j);
                if (!node || !node->name)
                    continue;
                if (node->name->isEqualToString(challenge))
                    LevelChallenge::challengeInstance().readFromXml(node);
                else if (node->name->isEqualToString(fruitChallenge))
                    LevelChallenge::fruitChallengeInstance().readFromXml(node);
            }
        }
    }
};

/// A holder the size and place of the tab's shade with the tab's pictogram centred in it.
BaseElement* tabIcon(int32_t tab, const BaseElement* shade)
{
    BaseElement* holder = BaseElement::createWithSize(shade->width, shade->height);
    holder->anchor = shade->anchor;
    holder->parentAnchor = shade->parentAnchor;
    // The holder lies over the shade in the same place, so it gives up touches for them to reach
    // the shade's handler.
    holder->setFlag(BaseElement::FLAG_TOUCHABLE, false);
    Image* icon = Image::createWithQuad(kTabIconQuads[tab]);
    icon->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // The test guards the division. A shade 50 high and an icon 80 high give a scale of 50 * 0.8 /
    // 80 = 0.5.
    if (icon->height > 0.0f)
        icon->setScale(shade->height * kTabIconHeight / icon->height);
    holder->addChild(icon);
    return holder;
}

} // namespace

// ---- score line

BlueStartHub::ScoreLine* BlueStartHub::ScoreLine::create()
{
    auto* line = new ScoreLine();
    line->init();
    line->autorelease();
    return line;
}

BlueStartHub::ScoreLine* BlueStartHub::ScoreLine::init()
{
    BaseElement::init();
    frame = createAnimationParts(FL_RESULT_SCREEN_FTP_2, {SCORE_LINE});
    if (frame)
        setSize(frame->width, frame->height);
    // The texts given here are only fillers until showStatic or takeTuple sets the real label and
    // number.
    label = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("Medal bonus"));
    label->color = kTextColour;
    label->setAnchorAndParentAnchor(LEFT | VCENTER);
    value = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithUtf8("1543"));
    value->color = kTextColour;
    value->setAnchorAndParentAnchor(CENTER);
    value->setScale(0.7f);
    if (frame) {
        if (BaseElement* holder = namedChild(frame, "_score_1"))
            holder->addChild(label);
        if (BaseElement* holder = namedChild(frame, "_score_2")) {
            value->x = holder->width * 0.3f * 0.5f;
            holder->addChild(value);
        }
        frame->setAnchorAndParentAnchor(CENTER);
        addChild(frame);
    }
    setAnchorAndParentAnchor(CENTER);
    return this;
}

void BlueStartHub::ScoreLine::dealloc()
{
    // Tuples still waiting in the queue hold retained labels, which would leak without this.
    releaseTuples();
    BaseElement::dealloc();
}

void BlueStartHub::ScoreLine::releaseTuples()
{
    for (Tuple& tuple : tuples) {
        if (tuple.label)
            tuple.label->release();
    }
    tuples.clear();
}

void BlueStartHub::ScoreLine::setLabel(ZString* text)
{
    label->setString(text);
    const float limit = Image::getQuadSize(IMG_RESULT_SCREEN_FTP_2_M_score_1).x;
    const float textWidth = std::max(label->width, 1.0f);
    // The label is drawn at 0.7 at most and shrinks further to fit the art's box: a limit of 210
    // and a text 350 wide give 0.6. The lower bound of 1 on the width keeps an empty text from
    // dividing by zero.
    const float scale = std::min(0.7f, limit / textWidth);
    label->setScale(scale);
    // the scaled label keeps its left edge where the unscaled one had it
    label->x = -label->width * (1.0f - scale) * 0.5f;
    // Uses the same offset as init, 15% of the holder's width, and adds 15% of the value's own
    // width, which is half of what the 0.7 scale takes off.
    value->x = (value->parent ? value->parent->width * 0.3f * 0.5f : 0.0f) + value->width * (1.0f - 0.7f) * 0.5f;
}

void BlueStartHub::ScoreLine::showStatic(ZString* text, int32_t number)
{
    releaseTuples();
    // In this state update leaves the line alone, so the number set below stands in full from the
    // start.
    state = STATIC;
    if (frame) {
        frame->playTimeline(SCORE_LINE);
        frame->stopActiveTimelines();
    }
    setLabel(text);
    value->setString(ZString::createWithInt(number));
    duration = 0.5f;
    elapsed = 0.0f;
    target = number;
}

void BlueStartHub::ScoreLine::takeTuple()
{
    // The queue must not be empty; both callers test that first. The retain made in showDynamic
    // ends here, after setLabel has used the text.
    Tuple tuple = tuples.front();
    tuples.erase(tuples.begin());
    setLabel(tuple.label);
    if (tuple.label)
        tuple.label->release();
    if (frame)
        frame->playTimeline(SCORE_LINE);
    elapsed = 0.0f;
    duration = tuple.duration;
    target = tuple.value;
}

void BlueStartHub::ScoreLine::showDynamic(const std::vector<Tuple>& newTuples)
{
    releaseTuples();
    state = WAITING;
    tuples = newTuples;
    // The labels are needed until takeTuple reaches them, possibly seconds later, so each is
    // retained here and released there or in releaseTuples.
    for (Tuple& tuple : tuples) {
        if (tuple.label)
            tuple.label->retain();
    }
    if (tuples.empty())
        return;
    takeTuple();
    value->setString(ZString::createWithInt(0));
    if (frame)
        frame->stopActiveTimelines();
    // The counting sound starts after 0.3 s, a little before the 0.5 s wait in update is over and
    // the digits begin to move.
    deferredTimeline = BaseElementHelper::setDeferredTimlineCommand(this, 0.3f, deferredTimeline, [](float) {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->play(SND_MENU_END_SCREEN_COUNTER_LOOP, -1);
    });
    playTimeline(deferredTimeline);
}

void BlueStartHub::ScoreLine::update(float delta)
{
    BaseElement::update(delta);
    if (state == WAITING) {
        elapsed += delta;
        if (elapsed > 0.5f) {
            state = COUNTING;
            elapsed = 0.0f;
        }
        return;
    }
    if (state != COUNTING)
        return;
    const float before = elapsed;
    elapsed += delta;
    // The number grows linearly and stops at its target: 3000 over 0.6 s shows 1500 after 0.3 s. A
    // duration of 0 or less, such as the -1 used for a mode's final score, shows the target at
    // once and avoids the division.
    const int32_t shown =
        duration <= 0.0f ? target : static_cast<int32_t>(std::min(elapsed, duration) * target / duration);
    value->setString(ZString::createWithInt(shown));
    SoundMgr* sounds = SoundMgr::instance();
    if (elapsed > duration && before <= duration && sounds)
        sounds->stop(SND_MENU_END_SCREEN_COUNTER_LOOP);
    // A finished number stands for 0.2 s before the next tuple replaces it. The last one stays,
    // since the queue is then empty.
    if (elapsed > duration + 0.2f && !tuples.empty()) {
        takeTuple();
        if (sounds) {
            sounds->play(SND_MENU_END_SCREEN_COUNTER_STOP);
            sounds->play(SND_MENU_END_SCREEN_COUNTER_LOOP, -1);
        }
    }
}

// ---- building

BlueStartHub* BlueStartHub::alloc()
{
    auto* hub = new BlueStartHub();
    hub->autorelease();
    return hub;
}

BaseElement* BlueStartHub::part(std::initializer_list<int32_t> clips)
{
    // The hub goes along with the clips, and the end of several of these clips comes back to it in
    // timelineFinished.
    return createElementPiece(FL_RESULT_SCREEN_FTP_2, clips, this, width, height);
}

BlueStartHub* BlueStartHub::initWithLocation(int32_t newLocation)
{
    BaseElement::init();
    // Size and location come before the build steps: part and buildPanel read the size, and the
    // steps choose their clips and buttons by location.
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setAnchorAndParentAnchor(CENTER);
    location = newLocation;
    buildPanel();
    buildPieces();
    buildPlank();
    leaderboard = FBLevelLeaderboard::alloc()->initWith(location);
    leaderboard->setEnabled(false);
    addChild(leaderboard);
    // A full-size layer for the tutorial finger. It is added after the panel, so the finger lies
    // over the hub's pieces, and its coordinates are those of the whole hub.
    overlay = BaseElement::createWithSize(width, height);
    overlay->setAnchorAndParentAnchor(CENTER);
    addChild(overlay);
    missionPanel = MissionPanel::create();
    missionPanel->setEnabled(false);
    addChild(missionPanel);
    return this;
}

void BlueStartHub::dealloc()
{
    // Gives up the hub's own references, taken in buildPieces; a line that sits in a holder is
    // released by that holder separately.
    for (ScoreLine*& line : scoreLines) {
        if (line)
            line->release();
        line = nullptr;
    }
    BaseElement::dealloc();
}

void BlueStartHub::buildPanel()
{
    dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = {1.0f, 1.0f, 1.0f, 1.0f};
    dim->setSize(width, height);
    dim->setAnchorAndParentAnchor(CENTER);
    dim->color = {0.0f, 0.0f, 0.0f, 0.6f};
    // the whole window, side bars too, kept centred on the column
    ScreenSizeMgr::attachElement(dim, static_cast<int32_t>(CENTER) | ScreenSizeMgr::ATTACH_ANCHOR_WIDTH | ScreenSizeMgr::ATTACH_ANCHOR_HEIGHT,
                                 ScreenSizeMgr::ANCHOR_SCREEN);
    dim->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
    // Takes any touch that lands on the dim, so whatever lies beneath doesn't react.
    dim->addTouchHandler(TOUCH_DOWN, [](const NX::Touch&) { return true; });
    // Index 0 darkens and is played by showForTab; index 1 clears again and is played by close.
    dim->addTimelineWithIndex(colourTimeline({1, 1, 1, 0}, {0, 0, 0, 0.6f}, 0.2f), 0);
    dim->addTimelineWithIndex(colourTimeline({0, 0, 0, 0.6f}, {1, 1, 1, 0}, 0.2f), 1);
    addChild(dim);

    panel = BaseElement::createWithSize(width, height);
    panel->setAnchorAndParentAnchor(CENTER);
    panel->rotationCenterY = 100.0f;
    // The panel grows past its size to 1.1 in width, dips to 0.9 and settles at 1.0, 0.6 s in all.
    Timeline* popIn = Timeline::createWithMaxKeyFrames(4);
    popIn->addKeyFrame(KeyFrame::makeScale(0.0f, 0.0f, kImmediate, 0.0f));
    popIn->addKeyFrame(KeyFrame::makeScale(1.1f, 1.0f, kEaseOut, 0.3f));
    popIn->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, kEaseOut, 0.1f));
    popIn->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kEaseOut, 0.2f));
    popIn->delegate = this;
    panel->addTimelineWithIndex(popIn, kPanelPopIn);
    Timeline* popOut = Timeline::createWithMaxKeyFrames(2);
    popOut->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, kImmediate, 0.0f));
    popOut->addKeyFrame(KeyFrame::makeScale(0.0f, 0.0f, kEaseOut, 0.3f));
    // The hub has to hear of the end of the shrink, because that is when timelineFinished takes it
    // out of its parent.
    popOut->delegate = this;
    panel->addTimelineWithIndex(popOut, kPanelPopOut);
    if (location == MAP)
        panel->y = kMapPanelY;
    addChild(panel);
}

void BlueStartHub::buildPieces()
{
    header = part({location == MAP ? HEADER_MAP : HEADER_RESULT});
    panel->addChild(header);
    if (location == MAP) {
        title = part({TITLE});
        panel->addChild(title);
    }
    for (int32_t tab = 0; tab < kModes; ++tab) {
        BaseElement* shade = namedChild(header, kTabNames[tab]);
        // A tab the header lacks gets no handler and no icon. update skips the same tab, so the
        // unset icon is not touched there.
        if (!shade)
            continue;
        shade->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
        shade->addTouchHandler(TOUCH_DOWN, [this, tab](const NX::Touch&) {
            // selectTab refuses the tap itself while tabLock forbids it; the touch is used up
            // either way.
            selectTab(tab);
            return true;
        });
        tabIcons[tab] = tabIcon(tab, shade);
        header->addChild(tabIcons[tab]);
    }
    for (int32_t i = 0; i < kModes; ++i) {
        medals[i] = i == 0 ? part({MEDAL_EARNED, MEDAL_OWNED, MEDAL_EMPTY})
                           : part({MEDAL_EARNED + i, MEDAL_OWNED + i, MEDAL_EMPTY + i, MEDAL_INTRO + i});
        // The fade-in colours only the medal element, so its parts follow it only with this flag.
        // The total panel needs it for the same reason.
        medals[i]->passColorToChildren = true;
        Timeline* appear = appearTimeline();
        appear->delegate = this;
        medalAppearIndex = medals[i]->addTimeline(appear);
        panel->addChild(medals[i]);
    }
    for (const char* light : {"medal_light_2_2", "medal_light_3_2"}) {
        for (BaseElement* medal : medals) {
            if (BaseElement* glow = namedChild(medal, light))
                glow->blendingMode = 3;
        }
    }
    card = part({CARD_SHOW, CARD_REVEAL, CARD_FLIP});
    panel->addChild(card);
    if (BaseElement* edge = namedChild(card, "edge_2")) {
        edge->setFlag(FLAG_TOUCHABLE | FLAG_TOUCH_HANDLERS, true);
        edge->addTouchHandler(TOUCH_DOWN, [this, edge](const NX::Touch&) {
            // The corner turns the card only while the running clip shows it; a tap on the hidden
            // corner is used up without effect.
            if (edge->visible)
                flipCard();
            return true;
        });
    }
    totalPanel = part({TOTAL_FIRST, TOTAL_FIRST + 1, TOTAL_FIRST + 2, TOTAL_THREE_NEW, TOTAL_THREE_OWNED,
                       TOTAL_CHALLENGE_NEW, TOTAL_LAST});
    totalPanel->passColorToChildren = true;
    Timeline* totalAppear = appearTimeline();
    totalAppear->delegate = this;
    totalAppearIndex = totalPanel->addTimeline(totalAppear);
    // the card's back and its bars move with the panel, which stands higher on the map
    panel->addChild(totalPanel);
    // Two sets of three clips, for one, two or three lines: one set when the scores stand still,
    // one when the played score counts up. showScoreLines picks the clip by the number of lines.
    scorePanel = part({SCORE_PANEL_OTHER, SCORE_PANEL_OTHER + 1, SCORE_PANEL_OTHER + 2, SCORE_PANEL_PLAYED,
                       SCORE_PANEL_PLAYED + 1, SCORE_PANEL_PLAYED + 2});
    panel->addChild(scorePanel);
    for (int32_t i = 0; i < kModes; ++i) {
        medalFrames[i] = part({FRAME_APPEAR + i, FRAME_SETTLE + i});
        panel->addChild(medalFrames[i]);
        scoreLines[i] = ScoreLine::create();
        // A line has no parent until showScoreLines places it, and it moves between slots later.
        // The hub's own reference keeps it alive in between.
        scoreLines[i]->retain();
    }
}

void BlueStartHub::buildPlank()
{
    // On the result screen the plank hangs on the hub itself and stays out of the panel's scaling.
    // On the map it is part of the panel and pops in and out with it.
    if (location == RESULT_SCREEN) {
        plank = part({PLANK_RESULT, PLANK_RESULT_TAB});
        addChild(plank);
        backButton = createIconButton(IMG_MENU_BUTTON_ROUND_icon_lvl_select, BACK, this);
        putInto(namedChild(plank, "_button_back"), backButton);
        BouncingButton* next = createBouncingIconButton(IMG_MENU_BUTTON_ROUND_icon_next_lvl, NEXT, this);
        nextBounceIndex = 0;
        nextButton = next;
        putInto(namedChild(plank, "_button_next"), nextButton);
    } else {
        plank = part({PLANK_MAP, PLANK_MAP_TAB});
        panel->addChild(plank);
        closeButton = createPopupCloseButton(CLOSE, this);
        putInto(namedChild(plank, "_close_button"), closeButton);
    }
}

// ---- showing

bool BlueStartHub::isChallengeTabsAvailable(int32_t pack, int32_t level)
{
    return areExtraMedalsAvailable(pack, level);
}

void BlueStartHub::setResults(int32_t newStarPoints, int32_t newTimePoints, int32_t newFruitPoints,
                              int32_t newChallengeBonus, LevelChallenge* newChallenge)
{
    // These values are read later, when finished clips bring in the medals, the total and the
    // score lines, so they have to be set before the show gets that far.
    starPoints = newStarPoints;
    timePoints = newTimePoints;
    fruitPoints = newFruitPoints;
    challengeBonus = newChallengeBonus;
    challenge = newChallenge;
    // One star stands for 1000 points, and integer division drops the rest: 2000 gives 2.
    // showTotal chooses its clip by this count.
    starCount = starPoints / 1000;
}

void BlueStartHub::showForTab(int32_t tab, BlueStartHubDelegate* newDelegate, bool newMissionTutorial)
{
    missionTutorial = newMissionTutorial;
    // An index outside 0 to 2 is clamped. playedTab stays fixed during the show while currentTab
    // follows the taps; when they are equal on the result screen, the open tab's score is the one
    // just earned.
    playedTab = currentTab = std::clamp(tab, 0, kModes - 1);
    cardFlipped = 0;
    // 0 locks the tabs, 1 opens them all, and 2 + tab opens that tab alone. It stays 0 until the
    // first medal has faded in.
    tabLock = 0;
    firstReveal = true;
    delegate = newDelegate;
    const int32_t pack = getCurrentPack();
    const int32_t level = getCurrentLevel();
    const bool tabsAvailable = isChallengeTabsAvailable(pack, level);
    // On the map the extra tabs go whenever they are unavailable for the level. On the result
    // screen levelsMode must be 1 as well.
    singleTab = location == MAP ? !tabsAvailable : !tabsAvailable && LevelNeighbours::levelsMode() == 1;
    // The next button is built only for the result screen, so on the map the cast yields null and
    // this is skipped.
    if (auto* next = dynamic_cast<BouncingButton*>(nextButton)) {
        if (pack == 0 && level == 0)
            next->startBouncing();
        else
            next->bounceOnce = true;
    }
    // Read before createPlayButton, which looks at the tab's score to choose its icon.
    for (int32_t mode = 0; mode < kModes; ++mode)
        scores[mode] = getLevelScore(pack, level, mode);
    // Has to run before buildGoalBoxes, which makes its rows from the instances filled here. On
    // the result screen the instances are used as they stand.
    if (location == MAP)
        loadChallengesForCurrentLevel();
    buildGoalBoxes();
    for (int32_t mode = 0; mode < kModes; ++mode)
        modeDone[mode] = isLevelModeDone(pack, level, mode);
    createPlayButton(currentTab);
    for (BaseElement* piece : {header, plank, card})
        piece->stopActiveTimelines();
    card->playTimeline(CARD_SHOW);
    // Medals, frames and both bars start disabled; finished clips and tab taps bring them in
    // later, so nothing from an earlier show stays visible.
    for (int32_t i = 0; i < kModes; ++i) {
        medals[i]->setEnabled(false);
        medalFrames[i]->setEnabled(false);
    }
    scorePanel->setEnabled(false);
    totalPanel->setEnabled(false);
    missionPanel->setEnabled(false);
    // Here the show needs no pop-in: the end of the header clip starts the medals and the total.
    if (location == RESULT_SCREEN) {
        dim->visible = false;
        plank->playTimeline(PLANK_RESULT);
        header->playTimeline(HEADER_RESULT);
        return;
    }
    dim->visible = true;
    plank->playTimeline(PLANK_MAP);
    header->playTimeline(HEADER_MAP);
    // Runs the clips started so far 0.9 s ahead. The dim and the panel get their timelines after
    // this line, so those play from their beginning.
    BaseElement::update(kMapAdvance);
    dim->playTimeline(0);
    panel->playTimeline(kPanelPopIn);
    showTitle();
    // Briefing and leaderboard exclude each other, and the briefing goes first. shouldShowBriefing
    // counts a showing whenever it says yes, so it is asked just once per show and its answer is
    // kept.
    const bool briefing = shouldShowBriefing();
    missionPanel->setEnabled(briefing);
    const bool social = isFacebookEnabled() && isFacebookUiEnabled() && !isUserUnderage();
    if (!briefing && social) {
        leaderboard->setEnabled(true);
        leaderboard->loadForLevel(pack, level);
    } else {
        leaderboard->setEnabled(false);
    }
}

void BlueStartHub::showTitle()
{
    if (!title)
        return;
    ZString* text = ZString::createWithFormat(ZString::createWithUtf8("%@ %d"), menuString(119), getLevelNumber(getCurrentPackAndLevel()));
    Text* label = Text::createWithFontAndString(FNT_BIG_FONT, text);
    label->setScale(0.8f);
    putInto(namedChild(title, "_level_title"), label);
    title->playTimeline(TITLE);
}

bool BlueStartHub::shouldShowBriefing()
{
    AdConfig* config = AdConfig::instance();
    // A briefingCount of 0 switches the briefing off before any counter is touched.
    if (!MissionManager::instance()->hasActiveMissions() || !readPrefsBool(PREFS_MISSION_WIDGET_ENABLED) ||
        config->briefingCount == 0)
        return false;
    // Once the interval since the stamp has passed, a new period starts with a count of 0. With a
    // briefingCount of 2 and an interval of 3600, two briefings can appear, then none until an
    // hour after the period's start. An interval of 0 skips the reset, so the count only grows
    // here.
    if (config->briefingIntervalSeconds != 0) {
        const double now = NX3::systemSeconds();
        if (now - readPrefsSeconds(PREFS_MISSION_PANEL_TIME_SHOWN) >= config->briefingIntervalSeconds) {
            writePrefsSeconds(PREFS_MISSION_PANEL_TIME_SHOWN, now);
            writePrefsInt(PREFS_MISSION_PANEL_COUNT_SHOWN, 0);
        }
    }
    const int32_t shown = readPrefsInt(PREFS_MISSION_PANEL_COUNT_SHOWN);
    if (shown >= config->briefingCount)
        return false;
    writePrefsInt(PREFS_MISSION_PANEL_COUNT_SHOWN, shown + 1);
    return true;
}

void BlueStartHub::loadChallengesForCurrentLevel()
{
    // The reader lives on the stack, so the load has to be finished when loadMap returns. The goal
    // boxes are built from its result right afterwards.
    ChallengesXMLDelegate reader;
    ZMapLoader* loader = ZMapLoader::create(ZString::createWithUtf8("mok2"), &reader);
    // the loader numbers packs from 1
    loader->loadMap(getCurrentPack() + 1, getCurrentLevel());
}

void BlueStartHub::createPlayButton(int32_t tab)
{
    BaseElement* holder = namedChild(plank, "_button_mission");
    // The restart icon needs a score of at least 1 in this mode and the result screen; in other
    // cases the resume icon is used.
    const bool played = location == RESULT_SCREEN && scores[tab] >= 1;
    // The id carries the tab, which is how onButtonPressed and the delegate learn which mode to
    // play. putInto then drops the previous tab's button from the holder.
    playButton = createIconButton(played ? IMG_MENU_BUTTON_ROUND_icon_restart : IMG_MENU_BUTTON_ROUND_icon_resume,
                                  PLAY_NORMAL + tab, this);
    if (holder)
        putInto(holder, playButton);
    // For level 1 of pack 0 the button pulses on the map until that level has been completed. A
    // change of tab makes a new button, so the pulse is added here and not once per show.
    if (location == MAP && getCurrentPack() == 0 && getCurrentLevel() == 1 && !isLevelCompleted(0, 1)) {
        Timeline* bounce = createPulseTimeline(playButton);
        bounce->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
        playButton->addTimelineAndPlay(bounce);
    }
}

void BlueStartHub::buildGoalBoxes()
{
    // The fruit challenge comes second, as on the tabs. Another order would show goals under the
    // wrong tab.
    LevelChallenge* instances[kModes] = {&LevelChallenge::defaultInstance(), &LevelChallenge::fruitChallengeInstance(),
                                         &LevelChallenge::challengeInstance()};
    for (int32_t mode = 0; mode < kModes; ++mode) {
        // A box from an earlier show goes first, since the level and its goals may have changed.
        if (goalBoxes[mode])
            card->removeChild(goalBoxes[mode]);
        goalBoxes[mode] = createGoalBox(*instances[mode]);
        // Hidden until showOnlyGoalBox picks the one for the open tab.
        goalBoxes[mode]->visible = false;
        card->addChild(goalBoxes[mode]);
    }
}

BaseElement* BlueStartHub::createGoalBox(const LevelChallenge& modeChallenge)
{
    VBox* box = VBox::alloc();
    box->initWithAlign(HCENTER, -18.0f, 450.0f);
    box->setAnchorAndParentAnchor(CENTER);
    box->setPosition(50.0f, 105.0f);
    const Vector iconSize = Image::getQuadSize(ResourceId{IMG_MISSION_INFO, 18});
    const float rowHeight = iconSize.y + 30.0f;
    const std::vector<GoalItem> items = modeChallenge.createGoalItems();
    for (size_t i = 0; i < items.size(); ++i) {
        // A plus sign joins the rows only when there are exactly two goals; one row or three get
        // none.
        if (i == 1 && items.size() == 2) {
            Text* plus = hubText(FNT_SMALL_FONT, ZString::createWithUtf8("+"), 1.0f);
            plus->setAnchorAndParentAnchor(TOP | HCENTER);
            plus->y = -25.0f;
            box->addChild(plus);
        }
        BaseElement* row = BaseElement::createWithSize(box->width, rowHeight);
        BaseElement* icon = items[i].first;
        icon->setAnchorAndParentAnchor(LEFT | VCENTER);
        icon->x = 25.0f;
        row->addChild(icon);
        if (items[i].second) {
            // The text is laid out unscaled and drawn at 0.7, so it may be laid out wider than the
            // free space: 300 units become 390, which are drawn as 273 and still fit the row.
            const float maxWidth = (row->width - icon->x - icon->width - 15.0f) * 1.3f;
            RichText* text = TextLabelBuilder(items[i].second)
                                 .setMaxSize({maxWidth, 100.0f})
                                 .setColor(kTextColour.r, kTextColour.g, kTextColour.b, kTextColour.a)
                                 .build();
            text->setAnchorAndParentAnchor(LEFT | VCENTER);
            text->setScale(0.7f);
            // the scaled text's left edge 15 units right of the icon
            text->x = icon->x + icon->width + 15.0f - text->width * 0.15f;
            row->addChild(text);
        }
        box->addChild(row);
    }
    // a taller box grows down from a one-row box's top, which keeps it off the medals above the card, and shrinks
    // about its centre to end above the total bar
    const float scale = std::min(1.0f, kGoalRoom / box->height);
    // A box 200 high gets 140 / 200 = 0.7 and is drawn 140 high, while one of 140 or less keeps
    // scale 1. With rows 60 high it then moves down by (140 - 60) / 2 = 40, which leaves its top
    // where a one-row box has it.
    box->setScale(scale);
    box->y += (box->height * scale - rowHeight) * 0.5f;
    return box;
}

// ---- tabs, medals and scores

void BlueStartHub::stopPieces()
{
    // The hub's own timelines include the deferred frame command from showNextFrame, so a frame
    // still waiting can't light up after the tab has changed.
    stopActiveTimelines();
    for (BaseElement* piece : {header, plank, card, totalPanel, scorePanel})
        piece->stopActiveTimelines();
}

void BlueStartHub::showOnlyGoalBox(int32_t tab)
{
    // A tab that matches no mode, such as -1, hides every box.
    for (int32_t mode = 0; mode < kModes; ++mode) {
        if (goalBoxes[mode])
            goalBoxes[mode]->visible = mode == tab;
    }
}

bool BlueStartHub::isMedalOwned(int32_t i) const
{
    return modeDone[i];
}

void BlueStartHub::selectTab(int32_t tab)
{
    // With tabLock at 3 only tab 1 passes, with 4 only tab 2, and with 0 none.
    if (tab < 0 || tab >= kModes || !(tabLock == 1 || tabLock == 2 + tab))
        return;
    // The guided tap has been made, so the medal's pulse stops repeating and the hub forgets it.
    if (tutorialBounce) {
        tutorialBounce->setTimelineLoopType(Timeline::TIMELINE_NO_LOOP);
        tutorialBounce = nullptr;
        tutorialBounceTarget = nullptr;
    }
    currentTab = tab;
    cardFlipped = 0;
    createPlayButton(tab);
    // Once a tab has been chosen, a later revealCard must not start the card's first reveal again.
    firstReveal = false;
    totalPanel->setEnabled(false);
    scorePanel->setEnabled(false);
    // Running clips are stopped before the new ones start; the other way round the new clips would
    // be stopped too.
    stopPieces();
    if (location == MAP) {
        plank->playTimeline(PLANK_MAP_TAB);
    } else {
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->stop(SND_MENU_END_SCREEN_COUNTER_LOOP);
        plank->playTimeline(PLANK_RESULT_TAB);
        card->playTimeline(CARD_REVEAL);
        // Steps the reveal 10 s on in one go, so the chosen tab's card stands open without the
        // animation being watched.
        card->update(10.0f);
    }
    showOnlyGoalBox(currentTab);
    for (BaseElement* frame : medalFrames)
        frame->setEnabled(false);
    for (int32_t i = 0; i < kModes; ++i) {
        auto* medal = static_cast<FlashAnimation*>(medals[i]);
        // Each medal is set to the start of its owned or empty clip, and the selected one's clip
        // then plays on.
        const int32_t pose = isMedalOwned(i) ? MEDAL_OWNED + i : MEDAL_EMPTY + i;
        medal->showTimelineStart(pose);
        medal->setEnabled(true);
        if (i == currentTab)
            medal->playTimeline(pose);
    }
    playTapSound();
    // In the tutorial, opening tab 1 or 2 leads on to the play button as long as that mode's flag
    // is unset. onButtonPressed sets the flag when the mode is started.
    if (missionTutorial && ((tab == 1 && !prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED)) ||
                            (tab == 2 && !prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED)))) {
        playTutorialActive = true;
        pointTutorialAtPlayButton();
    }
    // Sent last, when the hub is already in its new state. The event number is the first tab's
    // number plus the tab.
    if (delegate)
        delegate->onStartHubEvent(TAB_NORMAL_SELECTED + currentTab);
}

void BlueStartHub::startMedalsAnimation()
{
    const bool introduced = prefFlag(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED);
    // With a single tab the other two medals stay disabled.
    for (int32_t i = 0; i < (singleTab ? 1 : kModes); ++i) {
        auto* medal = static_cast<FlashAnimation*>(medals[i]);
        medal->setEnabled(true);
        medal->stopActiveTimelines();
        // True when the played mode's goals are met now and had not been met before. Repeating a
        // mode already won shows its owned medal instead.
        const bool earnedNow = location == RESULT_SCREEN && i == playedTab && challenge && challenge->isFulfilled() &&
                               !challenge->isAlreadyCompleted();
        if (earnedNow) {
            medal->playTimeline(MEDAL_EARNED + i);
            Timeline* earned = medal->getTimeline(MEDAL_EARNED + i);
            // The sound comes one second before the clip's end: after 1.5 s for a clip of 2.5 s,
            // and at once for one shorter than a second.
            const float delay = std::max(0.0f, (earned ? earned->getLength() : 0.0f) - 1.0f);
            const int32_t slot = BaseElementHelper::setDeferredTimlineCommand(medal, delay, -1, [](float) {
                if (SoundMgr* sounds = SoundMgr::instance())
                    sounds->play(SND_MENU_END_SCREEN_MEDAL);
            });
            medal->playTimeline(slot);
        } else if (!modeDone[i]) {
            // Until the extra medals have been introduced, medals 1 and 2 get no empty pose here;
            // timelineFinished plays their intro clips after the pop-in.
            if (i == 0 || introduced)
                medal->showTimelineStart(MEDAL_EMPTY + i);
        } else {
            medal->showTimelineStart(MEDAL_OWNED + i);
            if (i == currentTab) {
                // The selected medal's nested parts that own this clip are stepped 100 s on, so
                // they appear settled instead of running through it.
                for (int32_t c = 0; c < medal->childrenCount(); ++c) {
                    BaseElement* child = medal->getChild(c);
                    if (child && child->getTimeline(MEDAL_OWNED + i)) {
                        child->playTimeline(MEDAL_OWNED + i);
                        child->update(100.0f);
                    }
                }
            }
        }
        // The fade-in runs beside the pose chosen above. Its end on the first medal is what opens
        // the tabs.
        medal->playTimeline(medalAppearIndex);
    }
}

void BlueStartHub::fillTotal(BaseElement* holder)
{
    // Shows the sum of the three modes' scores whichever tab is open, for both the total panel and
    // the score panel.
    putInto(namedChild(holder, "_total_title"), hubText(FNT_SMALL_FONT, menuString(233), 0.7f));
    putInto(namedChild(holder, "_total_score"),
            hubText(FNT_SMALL_FONT, ZString::createWithInt(scores[0] + scores[1] + scores[2]), 1.0f));
}

void BlueStartHub::showTotal()
{
    fillTotal(totalPanel);
    totalPanel->setEnabled(true);
    totalPanel->playTimeline(totalAppearIndex);
    // Stays -1 when no clip fits, for instance with a star count above 3. Then no result clip
    // plays, and timelineFinished sends no SHOWN for it.
    int32_t result = -1;
    // In the normal mode 0, 1 and 2 stars play clips 27, 28 and 29. Three stars play 30 the first
    // time and 31 if the goals had been met before.
    if (playedTab == 0) {
        const bool doneBefore = challenge && challenge->isAlreadyCompleted();
        if (starCount >= 0 && starCount <= 2)
            result = TOTAL_FIRST + starCount;
        else if (starCount == 3)
            result = doneBefore ? TOTAL_THREE_OWNED : TOTAL_THREE_NEW;
    } else {
        const bool earned = challenge && challenge->isFulfilled() && !challenge->isAlreadyCompleted();
        result = earned ? TOTAL_CHALLENGE_NEW : TOTAL_LAST;
    }
    if (result >= 0)
        totalPanel->playTimeline(result);
}

bool BlueStartHub::countsThePlayedScore() const
{
    // the map shows the stored scores as they are
    return location == RESULT_SCREEN && currentTab == playedTab;
}

void BlueStartHub::showScoreLines()
{
    const bool counting = countsThePlayedScore();
    // Lists the modes in slot order: the played one first if its score counts up, then the others
    // with a score above 0. Scores of 500, 0 and 800 after playing mode 2 give the order 2, 0.
    frameOrder.clear();
    if (counting)
        frameOrder.push_back(playedTab);
    for (int32_t mode = 0; mode < kModes; ++mode) {
        if (scores[mode] > 0 && !(counting && mode == playedTab))
            frameOrder.push_back(mode);
    }
    // a level with no score yet turns over to the selected tab's zero, not to an empty card
    if (frameOrder.empty())
        frameOrder.push_back(currentTab);
    frameCount = static_cast<int32_t>(frameOrder.size());
    fillTotal(scorePanel);
    scorePanel->setEnabled(true);
    // The clip is the base plus the number of lines minus one: two lines with a counting score
    // play 24 + 2 - 1 = 25.
    scorePanel->playTimeline((counting ? SCORE_PANEL_PLAYED : SCORE_PANEL_OTHER) + frameCount - 1);
    using Tuple = ScoreLine::Tuple;
    // A counting line runs through the parts of the score and ends with the mode's whole score,
    // which appears at once because of its duration of -1. The other modes' lines are set to their
    // scores without counting.
    if (counting && playedTab == 0)
        scoreLines[0]->showDynamic(
            {Tuple{menuString(237), timePoints, 0.6f}, Tuple{menuString(238), starPoints, 0.6f},
             Tuple{modeScoreLabel(0), scores[0], -1.0f}});
    else
        scoreLines[0]->showStatic(modeScoreLabel(0), scores[0]);
    if (counting && playedTab == 1)
        scoreLines[1]->showDynamic({Tuple{menuString(240), fruitPoints, 1.2f}, Tuple{modeScoreLabel(1), scores[1], -1.0f}});
    else
        scoreLines[1]->showStatic(modeScoreLabel(1), scores[1]);
    if (counting && playedTab == 2)
        scoreLines[2]->showDynamic(
            {Tuple{menuString(237), timePoints, 0.6f}, Tuple{menuString(239), challengeBonus, 0.6f},
             Tuple{modeScoreLabel(2), scores[2], -1.0f}});
    else
        scoreLines[2]->showStatic(modeScoreLabel(2), scores[2]);
    static const char* const kSlots[kModes] = {"_medal_frame_1", "_medal_frame_2", "_medal_frame_3"};
    for (int32_t slot = 0; slot < frameCount; ++slot) {
        BaseElement* holder = namedChild(scorePanel, kSlots[slot]);
        ScoreLine* line = scoreLines[frameOrder[slot]];
        // A line can still sit in a slot from an earlier showing, and its slot may differ this
        // time, so it is taken out before it is placed again.
        if (line->parent)
            line->parent->removeChild(line);
        putInto(holder, line);
    }
    for (BaseElement* frame : medalFrames)
        frame->stopActiveTimelines();
    // each frame is drawn at its own slot: the one behind the first line lights first, whichever mode that line shows
    frameOrder.erase(frameOrder.begin());
    medalFrames[0]->setEnabled(true);
    medalFrames[0]->playTimeline(FRAME_APPEAR);
    // In the normal mode the parts take about 2.1 s: 0.5 s of waiting, then twice 0.6 s of
    // counting and 0.2 s of standing. The longer delay holds the next frame back for about that
    // time; standing scores need only 0.3 s.
    frameDelay = counting ? 2.15f : 0.3f;
}

void BlueStartHub::showNextFrame()
{
    // -1 means that no line is left, and the command below then settles the frames. Otherwise the
    // slot is the line count minus the entries left: three lines with two left give slot 1.
    int32_t next = -1;
    if (!frameOrder.empty()) {
        // the slot of the next line
        next = frameCount - static_cast<int32_t>(frameOrder.size());
        frameOrder.erase(frameOrder.begin());
    } else if (countsThePlayedScore()) {
        // A single line has had no further frames to give its digits time, so settling waits
        // longer here.
        frameDelay = frameCount == 1 ? 2.3f : 1.0f;
    } else {
        frameDelay = 0.6f;
    }
    // Each call adds a timeline to the hub, so the previous one is removed first and they don't
    // pile up.
    if (frameTimelineIndex >= 0 && getTimeline(frameTimelineIndex))
        removeTimeline(frameTimelineIndex);
    frameTimelineIndex = BaseElementHelper::setDeferredTimlineCommand(this, frameDelay, -1, [this, next](float) {
        if (next >= 0) {
            // When this frame's clip ends, timelineFinished calls showNextFrame again; the chain
            // goes on until frameOrder is empty.
            medalFrames[next]->setEnabled(true);
            medalFrames[next]->playTimeline(FRAME_APPEAR + next);
            return;
        }
        for (int32_t i = 0; i < kModes; ++i)
            medalFrames[i]->playTimeline(FRAME_SETTLE + i);
    });
    playTimeline(frameTimelineIndex);
    // Sets the wait for the next call; the first wait came from showScoreLines.
    frameDelay = countsThePlayedScore() ? 0.5f : 0.3f;
}

void BlueStartHub::flipCard()
{
    // Only the old side is cleared here. The new one is filled by timelineFinished: the goals when
    // the flip ends, the scores when the reveal after it ends.
    cardFlipped = cardFlipped ? 0 : 1;
    totalPanel->setEnabled(false);
    scorePanel->setEnabled(false);
    card->stopActiveTimelines();
    card->playTimeline(CARD_FLIP);
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stop(SND_MENU_END_SCREEN_COUNTER_LOOP);
    // Also drops a frame command that is still waiting, which would otherwise light a frame on the
    // turned card.
    stopActiveTimelines();
    showOnlyGoalBox(-1);
    for (BaseElement* frame : medalFrames) {
        frame->setEnabled(false);
        frame->stopActiveTimelines();
    }
    playTapSound();
    if (delegate)
        delegate->onStartHubEvent(CARD_FLIPPED);
}

void BlueStartHub::revealCard()
{
    // Works once per show: showForTab sets the flag, and this method or a tab tap clears it.
    if (!firstReveal)
        return;
    // the card opens on its goals side, as it does when turned back: the played tab's goals on it
    showOnlyGoalBox(currentTab);
    card->playTimeline(CARD_REVEAL);
    firstReveal = false;
}

void BlueStartHub::timelineFinished(Timeline* timeline)
{
    // The number alone doesn't name the event, since different elements use their own numbering,
    // so the branches below test owner and number together.
    const int32_t i = timelineIndexOf(timeline);
    BaseElement* owner = timeline ? timeline->element : nullptr;
    if (owner == panel) {
        if (i == kPanelPopOut) {
            // The hub leaves its parent only after the shrink, and through removeLater, because
            // this call comes from within the update that is running the hub.
            removeLater(this);
        } else if (i == kPanelPopIn && !singleTab && !prefFlag(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED)) {
            // The flag is stored as the intro starts, so the intro isn't repeated in later shows.
            writePrefsBool(PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, true);
            medals[1]->playTimeline(MEDAL_INTRO + 1);
            medals[2]->playTimeline(MEDAL_INTRO + 2);
        }
        return;
    }
    // The first medal fades in with one tab as well as with three, so its end can open the tabs in
    // both cases.
    if (owner == medals[0] && i == medalAppearIndex) {
        tabLock = 1;
        return;
    }
    if (owner == card) {
        // On the map the end of the card clip brings in medals and goals. On the result screen the
        // header clip brings in medals and total, and the goals wait for revealCard or a tab tap.
        if (location == MAP && i == CARD_SHOW) {
            startMedalsAnimation();
            showOnlyGoalBox(playedTab);
        } else if (i == CARD_FLIP) {
            // Turned back to the goals, the box is made visible before the reveal clip uncovers
            // it. Turned to the scores, the card is revealed empty and the lines come when that
            // clip ends.
            if (!cardFlipped)
                showOnlyGoalBox(currentTab);
            card->playTimeline(CARD_REVEAL);
        } else if (i == CARD_REVEAL && cardFlipped) {
            showScoreLines();
        }
        return;
    }
    if (owner == header && i == HEADER_RESULT) {
        startMedalsAnimation();
        showTotal();
        return;
    }
    if (owner == totalPanel && i >= TOTAL_FIRST && i <= TOTAL_LAST) {
        if (delegate)
            delegate->onStartHubEvent(SHOWN);
        return;
    }
    for (int32_t m = 0; m < kModes; ++m) {
        if (owner == medalFrames[m] && i == FRAME_APPEAR + m) {
            showNextFrame();
            return;
        }
    }
}

// ---- buttons, keys and the missions tutorial

void BlueStartHub::onButtonPressed(int32_t id)
{
    // Any button marks the tutorial as pending while one of the two flags is unset. The test comes
    // before the flags are written, so the press that sets the second one still marks it.
    if (!(prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED) && prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED)))
        GameState::instance()->setMedalTutorialPending(true);
    if (id == PLAY_FRUIT_CHALLENGE)
        writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, true);
    else if (id == PLAY_CHALLENGE)
        writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED, true);
    if (delegate)
        delegate->onStartHubEvent(id);
}

bool BlueStartHub::onKeyDown(int32_t key)
{
    // During the tutorial keys are used up without effect. On the result screen they are passed
    // on; on the map the back key acts as the close button and other keys are used up.
    if (missionTutorial)
        return true;
    if (!isEnabled() || location == RESULT_SCREEN)
        return false;
    if (key == NX::InputManager::kBackKey) {
        playTapSound();
        onButtonPressed(CLOSE);
    }
    return true;
}

void BlueStartHub::close()
{
    // Only starts the shrink and the fade. The hub stays in place until the pop-out ends and
    // timelineFinished removes it.
    panel->playTimeline(kPanelPopOut);
    dim->playTimeline(1);
}

void BlueStartHub::hide()
{
    // Stopping the timelines doesn't end the counter sound, which loops on its own, so it is
    // stopped separately.
    stopActiveTimelines();
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stop(SND_MENU_END_SCREEN_COUNTER_LOOP);
    BaseElement::hide();
}

void BlueStartHub::update(float delta)
{
    BaseElement::update(delta);
    for (int32_t tab = 0; tab < kModes; ++tab) {
        BaseElement* shade = namedChild(header, kTabNames[tab]);
        if (!shade)
            continue;
        // An unselected tab lies under its shade; with a single tab shades and icons are hidden.
        // This runs after the base update, so it overrides what the header's clips did to the flag
        // in this frame.
        shade->visible = !singleTab && tab != currentTab;
        // the pictogram keeps to its tab's place, which the header's clips set
        tabIcons[tab]->x = shade->x;
        tabIcons[tab]->y = shade->y;
        tabIcons[tab]->visible = !singleTab;
    }
}

void BlueStartHub::setButtonsTouchable(bool touchable)
{
    // The close button belongs to the map and the next and back buttons to the result screen, so
    // some entries are null.
    for (BaseElement* button : {closeButton, nextButton, backButton, playButton}) {
        if (button)
            button->setFlag(FLAG_TOUCHABLE, touchable);
    }
}

void BlueStartHub::addFinger(BaseElement* parent, float x, float y)
{
    // The old finger goes first, so that two are not shown at once. x and y are in the coordinates
    // of the parent given.
    if (tutorialFinger)
        removeLater(tutorialFinger);
    tutorialFinger = FlashAnimation::createCopyOfResource(FL_TUTOR, true);
    if (!tutorialFinger || !parent)
        return;
    tutorialFinger->setPosition(x, y);
    tutorialFinger->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
    parent->addChild(tutorialFinger);
}

void BlueStartHub::missionTutorialSelectTab()
{
    // The tutorial leads to tab 1 first, and to tab 2 once tab 1's mode has been started. The lock
    // is 2 + target, so 3 or 4 lets just that tab be tapped.
    int32_t target = 1;
    tabLock = 3;
    if (prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED)) {
        if (prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED))
            return;
        target = 2;
        tabLock = 4;
    }
    BaseElement* spot = namedChild(medals[target], isLevelModeDone(getCurrentPack(), getCurrentLevel(), 1) ? "medal"
                                                                                                      : "medal_empty");
    // the medal bounces, and the finger points at its tab, where a tap selects it: the medal itself takes no tap
    BaseElement* tab = namedChild(header, kTabNames[target]);
    if (spot && tab) {
        scheduleCallback(
            [this, spot, tab] {
                Timeline* bounce = createPulseTimeline(spot);
                bounce->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
                spot->addTimelineAndPlay(bounce);
                tutorialBounce = bounce;
                tutorialBounceTarget = spot;
                const Vector centre = BaseElementHelper::getCenter(tab);
                addFinger(overlay, centre.x, centre.y);
            },
            1.0f, false);
    }
    // With the buttons off, the guided tab is the way on. The play button made by the tab tap is a
    // new one and comes back through pointTutorialAtPlayButton.
    setButtonsTouchable(false);
}

void BlueStartHub::pointTutorialAtPlayButton()
{
    // Locks the tabs, so the player can't leave the chosen mode while being led to its play
    // button.
    tabLock = 0;
    // The finger and the switched-off buttons belong to the fruit challenge step alone; on tab 2
    // the play button just pulses.
    if (currentTab == 1 && !prefFlag(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED) && playButton &&
        playButton->parent) {
        // The first call switches the play button off as well, so it has to be switched on again
        // afterwards.
        setButtonsTouchable(false);
        playButton->setFlag(FLAG_TOUCHABLE, true);
        // the finger goes over the new button once it has been drawn in its place: put in the button's holder it
        // stood at the screen's top left corner
        scheduleCallback(
            [this] {
                // Tested again because the button may have been taken out of its holder during the
                // delay.
                if (!playButton || !playButton->parent)
                    return;
                const Vector centre = BaseElementHelper::getCenter(playButton);
                addFinger(overlay, centre.x, centre.y);
            },
            kPlayFingerDelay, false);
    }
    if (playButton) {
        Timeline* bounce = createPulseTimeline(playButton);
        bounce->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
        playButton->addTimelineAndPlay(bounce);
    }
}

bool BlueStartHub::filterResultScreenEvent(int32_t eventId)
{
    // True tells the caller that the tutorial has used up the event; false lets it go on as usual,
    // as it does whenever no tutorial runs.
    if (!missionTutorial || eventId == 8)
        return false;
    // Events 0 to 5 end the tutorial's hold: next and back can be touched again, and the event
    // passes through.
    if (eventId >= 0 && eventId <= 5) {
        for (BaseElement* button : {nextButton, backButton}) {
            if (button)
                button->setFlag(FLAG_TOUCHABLE, true);
        }
        playTutorialActive = false;
        return false;
    }
    // The first other event starts the tab step. Once a finger has been made or the play button
    // step is active, such an event opens all the tabs instead.
    if (!playTutorialActive && !tutorialFinger)
        missionTutorialSelectTab();
    else
        tabLock = 1;
    return true;
}
