/*
 * Shows a strip that holds either a connect prompt or a scrolling ranking of the player and those
 * friends who have a score on one level. The bar, the prompt and the list are built once; loading
 * a level then picks which of them is visible and remembers the pack and level. The row is emptied
 * and refilled for each ranking. The strip listens to the social-network manager from the end of
 * its initialisation until its dealloc, so a friend list that arrives late is ranked for the level
 * loaded last.
 */
#include "game/level/FBLevelLeaderboard.h"

#include "game/level/ElementPieces.h"
#include "game/shell/GameRandom.h"

#include "game/online/AvatarElement.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/ProgressData.h"
#include "game/online/SocialEvents.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>

namespace {

constexpr float kListHeight = 150.0f;
constexpr float kSpacing = 30.0f;
constexpr RGBAColor kRankColour{0.25490198f, 0.654902f, 0.9764706f, 1.0f};
constexpr RGBAColor kScoreColour{0.18039216f, 0.30980393f, 0.56078434f, 1.0f};
constexpr RGBAColor kHighlight{0.83137256f, 0.98431373f, 0.44705883f, 1.0f};

// These are timeline indices into FL_RESULT_SCREEN_FB, used both to pick the parts to build and to
// play them, so the values have to match that resource. CROWN plays on the separate crown element
// and the other four on the entry's art.
enum EntryTimeline : int32_t { APPEAR = 0, HIGHLIGHT = 1, SLIDE = 2, STEP_ASIDE = 3, CROWN = 4 };

/// Keeps the strip's tiled part reaching from its end piece at the window's left edge to the right edge, at every
/// window width. Owns itself: it goes when its element leaves the screen layout.
class BarWidthListener : public ScreenSizeMgr::Listener {
public:
    explicit BarWidthListener(float newEndWidth) : endWidth(newEndWidth) {}

    void onScreenSizeChanged(BaseElement* element) override
    {
        // The end piece already covers the left edge, so its width is taken off: a screen 400
        // units wide with an end piece of 30 gives a tiled part of 370.
        element->width = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).x - endWidth;
    }

    void onDetached(BaseElement*) override { delete this; }

private:
    float endWidth = 0.0f;
};

Text* numberText(int32_t value, RGBAColor colour, float scale)
{
    Text* text = Text::createWithFontAndString(FNT_SMALL_FONT, ZString::createWithInt(value));
    text->color = colour;
    text->setScale(scale);
    text->setAnchorAndParentAnchor(BaseElement::CENTER);
    return text;
}

void addInto(BaseElement* holder, BaseElement* element)
{
    if (holder && element)
        holder->addChild(element);
}

// Missing progress data counts as a score of 0, which keeps such a friend out of the ranking.
int32_t scoreOf(FacebookPlayer* player, int32_t pack, int32_t level)
{
    ProgressData* progress = player->progressData();
    return progress ? progress->levelScore(pack, level) : 0;
}

/// The player once the social network has told who it is, else null.
FacebookPlayer* currentPlayer()
{
    // The cast also yields null when the manager has no player or holds one of another type; the
    // callers treat these cases alike.
    return dynamic_cast<FacebookPlayer*>(FacebookNetworkManager::instance()->currentPlayer());
}

const char* connectSource(int32_t location)
{
    switch (location) {
    case 0: return "levwonscr";
    case 1: return "map";
    default: return "unknown";
    }
}

} // namespace

// An empty function is allowed and counts as having no connection in onButtonPressed.
std::function<bool()> FBLevelLeaderboard::internetReachable = [] { return ZNative::isInternetReachable(); };

// ---- one entry

