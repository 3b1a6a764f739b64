/*
 * Builds a tall column of texts, pictures and buttons, puts it in a scroll container and moves it
 * a little on every update until a touch arrives. Initialisation creates everything in one pass:
 * the column is complete before the container receives it, and the decorations and corner buttons
 * are added to the screen itself, so they don't scroll. Button taps either close the screen or ask
 * the legal presenter service to show a document.
 */
#include "game/menus/AboutController.h"

#include "game/devtools/sections/SecretDebugButton.h"
#include "game/menus/AdjustHeightListener.h"
#include "game/menus/MenuScreens.h"
#include "game/shell/BuildTable.h"
#include "game/shell/FeatureSwitches.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>

namespace {

constexpr float kAboutColumnGap = -10.0f;
constexpr float kTopSpace = 1.2f;
constexpr float kLogoSpace = 92.0f;
constexpr float kVersionSpace = 35.0f;
constexpr float kEndSpace = 140.0f;
constexpr float kButtonScale = 0.8f;
constexpr float kVersionScale = 0.7f;
constexpr float kCreditsScale = 0.85f;
constexpr float kNoteScale = 0.7f;
constexpr float kWrapShare = 0.9f;
constexpr int32_t kVersionText = 12;
constexpr int32_t kPremiumCredits = 13;
constexpr int32_t kCredits = 14;
constexpr int32_t kTermsCaption = 16;
constexpr int32_t kPrivacyCaption = 17;
constexpr int32_t kNoteText = 256;
// near black: the column scrolls its lines over the pink sky and the olive hills, and this reads on both at 4.5:1
const RGBAColor kInk{12.0f / 255.0f, 6.0f / 255.0f, 0.0f, 1.0f};
/// The room under each legal button and text block: the column's negative gap lays each one over the next.
constexpr float kBlockGap = 24.0f;

BaseElement* spacer(float width, float height)
{
    return BaseElement::createWithSize(width, height);
}

// Adds a block with a spacer under it to outweigh the column's gap of -10, which applies before
// and after the spacer: 24 - 10 - 10 leaves 4 units between blocks.
void addApart(BaseElement* column, BaseElement* block)
{
    column->addChild(block);
    column->addChild(spacer(column->width, kBlockGap));
}

} // namespace

AboutController* AboutController::create()
{
    auto* screen = new AboutController();
    screen->autorelease();
    return screen;
}

std::string AboutController::versionLine()
{
    return ZNative::getAppVersion()->getUtf8String() + " (" + buildTable[BT_BUILD_NUMBER] + ")";
}

View* AboutController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackKey(this, false);
    // Set on initialisation and not again in this class, so once a touch has stopped the scrolling
    // it stays stopped.
    autoScroll = true;
    createElements();
    return this;
}

BaseElement* AboutController::createColumn()
{
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    auto* column = VBox::alloc();
    column->initWithAlign(HCENTER, kAboutColumnGap, screen.x);
    column->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    column->addChild(spacer(screen.x, kTopSpace * Image::getQuadSize(IMG_MENU_SETTINGS_disappear).y));

    Image* logo = Image::createWithQuad(IMG_MAIN_MENU_BUTTONS_mok2_title);
    Image* candy = Image::createWithQuad(IMG_MAIN_MENU_BUTTONS_mok2_candy_1);
    logo->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    candy->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    // The candy keeps the offset from the title that the two quads have in their artwork, so the
    // logo and candy must share the same anchors and parent.
    Image::setElementPositionWithRelativeQuadOffset(candy, IMG_MAIN_MENU_BUTTONS_mok2_title,
                                                    IMG_MAIN_MENU_BUTTONS_mok2_candy_1);
    // A plain sized element serves as the group. Half the candy's height is added for the part
    // hanging below the title: a logo 100 high with a candy of 60 reserves 130.
    BaseElement* logoGroup = spacer(logo->width, logo->height + 0.5f * candy->height);
    logoGroup->addChild(logo);
    logoGroup->addChild(candy);
    column->addChild(logoGroup);
    column->addChild(spacer(screen.x, kLogoSpace));

    std::string version = menuString(kVersionText)->getUtf8String();
    const size_t at = version.find("%1");
    // A translation without the placeholder is shown as it is; calling replace with npos would
    // throw. The 2 is the length of "%1".
    if (at != std::string::npos)
        version.replace(at, 2, versionLine());
    // Wrapping is measured before scaling, so 0.9 of the screen width drawn at 0.7 covers about
    // 0.63 of it.
    Text* versionText = Text::createWithFontStringAndWidth(FNT_SMALL_FONT, ZString::createWithStdString(version),
                                                           HCENTER, kWrapShare * screen.x);
    versionText->setScale(kVersionScale);
    versionText->color = kInk;
    versionText->setName(ZString::createWithUtf8("version"));
    column->addChild(versionText);
    column->addChild(spacer(screen.x, kVersionSpace));

    // The ids are the Button values that onButtonPressed tests, so a new button here also needs a
    // branch there.
    for (const auto& [caption, id] : {std::pair{kTermsCaption, Terms}, std::pair{kPrivacyCaption, Privacy}}) {
        AnimatedButtonEx* button = createCaptionButtonAlt(menuString(caption), id, this);
        button->setScale(kButtonScale);
        addApart(column, button);
    }

    TextLabelBuilder credits(menuString(isPremiumEdition() ? kPremiumCredits : kCredits));
    credits.setFont(FNT_SMALL_FONT).setAlignment(HCENTER).setMaxSize(Vector{screen.x, 0.0f});
    BaseElement* creditsLabel = credits.build();
    creditsLabel->setScale(kCreditsScale);
    creditsLabel->setName(ZString::createWithUtf8("credits"));
    addApart(column, creditsLabel);

    TextLabelBuilder note(menuString(kNoteText));
    // The width is divided by the scale so that scaling brings it back: with a design width of
    // 320, the text wraps at about 389 and is drawn 272 wide, which is 0.85 of 320. It follows the
    // design width, not the screen's, so lines don't grow longer on a wide screen.
    note.setFont(FNT_SMALL_FONT)
        .setAlignment(HCENTER)
        .setColor(kInk.r, kInk.g, kInk.b, kInk.a)
        .setMaxSize(Vector{ScreenSizeMgr::designWidth * 0.85f / kNoteScale, screen.y});
    BaseElement* noteLabel = note.build();
    noteLabel->setScale(kNoteScale);
    noteLabel->setName(ZString::createWithUtf8("note"));
    addApart(column, noteLabel);

    Image* maker = Image::createWithQuad(IMG_MENU_SETTINGS_halvorn_logo);
    maker->setName(ZString::createWithUtf8("maker"));
    // This one is a child of the maker's logo and scrolls with it, unlike the two corner ones made
    // in createElements.
    SecretDebugButton* secret = SecretDebugButton::createWithType(2);
    secret->setAnchorAndParentAnchor(CENTER);
    maker->addChild(secret);
    column->addChild(maker);
    column->addChild(spacer(screen.x, kEndSpace));
    // Comes after the last child, when sizes and scales are set, so that the scroll container gets
    // a column already laid out.
    column->layout();
    return column;
}

