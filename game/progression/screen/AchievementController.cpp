/*
 * Builds the achievements screen and hands out the rewards claimed on it. initWithParent sizes a
 * content element and createContent fills it from back to front: background, the list with its
 * summary line and rows, the frame that covers the list's ends, then the status bar on top. The
 * helpers place a row's parts by marker quads, and each row is kept in rows under its index, which
 * ties a claim button's id back to its achievement. onButtonPressed turns that id into a gift
 * popup and a granted reward.
 */
#include "game/progression/screen/AchievementController.h"

#include "game/economy/InAppHelper.h"
#include "game/effects/ScissorElementEx.h"
#include "game/map/ChestNode.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/menus/ImagePair.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/store/screen/StoreIcons.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/CategoryScrollableContainer.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int8_t kAnchorTopLeft = BaseElement::TOP | BaseElement::LEFT;
constexpr int8_t kAnchorTopCentre = BaseElement::TOP | BaseElement::HCENTER;
constexpr int8_t kAnchorBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;
constexpr int8_t kAnchorCentre = BaseElement::CENTER;
// Button ids share one range: 0 is the back button and a claim button takes its row index plus
// one, so row 0 answers to id 1. The offset is applied in spawnRows and taken off again in
// onButtonPressed.
constexpr int32_t kBackButton = 0;
constexpr float kRowGap = 10.0f;
constexpr float kSummaryTop = 35.0f;
// Both spawnRows and createFrame measure from this, so the start of the list and the upper line
// move together.
constexpr float kHeaderHeight = 130.0f;
constexpr float kScrollMargin = 30.0f;
constexpr float kDescriptionScale = 0.66f;
constexpr int32_t kTitleText = 339;
constexpr int32_t kSummaryText = 340;
constexpr int32_t kRewardText = 341;
// Kind 0 stands for no reward and kinds 1 to 5 have quads of their own in rewardIcon. This kind is
// drawn without a number.
constexpr uint32_t kStoreItemReward = 6;

const RGBAColor kSummaryColour{204 / 255.0f, 82 / 255.0f, 35 / 255.0f, 1.0f};
const RGBAColor kNameColour{166 / 255.0f, 57 / 255.0f, 6 / 255.0f, 1.0f};
// each text reads at 4.5:1 at least on what lies under it: the cream panel, the title plate, the reward plate
const RGBAColor kTitleColour{42 / 255.0f, 14 / 255.0f, 0.0f, 1.0f};
const RGBAColor kDescriptionColour{150 / 255.0f, 75 / 255.0f, 10 / 255.0f, 1.0f};
const RGBAColor kPreviewCaptionColour{202 / 255.0f, 218 / 255.0f, 231 / 255.0f, 1.0f};
const RGBAColor kPreviewNumberColour{1.0f, 1.0f, 1.0f, 1.0f};
const RGBAColor kClaimCaptionColour{1.0f, 1.0f, 171 / 255.0f, 1.0f};
// an orange number reads at 4.5:1 on no ground the pale caption also reads on: the number takes the caption's colour
const RGBAColor kClaimNumberColour = kClaimCaptionColour;

const std::vector<const std::vector<int64_t>*>& resourceGroups()
{
    // A group added here is loaded with the screen but is not unloaded with it, because dealloc
    // names the one group it lets go.
    static const std::vector<const std::vector<int64_t>*> groups{&GROUP_achievements, &GROUP_common, &GROUP_map_common,
                                                                 &GROUP_menu_music};
    return groups;
}

float screenWidth()
{
    // A design size that is not above zero gives way to 640 by 960, here and in screenHeight, so
    // the layout and the divisions in band have a real size to work with.
    return ScreenSizeMgr::designWidth > 0.0f ? ScreenSizeMgr::designWidth : 640.0f;
}

float screenHeight()
{
    return ScreenSizeMgr::designHeight > 0.0f ? ScreenSizeMgr::designHeight : 960.0f;
}