FBLevelLeaderboard::LeaderEntry* FBLevelLeaderboard::LeaderEntry::create(int32_t rank, FacebookPlayer* player,
                                                                         int32_t pack, int32_t level)
{
    auto* entry = new LeaderEntry();
    entry->init();
    entry->autorelease();
    entry->rank = rank;
    entry->setAnchorAndParentAnchor(CENTER);
    entry->y = 10.0f;
    entry->element = createAnimationParts(FL_RESULT_SCREEN_FB, {APPEAR, HIGHLIGHT, SLIDE, STEP_ASIDE});
    // Without the art, a blank element of 100 by 130 units keeps the entry's place in the row, and
    // the timeline calls below still have an element to act on.
    if (!entry->element)
        entry->element = BaseElement::createWithSize(100.0f, kListHeight - 20.0f);
    entry->element->setAnchorAndParentAnchor(CENTER);
    entry->setSize(entry->element->width, entry->element->height);
    entry->addChild(entry->element);
    // One random draw mirrors the shadow and the frame together, so that the two always face the
    // same way.
    const float side = GameRandom::below(2) == 0 ? 1.0f : -1.0f;
    for (const char* name : {"frame_shadow", "fb_frame"}) {
        if (BaseElement* frame = entry->element->getChildWithName(ZString::createWithUtf8(name)))
            frame->scaleX = side;
    }
    BaseElement* avatarSlot = entry->element->getChildWithName(ZString::createWithUtf8("_fb_avatar"));
    addInto(avatarSlot, AvatarElement::createWithPlayer(player));
    addInto(entry->element->getChildWithName(ZString::createWithUtf8("_position")), numberText(rank, kRankColour, 0.65f));
    addInto(entry->element->getChildWithName(ZString::createWithUtf8("_fb_score")),
            numberText(scoreOf(player, pack, level), kScoreColour, 0.5f));
    // Rank 1 goes to the first entry of the sorted list, whatever its score. A player with no
    // ranked friends gets the crown even with a score of 0.
    if (rank == 1) {
        entry->crown = createAnimationParts(FL_RESULT_SCREEN_FB, {CROWN});
        if (entry->crown) {
            entry->crown->setAnchorAndParentAnchor(CENTER);
            entry->crown->playTimeline(CROWN);
            entry->addChild(entry->crown);
        }
    }
    return entry;
}

void FBLevelLeaderboard::LeaderEntry::update(float delta)
{
    // The base update runs first, so the highlight colour is written over whatever that update
    // left in the frame.
    BaseElement::update(delta);
    if (!highlighted)
        return;
    if (BaseElement* frame = element->getChildWithName(ZString::createWithUtf8("fb_frame")))
        frame->color = kHighlight;
}

