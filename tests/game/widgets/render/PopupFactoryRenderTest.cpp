#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/IInfoPresenter.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/PopupDelegate.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Gives the ids in ascending order, so the expected lists don't depend on where the buttons sit in
// the tree. Repeated ids are kept: the terms popup gives -1, -1, 0.
std::vector<int32_t> buttonIds(BaseElement* popup)
{
    std::vector<Button*> buttons;
    collectElements(popup, buttons);
    std::vector<int32_t> ids;
    for (Button* b : buttons)
        ids.push_back(b->buttonId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class PopupFactoryRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        // The lock is shared by the whole process, so a lock left by an earlier test would carry
        // over into this one.
        ButtonLock::instance().locked = false;
    }

    /// Frame time in steps of 1/60 s.
    void advance(float seconds)
    {
        // The small tolerance stops rounding in the sum from adding a step: 0.1 s takes 6 steps
        // and 0.7 s takes 42. A time that is not a multiple of 1/60 s is rounded up to the next
        // step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }

    float markerY(ResourceId marker) { return Image::getQuadOffset(marker).y; }
};

TEST_F(PopupFactoryRenderTest, MeasuresComeFromTheFrameMarkers)
{
    EXPECT_FLOAT_EQ(PopupFactory::getTextWidth(),
                    Image::getQuadOffset(IMG_POPUP_M_blue_text_foot).x - Image::getQuadOffset(IMG_POPUP_M_blue_text_top).x);
    // The equality above would also hold if both sides were 0, so the sign is checked separately.
    EXPECT_GT(PopupFactory::getTextWidth(), 0.0f);
    EXPECT_FLOAT_EQ(PopupFactory::getDefaultTopMargin(),
                    markerY(IMG_POPUP_M_blue_text_top) - markerY(IMG_POPUP_M_blue_pop_top));
    EXPECT_FLOAT_EQ(PopupFactory::getDefaultBottomMargin(),
                    markerY(IMG_POPUP_M_blue_popup_foot) - markerY(IMG_POPUP_M_blue_text_foot));
    EXPECT_GT(PopupFactory::getDefaultTopMargin(), 0.0f);
    EXPECT_GT(PopupFactory::getDefaultBottomMargin(), 0.0f);
    // Measured from the frame's foot, which matches the button row being anchored to the popup's
    // bottom.
    EXPECT_FLOAT_EQ(PopupFactory::getButtonOffset(),
                    markerY(IMG_POPUP_M_blue_btn) - markerY(IMG_POPUP_M_blue_popup_foot));
}

TEST_F(PopupFactoryRenderTest, ContentSetsTheHeightAndAWideOneShrinksToTheTextWidth)
{
    struct Case {
        const char* name = nullptr;
        float width = 0.0f;
        bool shrink = false;
        float scale = 0.0f;
    };
    const float text = PopupFactory::getTextWidth();
    // Content twice as wide as the text column is scaled by 1/2. Narrow content stays at 1 and is
    // not stretched to fill the column.
    const Case kCases[] = {{"narrow", text / 2, true, 1.0f},
                           {"wide, shrunk", text * 2, true, 0.5f},
                           {"wide, kept", text * 2, false, 1.0f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BaseElement* content = BaseElement::createWithSize(c.width, 100.0f);
        BaseElement* row = BaseElement::createWithSize(50.0f, 20.0f);
        Mok2Popup* popup = PopupFactory::createPopupWithContent(content, row, true, c.shrink);
        const float top = PopupFactory::getDefaultTopMargin();
        EXPECT_FLOAT_EQ(popup->height, top + PopupFactory::getDefaultBottomMargin() + 100.0f)
            << "the height of the content before shrinking";
        EXPECT_FLOAT_EQ(popup->width, Image::getQuadSize(IMG_POPUP_popup_back_middle).x);
        EXPECT_FLOAT_EQ(content->scaleX, c.scale);
        EXPECT_FLOAT_EQ(content->y, top);
        EXPECT_EQ(content->anchor, BaseElement::HCENTER | BaseElement::TOP);
        // The row hangs from the popup's bottom edge, so this offset does not change with the
        // content's height.
        EXPECT_FLOAT_EQ(row->y, PopupFactory::getButtonOffset());
        EXPECT_EQ(row->parentAnchor, BaseElement::HCENTER | BaseElement::BOTTOM);
        EXPECT_EQ(popup->getChild(0)->childrenCount(), 1) << "the dimming layer lies in the background layer";
    }
}

TEST_F(PopupFactoryRenderTest, BuildersGiveTheirButtonsTheirIds)
{
    struct Case {
        const char* name = nullptr;
        // A function rather than a finished popup, so each one is built inside the loop, under its
        // own trace name.
        std::function<Mok2Popup*()> build;
        std::vector<int32_t> ids;
    };
    // The ids tell the buttons' roles apart: 0 closes the popup, while other ids are passed on to
    // the delegate. For the ads question the first button's id depends on the first argument: 5
    // gives 1, and 0 gives 2.
    const Case kCases[] = {
        {"message, closing", [] { return PopupFactory::createMessagePopupRT(ZString::createWithUtf8("Hi"), true, false, {}); }, {0}},
        {"message, not closing, with a cross",
         [] { return PopupFactory::createMessagePopupRT(ZString::createWithUtf8("Hi"), false, true, {}); }, {0, 1}},
        {"plain message", [] { return PopupFactory::createMessagePopup(ZString::createWithUtf8("Hi"), false); }, {1}},
        {"question", [] { return PopupFactory::createQuestionPopup(ZString::createWithUtf8("Sure?")); }, {1, 2}},
        {"cloud progress", [] { return PopupFactory::createCloudProgressPopup(); }, {1, 2}},
        {"bonus levels", [] { return PopupFactory::createUnlockBonusLevelsPopup(3); }, {0, 1}},
        {"locked pack", [] { return PopupFactory::createLockedPackPopup(3); }, {0, 1}},
        {"restore failed", [] { return PopupFactory::createCloudRestoreResultPopup(false); }, {0, 1}},
        {"force update", [] { return PopupFactory::createForceUpdatePopup(); }, {1}},
        {"cartoon question", [] { return PopupFactory::createCartoonQuestionPopup(5, 0, nullptr); }, {1, 2}},
        {"ads question, energy", [] { return PopupFactory::createAdsQuestionPopup(5, 0, nullptr); }, {1, 3}},
        {"ads question, no energy", [] { return PopupFactory::createAdsQuestionPopup(0, 7, nullptr); }, {2, 3}},
        {"no ads", [] { return PopupFactory::createNoAdsPopup(nullptr); }, {0}},
        {"no internet", [] { return PopupFactory::createNoInternetPopup(nullptr); }, {0}},
        {"terms", [] { return PopupFactory::createTermsOfServicePopup(true); }, {-1, -1, 0}},
        {"use power-ups: the delegate decides", [] { return PopupFactory::createUsePowerupsPopup(nullptr); }, {1}},
        {"social logout closes itself", [] { return PopupFactory::createFacebookLogoutPopup(nullptr); }, {0}},
        {"purchase warning", [] { return PopupFactory::createIapWarningPopup(); }, {1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Mok2Popup* popup = c.build();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(buttonIds(popup), c.ids);
        std::vector<Button*> buttons;
        collectElements(popup, buttons);
        // A button wired straight to the outer delegate would bypass the popup and its closing
        // rules.
        for (Button* b : buttons)
            EXPECT_EQ(b->delegate, popup);
        EXPECT_STREQ(popup->name->getUtf8String().c_str(), "Mok2Popup");
    }
}

/// WCAG's relative luminance of a colour of 0 to 1 components.
double luminance(double r, double g, double b)
{
    // Undoes the sRGB curve, which is a straight line near black and a power above it; a component
    // of 0.5 becomes about 0.214.
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white gives 1 and black gives 0.
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// Starts at the parent, so a button does not count as being inside itself. The walk ends with
// false at an element without a parent.
bool insideButton(const BaseElement* element)
{
    for (const BaseElement* up = element->parent; up; up = up->parent) {
        if (dynamic_cast<const Button*>(up))
            return true;
    }
    return false;
}

// The plain message is the big font's white glyphs tinted by its element's colour, on the cream frame: the tint
// reaches WCAG's 4.5:1 there (the other messages are labels, coloured by their text).
TEST_F(PopupFactoryRenderTest, APlainMessageReadsOnTheCreamFrame)
{
    // The frame's luminance comes to about 0.837. For a ratio of 4.5 the tint may reach at most
    // (0.837 + 0.05) / 4.5 − 0.05, about 0.147.
    const double frame = luminance(246 / 255.0, 235 / 255.0, 210 / 255.0);
    std::vector<NX::TextElement*> texts;
    collectElements(PopupFactory::createMessagePopup(ZString::createWithUtf8("Not yet"), true), texts);
    int messages = 0;
    for (NX::TextElement* text : texts) {
        // Captions lie on a button's face, not on the cream frame, so this contrast does not
        // concern them.
        if (insideButton(text))
            continue;
        ++messages;
        const RGBAColor& tint = text->color;
        EXPECT_GE((frame + 0.05) / (luminance(tint.r, tint.g, tint.b) + 0.05), 4.5)
            << tint.r << ", " << tint.g << ", " << tint.b;
    }
    // Without this count the test would pass even if no message had been found.
    EXPECT_EQ(messages, 1);
}

// The first press comes at 0.55 s and is dropped, not kept for later: nothing is reported until
// the second press at about 0.65 s. The close is reported at once, but the hiding only after its
// 0.3 s, so it is absent 0.25 s after the press and present at 0.35 s.
TEST_F(PopupFactoryRenderTest, CloseIsIgnoredWhileTheShowRunsThenClosesAndHides)
{
    RecordingPopupDelegate delegate;
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(ZString::createWithUtf8("Hi"), true, true, {});
    popup->delegate = &delegate;
    popup->showIn(root);
    advance(0.55f);
    // Calls the popup directly with the closing id, without a touch, so only the popup's own
    // timing is tested.
    popup->onButtonPressed(0);
    EXPECT_TRUE(delegate.events.empty()) << "0.55 s: still growing in";
    advance(0.1f);
    popup->onButtonPressed(0);
    EXPECT_EQ(delegate.events, std::vector<std::string>{"close"});
    advance(0.25f);
    EXPECT_EQ(delegate.events.size(), 1u) << "the hide runs 0.3 s";
    advance(0.1f);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"close", "hidden"}));
}

TEST_F(PopupFactoryRenderTest, OnCloseRunsAfterThePopupHeardTheButton)
{
    RecordingPopupDelegate delegate;
    // The first flag is false, so the button gets the id 1: the popup passes it on and reports no
    // close.
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(ZString::createWithUtf8("Hi"), false, false,
                                                          [&delegate] { delegate.events.push_back("onClose"); });
    popup->delegate = &delegate;
    popup->showIn(root);
    advance(0.7f);
    std::vector<Button*> buttons;
    collectElements(popup, buttons);
    ASSERT_EQ(buttons.size(), 1u);
    // Replays a click by hand, first the delegate and then the handlers, so both paths write into
    // one list.
    buttons[0]->delegate->onButtonPressed(buttons[0]->buttonId);
    for (const Button::ClickHandler& handler : buttons[0]->clickHandlers)
        (*handler)(buttons[0]);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"button 1", "onClose"}));
}