ZString* menuString(int32_t index)
{
    // A missing string becomes an empty one, because createContent reads the characters of the
    // result without a null check.
    ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    return text ? text : ZString::createWithUtf8("");
}

/// The list's picture of an achievement, by its banner icon; others show the first pack's.
ResourceId screenIcon(const Achievement* achievement)
{
    // Built once and keyed by the raw id of the banner's icon. A new achievement needs its own
    // pair here, or the list shows it with the forest picture.
    static const std::map<int64_t, ResourceId> icons{
        {IMG_MENU_POPUP_ACHIEV_ICONS_acForestCompleted.value, IMG_ACHIEVEMENTS_acforestcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acSandCompleted.value, IMG_ACHIEVEMENTS_acsandcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acJunkyardCompleted.value, IMG_ACHIEVEMENTS_acjunkyardcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acParkCompleted.value, IMG_ACHIEVEMENTS_acparkcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acUndergroundCompleted.value, IMG_ACHIEVEMENTS_acundergroundcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acFruitshopCompleted.value, IMG_ACHIEVEMENTS_acfruitshopcompleted},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acForestPerfect.value, IMG_ACHIEVEMENTS_acforestperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acSandPerfect.value, IMG_ACHIEVEMENTS_acsandperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acJunkyardPerfect.value, IMG_ACHIEVEMENTS_acjunkyardperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acParkPerfect.value, IMG_ACHIEVEMENTS_acparkperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acUndergroundPerfect.value, IMG_ACHIEVEMENTS_acundergroundperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acFruitshopPerfect.value, IMG_ACHIEVEMENTS_acfruitshopperfect},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acRopes200.value, IMG_ACHIEVEMENTS_acropes200},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acAir10.value, IMG_ACHIEVEMENTS_acair10},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acCuriosity.value, IMG_ACHIEVEMENTS_accuriosity},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acMissions100.value, IMG_ACHIEVEMENTS_acmissions100},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acCatch10.value, IMG_ACHIEVEMENTS_accatch10},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acBaloons100.value, IMG_ACHIEVEMENTS_acbaloons100},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acSeaStars10.value, IMG_ACHIEVEMENTS_acseastars10},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acTipTongue.value, IMG_ACHIEVEMENTS_actiptongue},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acGremlins100.value, IMG_ACHIEVEMENTS_acgremlins100},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acLevitation.value, IMG_ACHIEVEMENTS_aclevitation},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acCreepyFlight.value, IMG_ACHIEVEMENTS_accreepyflight},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acBookaAlert.value, IMG_ACHIEVEMENTS_acbookaalert},
        {IMG_MENU_POPUP_ACHIEV_ICONS_acSlowAndSteady.value, IMG_ACHIEVEMENTS_acslowandsteady},
    };
    const auto found = icons.find(achievement->iconResourceId.value);
    return found != icons.end() ? found->second : IMG_ACHIEVEMENTS_acforestcompleted;
}

/// The reward's picture: a booster's quad, or a store item's own icon.
BaseElement* rewardIcon(const Mok2LocalAchievement& entry)
{
    static const ResourceId quads[] = {IMG_ACHIEVEMENTS_candy_coins, IMG_ACHIEVEMENTS_balloon,
                                       IMG_ACHIEVEMENTS_teleport, IMG_ACHIEVEMENTS_bomb, IMG_ACHIEVEMENTS_hints};
    // The range check comes first because the kind indexes a five-entry array: kind 1 reads
    // quads[0], the coins, and kind 5 reads quads[4], the hints. Other kinds are looked up in the
    // store by their item name.
    if (entry.kind >= 1 && entry.kind <= 5)
        return Image::createWithQuad(quads[entry.kind - 1]);
    ZString* product = PurchaseHelper::makeItemId(entry.item.c_str());
    BaseElement* icon = StoreHelper::createProductIcon(InAppHelper::getCustomizationIcon(product), product);
    // An empty element takes the place of an icon the store does not give, since rewardPreview
    // anchors and adds the result without a null check.
    return icon ? icon : BaseElement::create();
}