void AboutController::addDecoration(int8_t edge, float flip)
{
    BaseElement* bushes = FlashAnimation::createCopyOfResource(FL_MENU_ABOUT_BUSHES, true);
    // The bushes are optional: without the resource the screen simply opens undecorated.
    if (!bushes)
        return;
    bushes->setAnchors(edge | HCENTER, edge | HCENTER);
    // A flip of -1 on both axes is a half turn, so the same animation serves the top edge and,
    // upside down, the bottom edge.
    bushes->setScale(flip, flip);
    if (Timeline* loop = bushes->getTimeline(0))
        loop->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    bushes->playTimeline(0);
    addChild(bushes);
    ScreenSizeMgr::attachElement(bushes, edge, ScreenSizeMgr::ANCHOR_SCREEN);
}

void AboutController::createElements()
{
    // Background first, then the column, then the bushes and buttons, so that the text passes
    // beneath the bushes and the back button stays on top.
    MenuScreens::addBackground(this);
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    scrollContainer = ScrollableContainer::alloc();
    scrollContainer->autorelease();
    scrollContainer->initWithViewSize(createColumn(), screen.x, screen.y);
    scrollContainer->setAnchorAndParentAnchor(CENTER);
    addChild(scrollContainer);
    addDecoration(TOP, 1.0f);
    addDecoration(BOTTOM, -1.0f);
    // The corner buttons are pushed outward by this margin to follow the real screen edges. With
    // 20 units of extra screen above and below the design area, the top one moves to -20 and the
    // bottom one to +20.
    const float margin = AdjustHeightListener::verticalMargin();
    SecretDebugButton* topLeft = SecretDebugButton::createWithType(0);
    topLeft->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
    topLeft->setPosition(0.0f, -margin);
    addChild(topLeft);
    SecretDebugButton* bottomRight = SecretDebugButton::createWithType(1);
    bottomRight->setAnchors(RIGHT | BOTTOM, RIGHT | BOTTOM);
    bottomRight->setPosition(0.0f, margin);
    addChild(bottomRight);
    MenuScreens::addBackButton(this, Back);
}

void AboutController::update(float delta)
{
    Mok2View::update(delta);
    if (!autoScroll)
        return;
    const Vector at = scrollContainer->getScrollPosition();
    // At 30 units a second, a delta of 0.5 moves the column by 15. The inner min stops it at the
    // end, and the outer max holds it at 0 should the maximum scroll be negative. Reaching the end
    // does not clear autoScroll; the position is just set to the same value again.
    const float y = std::max(0.0f, std::min(at.y + kScrollSpeed * delta, scrollContainer->getMaxScroll().y));
    scrollContainer->setScrollPosition(at.x, y);
}

bool AboutController::onTouchDown(const NX::Touch& touch)
{
    // The base class handles the touch first and its answer is returned unchanged. The scrolling
    // stops whether or not a child took the touch, so pressing a button stops it too.
    const bool handled = Mok2View::onTouchDown(touch);
    autoScroll = false;
    return handled;
}

bool AboutController::onTouchMove(const NX::Touch& touch)
{
    // Repeated for move and up, so a touch that reaches this screen without its down event also
    // stops the scrolling.
    const bool handled = Mok2View::onTouchMove(touch);
    autoScroll = false;
    return handled;
}

bool AboutController::onTouchUp(const NX::Touch& touch)
{
    const bool handled = Mok2View::onTouchUp(touch);
    autoScroll = false;
    return handled;
}

void AboutController::onActivated()
{
    Achievement::showNextNotification();
    Mok2View::onActivated();
}

void AboutController::onButtonPressed(int32_t buttonId)
{
    if (buttonId == Back) {
        deactivate();
        return;
    }
    // Leaves two possible ids, which lets the choice below treat anything but Terms as Privacy.
    if (buttonId != Terms && buttonId != Privacy)
        return;
    // Without a registered presenter the tap does nothing.
    if (auto presenter = NX3::Services::instance()->get<NX3::Legal::IInfoPresenter>())
        presenter->show(buttonId == Terms ? NX3::Legal::TermsOfService : NX3::Legal::PrivacyPolicy,
                        MenuScreens::currentLocale());
}