TEST_F(PopupFactoryRenderTest, BackKeyModes)
{
    struct Case {
        const char* name = nullptr;
        int32_t mode = 0;
        // What onKeyDown returns. Modes 1 and 2 both leave the event list empty, so only this
        // value tells them apart.
        bool handled = false;
        std::vector<std::string> events;
    };
    const Case kCases[] = {{"0 closes", 0, true, {"close"}}, {"1 swallows", 1, true, {}}, {"2 passes it on", 2, false, {}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingPopupDelegate delegate;
        Mok2Popup* popup = PopupFactory::createForceUpdatePopup();
        popup->delegate = &delegate;
        popup->backKeyMode = c.mode;
        popup->showIn(root);
        // Goes past the show, during which mode 0 could not close the popup.
        advance(0.7f);
        EXPECT_EQ(popup->onKeyDown(0), c.handled);
        EXPECT_EQ(delegate.events, c.events);
        // The delegate lives for this round only, so the popup lets go of it before it is
        // destroyed. Emptying root then clears the way for the next case.
        popup->delegate = nullptr;
        root->removeAllChildren();
    }
}

// Keeps each request as the number of the page type, a space and the language, so one list shows
// both what was opened and in which order.
struct FakePresenter : NX3::Legal::IInfoPresenter {
    bool show(NX3::Legal::InfoType type, const std::string& language) override
    {
        shown.push_back(std::to_string(type) + " " + language);
        return true;
    }
    void update(int32_t) override {}
    bool hasUpdates(int32_t, const std::string&) override { return false; }
    void markShown(int32_t, const std::string&) override {}
    void markShownInAllLanguages(int32_t) override {}
    std::vector<std::string> shown;
};

// Answers only the locale key, and only while a locale is set. A null key, another key or an empty
// locale gives back the caller's default.
struct FixedLocale : Preferences {
    ZString* getStringForKey(ZString* key, ZString* defaultValue) override
    {
        if (key && key->getUtf8String() == "PREFS_LOCALE" && !locale.empty())
            return ZString::createWithStdString(locale);
        return defaultValue;
    }
    std::string locale;
};

TEST_F(PopupFactoryRenderTest, TermsLinksOpenTheirPagesInTheStoredLanguageAndLeaveThePopupOpen)
{
    auto presenter = std::make_shared<FakePresenter>();
    // Registered before the clicks, so the links reach this presenter.
    NX3::Services::instance()->set<NX3::Legal::IInfoPresenter>(presenter);
    Preferences* saved = Preferences::instance;
    auto* preferences = new FixedLocale();
    Preferences::instance = preferences;
    RecordingPopupDelegate delegate;
    Mok2Popup* popup = PopupFactory::createTermsOfServicePopup(false);
    popup->delegate = &delegate;
    popup->showIn(root);
    advance(0.7f);
    std::vector<Button*> buttons;
    collectElements(popup, buttons);
    std::vector<Button*> links;
    // The two links share the id -1, which sets them apart from the popup's closing button with
    // the id 0.
    for (Button* b : buttons)
        if (b->buttonId == -1)
            links.push_back(b);
    ASSERT_EQ(links.size(), 2u);
    auto click = [](Button* b) {
        b->delegate->onButtonPressed(b->buttonId);
        for (const Button::ClickHandler& handler : b->clickHandlers)
            (*handler)(b);
    };
    // The locale is set after the popup has been built and changes between the clicks, so each
    // link has to read it when it is clicked.
    preferences->locale = "de";
    click(links[0]);
    preferences->locale.clear();
    click(links[1]);
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"2 de", "1 "}));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"button -1", "button -1"})) << "the popup stays open";
    Preferences::instance = saved;
    preferences->release();
    NX3::Services::instance()->set<NX3::Legal::IInfoPresenter>(nullptr);
}