bool hasNumber(const Mok2LocalAchievement& entry)
{
    return entry.kind != kStoreItemReward;
}

RichText* fittedLabel(ZString* text, const Vector& size, const RGBAColor& colour)
{
    TextLabelBuilder builder(text);
    builder.setMaxSize(size).setColor(colour.r, colour.g, colour.b, colour.a);
    return builder.build();
}

/// Into the named part of the reward face, centred.
void addIntoPart(BaseElement* face, const char* part, BaseElement* element)
{
    // A part that the animation lacks is skipped along with its element, and the rest of the face
    // is still filled.
    BaseElement* slot = face->getChildWithName(ZString::createWithUtf8(part));
    if (!slot || !element)
        return;
    element->setAnchors(kAnchorCentre, kAnchorCentre);
    slot->addChild(element);
}

BaseElement* rewardFace(const Mok2LocalAchievement& entry)
{
    // Each call makes a fresh copy of the animation. A claim button needs two faces, one for each
    // state, and they are scaled separately, so one copy could not serve both.
    BaseElement* face = FlashAnimation::createCopyOfResource(FL_ACHIEVEMENTS_REWARD, true);
    if (!face)
        return BaseElement::create();
    // the button's pulse and shine go on while it waits
    face->playTimelineWithLoopType(0, Timeline::TIMELINE_REPLAY);
    // Labels are fitted to the slot they go into, so the artwork sets the largest text size. For a
    // part that is not there the size is zero by zero, and addIntoPart then drops the label.
    const auto sizeOf = [face](const char* part) {
        BaseElement* slot = face->getChildWithName(ZString::createWithUtf8(part));
        return slot ? Vector{slot->width, slot->height} : Vector{0.0f, 0.0f};
    };
    addIntoPart(face, "_marker_reward_text",
                fittedLabel(menuString(kRewardText), sizeOf("_marker_reward_text"), kClaimCaptionColour));
    addIntoPart(face, "_marker_reward_icon", rewardIcon(entry));
    if (hasNumber(entry))
        addIntoPart(face, "_marker_reward_number",
                    fittedLabel(ZString::format("%1", static_cast<int32_t>(entry.amount)), sizeOf("_marker_reward_number"),
                                kClaimNumberColour));
    return face;
}

Image* collectedMark()
{
    Image* mark = Image::createWithQuad(IMG_ACHIEVEMENTS_collected_reward);
    mark->setAnchors(kAnchorCentre, kAnchorTopLeft);
    const Vector at = Image::getRelativeQuadOffset(IMG_ACHIEVEMENTS_achiev_back, IMG_ACHIEVEMENTS_M_marker_reward_collected);
    const Vector size = Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_reward_collected);
    // The mark is anchored by its centre, so half the marker's size is added: a marker 300 from
    // the panel's left edge and 80 wide gives an x of 340.
    mark->x = at.x + size.x / 2.0f;
    mark->y = at.y + size.y / 2.0f;
    return mark;
}