// The current position is taken as the end point, so the entry must already stand in its place.
// With x at 200 and dx at -100 it jumps to 100 and glides back to 200. A second call during the
// glide would make the halfway position the new end.
void FBLevelLeaderboard::LeaderEntry::moveFrom(float dx, float seconds)
{
    Timeline* move = Timeline::createWithMaxKeyFrames(2);
    move->addKeyFrame(KeyFrame::makePosition(x + dx, y, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    move->addKeyFrame(KeyFrame::makePosition(x, y, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    addTimelineAndPlay(move);
}

void FBLevelLeaderboard::LeaderEntry::stepAside()
{
    // The art plays its own timeline while the movement runs on the entry around it, so the two do
    // not write the same position.
    element->playTimeline(STEP_ASIDE);
    moveFrom(10.0f, 0.3f);
}

void FBLevelLeaderboard::LeaderEntry::slideIn(int32_t timeline)
{
    element->playTimeline(timeline);
    moveFrom(-100.0f, 0.3f);
}

// ---- the strip

FBLevelLeaderboard* FBLevelLeaderboard::alloc()
{
    auto* strip = new FBLevelLeaderboard();
    strip->autorelease();
    return strip;
}

FBLevelLeaderboard* FBLevelLeaderboard::initWith(int32_t newLocation)
{
    BaseElement::init();
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setAnchorAndParentAnchor(CENTER);
    location = newLocation;
    buildConnectPrompt(buildBar());
    row = new HBox();
    row->initWithAlign(VCENTER, kSpacing, kListHeight);
    row->autorelease();
    list = ScrollableContainer::alloc();
    list->initWithViewSize(row, width, kListHeight);
    list->autorelease();
    list->setAnchorAndParentAnchor(BOTTOM | HCENTER);
    addChild(list);
    ScreenSizeMgr::attachElement(list, BOTTOM, ScreenSizeMgr::ANCHOR_SCREEN);
    // Registered last, because the callbacks use connectPrompt, list and row without checking
    // them.
    FacebookNetworkManager::instance()->addDelegate(this);
    return this;
}

float FBLevelLeaderboard::buildBar()
{
    Image* end = Image::createWithQuad(IMG_RESULT_SCREEN_FB_bg_edge);
    end->setAnchorAndParentAnchor(LEFT | BOTTOM);
    // The left end is the same edge piece as the bar's right end, mirrored.
    end->scaleX = -1.0f;
    addChild(end);
    ScreenSizeMgr::attachElement(end, LEFT | BOTTOM, ScreenSizeMgr::ANCHOR_SCREEN);
    // the tile repeats and the bar ends in the edge piece; the strip's height follows its parts, so the doubled
    // tile size of the design has nothing to act on here
    HorizontallyTiledImage* bar = HorizontallyTiledImage::createWithQuad(
        IMG_RESULT_SCREEN_FB_bg_tile, IMG_RESULT_SCREEN_FB_bg_tile, IMG_RESULT_SCREEN_FB_bg_edge, false);
    bar->width = width - end->width;
    bar->setAnchorAndParentAnchor(RIGHT | BOTTOM);
    addChild(bar);
    ScreenSizeMgr::attachElement(bar, RIGHT | BOTTOM, ScreenSizeMgr::ANCHOR_SCREEN);
    // the prompt on it is laid out for the column's width, which the bar never falls short of
    const float columnWidth = bar->width;
    // The column width is read before this listener is attached, because the listener rewrites
    // bar->width for the actual screen.
    ScreenSizeMgr::addListener(bar, new BarWidthListener(end->width));
    return columnWidth;
}

void FBLevelLeaderboard::buildConnectPrompt(float barWidth)
{
    AnimatedButtonEx* button = createFacebookIconButton(CONNECT_BUTTON, this);
    button->setScale(0.7f);
    // shrunk about its left edge, so that it ends where the text begins
    button->setRotationCenterAligned(LEFT | VCENTER);
    button->setAnchorAndParentAnchor(LEFT | VCENTER);
    button->setTouchAreaIncrease(width, width * 1.5f, 10.0f, 50.0f);
    const float barHeight = Image::getQuadSize(IMG_RESULT_SCREEN_FB_bg_tile).y;
    // The button's width stays unscaled, so the 0.7 scale is applied by hand here and below. With
    // a bar of 300 and a button of 100 the text may take 300 - 10 - 70 = 220 units and starts at
    // 80.
    const float textWidth = barWidth - 10.0f - button->width * 0.7f;
    Text* text = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, menuString(317), LEFT, textWidth);
    text->setAnchors(LEFT | VCENTER, LEFT | VCENTER);
    text->x = button->width * 0.7f + 10.0f;
    text->y = -6.0f;
    connectPrompt = BaseElement::createWithSize(text->width + 10.0f + button->width * 0.7f, barHeight);
    connectPrompt->setAnchorAndParentAnchor(BOTTOM | HCENTER);
    connectPrompt->y = -12.0f;
    connectPrompt->addChild(button);
    connectPrompt->addChild(text);
    addChild(connectPrompt);
    ScreenSizeMgr::attachElement(connectPrompt, BOTTOM, ScreenSizeMgr::ANCHOR_SCREEN);
}

void FBLevelLeaderboard::dealloc()
{
    // The manager holds a plain pointer to this strip; leaving it before the base teardown keeps
    // callbacks from reaching a destroyed element.
    FacebookNetworkManager::instance()->removeDelegate(this);
    BaseElement::dealloc();
}

void FBLevelLeaderboard::loadForLevel(int32_t newPack, int32_t newLevel)
{
    // Stored before anything else, since showRanking and a later onFriendsLoaded read the level
    // from these fields.
    pack = newPack;
    level = newLevel;
    FacebookNetworkManager* social = FacebookNetworkManager::instance();
    if (!social->isLoggedIn()) {
        connectPrompt->setEnabled(true);
        list->setEnabled(false);
        return;
    }
    if (currentPlayer()) {
        showRanking();
        return;
    }
    // it stays hidden for this showing; a later friend list fills it without showing it
    setEnabled(false);
    social->requestCurrentUser();
    social->requestFriends();
}

void FBLevelLeaderboard::showRanking()
{
    // Both callers have checked that a current player exists; the code below uses it without a
    // test.
    FacebookPlayer* player = currentPlayer();
    ZArray<FacebookPlayer>* friends = FacebookNetworkManager::instance()->friends();
    connectPrompt->setEnabled(false);
    list->setEnabled(true);
    row->removeAllChildren();
    // Gap and width are set afresh, so a repeated ranking starts from the same 50 units and not
    // from the width the last one reached.
    row->gap = kSpacing;
    row->width = 50.0f;
    std::vector<FacebookPlayer*> ranked;
    for (int32_t i = 0; i < friends->count(); ++i) {
        FacebookPlayer* friendPlayer = friends->objectAtIndex(i);
        if (friendPlayer && scoreOf(friendPlayer, pack, level) > 0)
            ranked.push_back(friendPlayer);
    }
    // The player is listed even without a score. Being added last before a stable sort, the player
    // comes after friends with an equal score: friends at 900 and 500 and a player at 500 give the
    // player rank 3.
    ranked.push_back(player);
    std::stable_sort(ranked.begin(), ranked.end(), [this](FacebookPlayer* a, FacebookPlayer* b) {
        return scoreOf(a, pack, level) > scoreOf(b, pack, level);
    });
    const auto playerAt = std::find(ranked.begin(), ranked.end(), player) - ranked.begin();
    LeaderEntry* before = nullptr;
    for (size_t i = 0; i < ranked.size(); ++i) {
        LeaderEntry* entry = LeaderEntry::create(static_cast<int32_t>(i) + 1, ranked[i], pack, level);
        row->addChild(entry);
        const auto at = static_cast<ptrdiff_t>(i);
        // With five entries and the player at index 2, entry 0 just appears, entry 1 appears and
        // then steps aside, entry 2 is highlighted, entry 3 slides in with SLIDE and entry 4
        // slides in with APPEAR.
        if (at == playerAt) {
            entry->element->playTimeline(HIGHLIGHT);
            entry->highlighted = true;
            if (before)
                before->stepAside();
        } else if (at == playerAt + 1) {
            entry->slideIn(SLIDE);
        } else if (at > playerAt) {
            entry->slideIn(APPEAR);
        } else {
            entry->element->playTimeline(APPEAR);
        }
        before = entry;
    }
    row->width += kSpacing;
}

void FBLevelLeaderboard::onButtonPressed(int32_t id)
{
    if (id != CONNECT_BUTTON)
        return;
    if (!internetReachable || !internetReachable()) {
        if (Mok2Popup* popup = PopupFactory::createMessagePopupRT(menuString(106), true, true, nullptr))
            popup->showIn(this);
        return;
    }
    FacebookNetworkManager::instance()->login(true);
}

void FBLevelLeaderboard::onLoggedIn(FacebookNetworkManager*)
{
    // Only the prompt goes here; the ranking follows when the friends have loaded.
    connectPrompt->setEnabled(false);
    if (auto bus = NX3::getEventBus())
        bus->post(Events::FacebookConnected{connectSource(location)});
}

void FBLevelLeaderboard::onFriendsLoaded(FacebookNetworkManager*, ZArray<FacebookPlayer>*)
{
    // A list that comes before the current player is known is passed over, because showRanking
    // needs that player.
    if (currentPlayer())
        showRanking();
}