// Keeps the last value written for each key and ignores the third argument.
struct RecordingFlags : Preferences {
    void setBooleanForKey(bool value, ZString* key, bool) override { flags[key->getUtf8String()] = value; }
    std::map<std::string, bool> flags;
};

TEST_F(PopupFactoryRenderTest, SocialInvitationRemembersItWasShownAndCarriesItsCross)
{
    ASSERT_NE(manager->loadResource(IMG_POPUP_FACEBOOK, true), nullptr);
    Preferences* saved = Preferences::instance;
    auto* preferences = new RecordingFlags();
    Preferences::instance = preferences;
    RecordingPopupDelegate delegate;
    Mok2Popup* popup = PopupFactory::createFacebookConnectPopup(&delegate);
    // Reading a key that was never written gives false from the map, so a missing write fails here
    // too.
    EXPECT_TRUE(preferences->flags["PREFS_TARGETSALE_FACEBOOK_POPUP"]);
    EXPECT_EQ(popup->name->getUtf8String(), "facebook");
    EXPECT_EQ(popup->delegate, &delegate);
    EXPECT_EQ(buttonIds(popup), (std::vector<int32_t>{0, 1}));
    // The cast gives null if the last child is not a button, and the next check catches that.
    auto* cross = dynamic_cast<Button*>(popup->getChild(popup->childrenCount() - 1));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->buttonId, 0) << "the cross comes last";
    Preferences::instance = saved;
    preferences->release();
}

TEST_F(PopupFactoryRenderTest, PopupDrawsItsFrameOverTheDimmedScreen)
{
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(ZString::createWithUtf8("Hi"), true, true, {});
    // the 560-wide frame drawn a tenth of its size in the middle of the 64 × 64 area
    BaseElement* holder = BaseElement::createWithSize(kRenderSize, kRenderSize);
    holder->setScale(0.1f);
    root->addChild(holder);
    popup->showIn(holder);
    advance(0.7f);
    drawFrame();
    const Pixel frame{246, 235, 210, 255};
    EXPECT_PIXEL(readPixel(32, 32), frame, 3);
    const Pixel dim = readPixel(1, 1);
    EXPECT_EQ(dim.r, 0);
    // Blending weights the layer's alpha by itself: 0.5 × 0.5 = 0.25, or about 64 of 255. A red of
    // 0 alone would not prove the layer was drawn, because a clear frame is 0 too.
    EXPECT_NEAR(dim.a, 64, 2) << "half-black blended over a clear frame";
}

} // namespace