BaseElement* rewardPreview(const Mok2LocalAchievement& entry)
{
    Image* preview = Image::createWithQuad(IMG_ACHIEVEMENTS_reward);
    preview->setAnchors(kAnchorTopCentre, kAnchorTopLeft);
    const Vector at = Image::getRelativeQuadOffset(IMG_ACHIEVEMENTS_achiev_back, IMG_ACHIEVEMENTS_M_marker_reward);
    // Only x gets half the marker's size, because the preview hangs by the middle of its top edge.
    preview->x = Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_reward).x / 2.0f + at.x;
    preview->y = at.y;
    const auto place = [preview](BaseElement* element, ResourceId marker) {
        element->setAnchors(kAnchorTopCentre, kAnchorTopCentre);
        // The marker gives only the height. Across the preview the anchors centre the element, so
        // captions and numbers of different widths stay in the middle.
        element->y = Image::getRelativeQuadOffset(IMG_ACHIEVEMENTS_M_marker_reward, marker).y;
        preview->addChild(element);
    };
    place(fittedLabel(menuString(kRewardText), Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_reward_text),
                      kPreviewCaptionColour),
          IMG_ACHIEVEMENTS_M_marker_reward_text);
    place(rewardIcon(entry), IMG_ACHIEVEMENTS_M_marker_reward_icon);
    if (hasNumber(entry))
        place(fittedLabel(ZString::format("%1", static_cast<int32_t>(entry.amount)), Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_reward_number),
                          kPreviewNumberColour),
              IMG_ACHIEVEMENTS_M_marker_reward_number);
    return preview;
}

/// The icon in its ring: the progress gauge clipped to the ring's frame.
BaseElement* iconGroup(const Achievement* achievement, bool isNew)
{
    // The ring's size is used instead of the icon's own, so icons of different sizes sit on the
    // same centre in each row.
    const Vector ring = Image::getQuadSize(IMG_ACHIEVEMENTS_achiev_bg);
    Image* icon = Image::createWithQuad(screenIcon(achievement));
    icon->setAnchors(kAnchorCentre, kAnchorTopLeft);
    icon->x = ring.x / 2.0f;
    icon->y = ring.y / 2.0f;
    Image* frame = Image::createWithQuad(IMG_ACHIEVEMENTS_achiev_bg);
    frame->setAnchors(kAnchorCentre, kAnchorCentre);
    icon->addChild(frame);
    // The gauge sits in a clip as large as the frame, the clip in the frame and the frame in the
    // icon. The icon is therefore the one element to return, and moving it moves the whole group.
    ScissorElementEx* clip = ScissorElementEx::createWithSize(frame->width, frame->height);
    EnergyIndicator::Indicator* gauge = EnergyIndicator::Indicator::alloc();
    gauge->initWithQuads(ResourceId(), IMG_ACHIEVEMENTS_achiev_empty, IMG_ACHIEVEMENTS_achiev_full);
    gauge->autorelease();
    // Progress is a percentage and serves twice: it fills the gauge, and at 100 it keeps the "new"
    // mark away. An unreviewed achievement at 40 gets the mark, a finished one does not.
    const double progress = Achievement::getStoredProgress(achievement->identifier);
    gauge->setPercent(static_cast<float>(progress));
    clip->addChild(gauge);
    frame->addChild(clip);
    if (progress < 100.0 && isNew) {
        Image* mark = Image::createWithQuad(IMG_ACHIEVEMENTS_icon_new);
        mark->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
        Image::setElementPositionWithRelativeQuadOffset(mark, IMG_ACHIEVEMENTS_achiev_bg, IMG_ACHIEVEMENTS_icon_new);
        frame->addChild(mark);
    }
    return icon;
}

BaseElement* nameLabel(const Achievement* achievement)
{
    TextLabelBuilder builder(getAchievementTitle(achievement) ? getAchievementTitle(achievement)
                                                              : ZString::createWithUtf8(""));
    builder.setMaxSize(Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_title_text))
        .setColor(kNameColour.r, kNameColour.g, kNameColour.b, kNameColour.a)
        .setAlignment(BaseElement::LEFT);
    RichText* name = builder.build();
    name->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(name, IMG_ACHIEVEMENTS_achiev_back,
                                                    IMG_ACHIEVEMENTS_M_marker_title_text);
    return name;
}

/// The description at 0.66, or fitted to the marker when that would not fit.
BaseElement* descriptionLabel(const Achievement* achievement)
{
    const Vector box = Image::getQuadSize(IMG_ACHIEVEMENTS_M_marker_text);
    ZString* description = getAchievementDescription(achievement);
    // The text is wrapped before it is scaled, so the wrap width is enlarged to make up for it: a
    // box 330 wide wraps at 500, and 500 times 0.66 is 330 again.
    BaseElement* text = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, description, BaseElement::LEFT,
                                                           box.x / kDescriptionScale);
    float scale = kDescriptionScale;
    // Wrapping bounds the width but not the number of lines, so a long translation can still be
    // too tall. The label is then built anew to fit within 95% of the box, and its scale is 1
    // because the builder has already done the fitting.
    if (text->width * scale > box.x || text->height * scale > box.y) {
        TextLabelBuilder builder(ZString::format("[l]%1", description->getUtf8String()));
        builder.setMaxSize({box.x * 0.95f, box.y * 0.95f}).setAlignment(BaseElement::LEFT);
        text = builder.build();
        scale = 1.0f;
    }
    text->color = kDescriptionColour;
    text->scaleX = scale;
    text->scaleY = scale;
    text->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(text, IMG_ACHIEVEMENTS_achiev_back, IMG_ACHIEVEMENTS_M_marker_text);
    // scaled about its centre: moved so the scaled text starts at the marker
    text->x -= (1.0f - scale) * text->width / 2.0f;
    // Half of the lost size is taken off on both axes. Text 500 wide at 0.66 loses 170, so it
    // moves left by 85 to bring its edge back to the marker. At scale 1 both shifts are zero.
    text->y -= (1.0f - scale) * text->height / 2.0f;
    return text;
}

/// A white band, scaled to cover the width and the given height.
Image* band(int8_t anchor, float height)
{
    Image* shade = Image::createWithQuad(IMG_ACHIEVEMENTS_bg_blackout);
    shade->setAnchors(anchor, anchor);
    shade->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
    shade->scaleX = std::max(screenWidth() / shade->width, shade->width / screenWidth());
    shade->scaleY = std::max(height / shade->height, shade->height / height);
    return shade;
}

} // namespace

AchievementController* AchievementController::create()
{
    // The new screen has no content yet; initWithParent builds it. It is autoreleased, so a caller
    // that wants to keep it must hold a reference.
    auto* screen = new AchievementController();
    screen->autorelease();
    return screen;
}

void AchievementController::loadResources()
{
    // The groups are queued before the content is built, since the rows and the frame measure
    // quads from them to work out their layout.
    for (const std::vector<int64_t>* group : resourceGroups())
        queueResourceGroup(currentResourceMgr(), *group);
}

View* AchievementController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    content = BaseElement::create();
    content->setSize(screenWidth(), screenHeight());
    content->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
    ScreenSizeMgr::attachElement(content, 9, 1);
    addChild(content);
    createContent();
    // This has to come after createContent: spawnRows asks for the unreviewed achievements to set
    // the "new" marks and the scroll position, and marking them reviewed first would leave nothing
    // to show.
    Mok2LocalAchievements::instance()->markAllReviewed();
    return this;
}

void AchievementController::dealloc()
{
    // only the screen's own group: the shared ones belong to the screens around it too
    unloadResourceGroup(currentResourceMgr(), GROUP_achievements);
    Mok2View::dealloc();
}

void AchievementController::draw()
{
    // The stencil buffer is zeroed before anything on the screen is drawn, so nothing left in it
    // from an earlier drawing can affect this one.
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    Mok2View::draw();
}

void AchievementController::onActivated()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_MUSIC_MENU);
    Mok2View::onActivated();
}

bool AchievementController::onKeyDown(int32_t)
{
    switchToChild(ScreenIndex::Map, nullptr);
    return true;
}

const AchievementController::Row* AchievementController::findRow(int32_t index) const
{
    // The pointer leads into the map itself and stays good while that row is in it, whatever other
    // rows are added. An unknown index gives null.
    const auto found = rows.find(index);
    return found != rows.end() ? &found->second : nullptr;
}

void AchievementController::createContent()
{
    createScreenAchievements();
    Image* background = Image::createWithQuad(ResourceId(IMG_ACHIEVEMENTS_BG, 0));
    background->setAnchors(kAnchorCentre, kAnchorCentre);
    ScreenSizeMgr::attachElement(background, 0x3000, 1);
    content->addChild(background);

    box = VBox::alloc();
    box->initWithAlign(BaseElement::HCENTER, kRowGap, screenWidth());
    Mok2LocalAchievements* local = Mok2LocalAchievements::instance();
    // asking each one's availability first lets the ones made since the last rebuild into the count
    const int32_t completed = local->getCompletedAvailableCount();
    // The completed count sits in a local of its own because C++ does not fix the order in which
    // arguments are evaluated. Written inside this call, it might run after getAvailableCount and
    // the two numbers could disagree.
    ZString* summary = ZString::format(menuString(kSummaryText)->getUtf8String(), completed, local->getAvailableCount());
    Text* line = Text::createWithFontAndString(FNT_SMALL_FONT, summary);
    line->color = kSummaryColour;
    line->scaleX = kDescriptionScale;
    line->scaleY = kDescriptionScale;
    box->extent = kSummaryTop;
    box->addChild(line);
    // One gap is taken back, so the first row follows the summary line more closely than the rows
    // follow each other.
    box->extent -= kRowGap;
    spawnRows();
    NX3::log(NX3::LogLevel::Info, "Achievements", "Achievements screen: %1 of %2 complete, %3 rows",
             local->getCompletedAvailableCount(), local->getAvailableCount(), getRowCount());
    // The frame must come after spawnRows, which adds the list to content. As later children, the
    // bands and lines cover the rows that scroll beneath them.
    createFrame();
    StatusBar* bar = StatusBar::alloc()->initWithMode(StatusBar::ACHIEVEMENTS, nullptr);
    bar->autorelease();
    addChild(bar);
}

void AchievementController::spawnRows()
{
    Mok2LocalAchievements* local = Mok2LocalAchievements::instance();
    const std::unordered_set<Achievement*> claimable = local->getClaimable();
    const std::unordered_set<Achievement*> unreviewed = local->getUnreviewed();
    std::vector<Achievement*> visible;
    // Gathered into a vector first, because the walk below runs from the last achievement to the
    // first.
    local->forEachAvailable([&visible](Achievement* achievement) { visible.push_back(achievement); });
    const Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    const Vector ring = Image::getQuadSize(IMG_ACHIEVEMENTS_achiev_bg);
    const Vector backOffset = Image::getRelativeQuadOffset(IMG_ACHIEVEMENTS_achiev_bg, IMG_ACHIEVEMENTS_achiev_back);
    float firstNew = -1.0f;
    float firstClaimable = -1.0f;
    int32_t index = 0;
    // The index counts rows from the top while the walk goes backwards, so index 0 is the last
    // available achievement. It becomes both the key in rows and the base of the claim button's
    // id.
    for (auto walk = visible.rbegin(); walk != visible.rend(); ++walk, ++index) {
        Achievement* achievement = *walk;
        // Read before the row is added, while extent is still this row's top edge. After addChild
        // it would already point past the row.
        const float top = box->extent;
        const Mok2LocalAchievement* entry = config.findEntry(achievementId(achievement));
        const bool rewarded = entry && entry->kind != 0;
        const bool complete = achievement->isCompleted();
        const bool isNew = unreviewed.count(achievement) > 0;
        // A new achievement counts only towards firstNew, even if it can be claimed as well. Both
        // values keep the first row found, which is the topmost, and -1 means none.
        if (isNew) {
            if (firstNew < 0.0f)
                firstNew = top;
        } else if (claimable.count(achievement) && complete && rewarded && firstClaimable < 0.0f) {
            firstClaimable = top;
        }

        BaseElement* row = BaseElement::create();
        Image* back = Image::createWithQuad(IMG_ACHIEVEMENTS_achiev_back);
        back->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
        back->x = backOffset.x;
        back->y = backOffset.y;
        // The row is as wide as the panel with its offset and as tall as the ring. The box stacks
        // rows by this size, not by the size of their children.
        row->setSize(backOffset.x + back->width, ring.y);
        row->addChild(back);
        row->addChild(iconGroup(achievement, isNew));
        back->addChild(nameLabel(achievement));
        back->addChild(descriptionLabel(achievement));

        Button* claim = nullptr;
        // Four outcomes: a finished achievement with a reward still to claim gets the button,
        // other finished ones get the collected mark, an unfinished one with a reward shows the
        // preview, and one that is unfinished and without a reward shows nothing.
        if (complete && claimable.count(achievement) && rewarded) {
            BaseElement* pressed = rewardFace(*entry);
            pressed->scaleX = 0.9f;
            pressed->scaleY = 0.9f;
            claim = Button::createWithElements(rewardFace(*entry), pressed, index + 1);
            claim->setAnchors(kAnchorCentre, kAnchorTopLeft);
            Image::setElementPositionWithRelativeQuadCenter(claim, IMG_ACHIEVEMENTS_achiev_back,
                                                            IMG_ACHIEVEMENTS_M_marker_reward);
            claim->delegate = this;
            back->addChild(claim);
        } else if (complete) {
            back->addChild(collectedMark());
        } else if (rewarded) {
            back->addChild(rewardPreview(*entry));
        }
        box->addChild(row);
        // The claim pointer is null for a row without a button, and onButtonPressed sets it back
        // to null once the button has been used.
        rows[index] = Row{achievement, row, claim, false};
    }
    // A reward to claim comes before a new achievement: with the first new row at 400 and the
    // first claimable one at 600, the list opens at 600.
    scrollTarget = firstClaimable >= 0.0f ? firstClaimable : firstNew;

    const float lineHeight = Image::getQuadSize(IMG_ACHIEVEMENTS_bg_line).y;
    const float buttonBand = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_btn_round_idle).y + 15.0f;
    list = CategoryScrollableContainer::alloc();
    // The list runs from the middle of the upper line to the middle of the lower one. On a screen
    // 960 high with a line of 20 and a button band of 100, it starts at 140 and is 710 high,
    // ending at 850, which is 10 above the band.
    list->initWithViewSize(box, screenWidth(), screenHeight() - kHeaderHeight - buttonBand - lineHeight);
    list->autorelease();
    list->setAnchors(kAnchorTopLeft, kAnchorTopLeft);
    list->y = lineHeight / 2.0f + kHeaderHeight;
    // The margin leaves part of the space above the target in view: a target of 600 gives an
    // offset of 570. Without a target the list keeps its own starting offset.
    if (scrollTarget >= 0.0f)
        list->initialScrollOffset = scrollTarget - kScrollMargin;
    content->addChild(list);
}

void AchievementController::createFrame()
{
    const float lineHeight = Image::getQuadSize(IMG_ACHIEVEMENTS_bg_line).y;
    const float buttonBand = Image::getQuadSize(IMG_MENU_BUTTON_ROUND_btn_round_idle).y + 15.0f;
    // The height is the same sum as the list's y, so the band is measured down to the point where
    // the list begins.
    content->addChild(band(kAnchorTopCentre, lineHeight / 2.0f + kHeaderHeight));

    BaseElement* topLine = createImagePair(IMG_ACHIEVEMENTS_bg_line, screenWidth() / 2.0f, nullptr, nullptr);
    topLine->setAnchors(kAnchorTopCentre, kAnchorTopCentre);
    topLine->y = kHeaderHeight;
    content->addChild(topLine);
    BaseElement* plate = createImagePair(IMG_ACHIEVEMENTS_achiev_title, -1.0f, nullptr, nullptr);
    plate->setAnchors(kAnchorCentre, kAnchorCentre);
    Text* title = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, menuString(kTitleText), BaseElement::HCENTER,
                                                     plate->width);
    title->color = kTitleColour;
    title->scaleX = 0.75f;
    title->scaleY = 0.75f;
    title->setAnchors(kAnchorCentre, kAnchorCentre);
    // The marker's centre is measured from the top of the plate's quad, but the title is anchored
    // to the plate's centre, so half the quad's height is taken off. A marker at 30 on a plate 80
    // high gives -10.
    title->y = Image::getRelativeQuadCenter(IMG_ACHIEVEMENTS_achiev_title, IMG_ACHIEVEMENTS_M_marker_title).y -
               Image::getQuadSize(IMG_ACHIEVEMENTS_achiev_title).y / 2.0f;
    plate->addChild(title);
    topLine->addChild(plate);

    Image* bottom = band(kAnchorBottomCentre, buttonBand + lineHeight / 2.0f);
    // The quad's own height cancels out against its bottom anchor, so the middle of the band lies
    // half of buttonBand plus lineHeight above the screen's bottom, whatever the size of the
    // picture.
    bottom->y = -(lineHeight / 2.0f + (buttonBand - bottom->height) / 2.0f);
    content->addChild(bottom);
    BaseElement* bottomLine = createImagePair(IMG_ACHIEVEMENTS_bg_line, screenWidth() / 2.0f, nullptr, nullptr);
    bottomLine->setAnchors(kAnchorBottomCentre, kAnchorBottomCentre);
    bottomLine->y = -buttonBand;
    content->addChild(bottomLine);

    content->addChild(createCornerButton(kBackButton, this, IMG_MENU_BUTTON_ROUND_back, false));
}

void AchievementController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == kBackButton) {
        switchToChild(ScreenIndex::Map, nullptr);
        return;
    }
    // Ids outside the claim range are dropped before one is taken off to get the row index.
    if (buttonId < 1 || buttonId > kLastClaimId)
        return;
    const auto found = rows.find(buttonId - 1);
    // The claimed flag is what stops a second grant, since a press may still arrive for a row
    // whose button is on its way out.
    if (found == rows.end() || found->second.claimed)
        return;
    Row& row = found->second;
    const Mok2LocalAchievement* entry = Mok2AchievementsConfig::instance().findEntry(achievementId(row.achievement));
    // Checked before the row is changed, so a row without a config entry keeps its button and
    // stays unclaimed.
    if (!entry)
        return;
    // forgotten and dead at the first press: a second finger or tap before the button goes grants nothing
    row.claimed = true;
    if (Button* claim = row.claim) {
        // The row gives up its pointer first, as the button will be gone soon and nothing should
        // reach it through the row.
        row.claim = nullptr;
        claim->setFlag(FLAG_TOUCHABLE, false);
        claim->delegate = nullptr;
        // The button is marked instead of being deleted here, because this code runs inside that
        // button's own press callback. Its parent can still be read below, and the collected mark
        // goes onto the same panel.
        claim->markedForRemoval = true;
        if (claim->parent)
            claim->parent->addChild(collectedMark());
    }
    ChestReward reward;
    // Kinds 1 to 5 pass straight through as the popup's type, and others become 0: kind 3 stays 3,
    // while a store item of kind 6 is sent as 0.
    reward.type = entry->kind >= 1 && entry->kind <= 5 ? static_cast<int32_t>(entry->kind) : 0;
    reward.count = static_cast<int32_t>(entry->amount);
    ChestGiftPopup* popup = ChestGiftPopup::alloc();
    popup->autorelease();
    // The popup only shows the gift. The reward is granted after it in either case, so a popup
    // that cannot be set up does not cost the player the reward.
    if (popup->initWith(reward))
        popup->show();
    Mok2LocalAchievements::instance()->grantReward(row.achievement);
}
