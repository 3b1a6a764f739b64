/*
 * Checks how AlertPresenter builds native alerts, maps button presses to delegate calls and
 * filters typed text. FakeAlerts replaces the platform's alerts, so a test shows an alert through
 * a presenter, inspects lastAlert() and answers it with press(). RecordingPopupDelegate turns each
 * callback into a string, which lets a test compare the whole sequence at once. The presenters
 * shown are counted statically, so the fixture hides leftovers after each test.
 */
#include "nxkit/platform/ios/AlertPresenter.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/platform/ios/FakeAlerts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ZString* z(const std::string& text)
{
    return ZString::createWithUtf8(text.c_str());
}

// Writes each callback down as text, including its arguments, in the order of arrival.
class RecordingPopupDelegate : public ZNative::ApplicationFunctionality::SystemPopupDelegate {
public:
    void onTextEntered(ZString* text) override { calls.push_back("entered " + text->getUtf8String()); }
    void onTextInputCancelled() override { calls.push_back("input cancelled"); }
    void onButtonPressed(bool ok) override { calls.push_back(ok ? "ok" : "cancel"); }
    bool shouldChangeCharacters(ZString* current, ZString* replacement, int32_t location, int32_t length) override
    {
        calls.push_back("check " + current->getUtf8String() + "|" + replacement->getUtf8String() + "|"
            + std::to_string(location) + "," + std::to_string(length));
        // A fixed refusal makes the delegate's answer recognisable where the presenter's own rules
        // would have accepted the edit.
        return false;
    }

    std::vector<std::string> calls;
};

class AlertPresenterTest : public ::testing::Test {
protected:
    void SetUp() override { NX3::Host::setNativeAlerts(alerts); }
    void TearDown() override
    {
        // Hiding happens while the fake is still installed, and keeps an alert left open by one
        // test out of the next test's shownCount().
        AlertPresenter::hideAllAlerts();
        NX3::Host::setNativeAlerts(nullptr);
        ZAutoreleasePool::drain();
    }

    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    RecordingPopupDelegate delegate;
};

TEST_F(AlertPresenterTest, MessageAlertOutlivesItsCallersPool)
{
    ZNative::showAlert(z("No connection"), z("Try again later"));
    // Draining between showing and pressing drops what only the pool kept, so the alert still
    // counted below must have another owner.
    ZAutoreleasePool::drain();
    EXPECT_EQ(1, AlertPresenter::shownCount());
    EXPECT_EQ(std::vector<std::string>{"OK"}, alerts->lastAlert().buttons);
    EXPECT_EQ(0, alerts->lastAlert().cancelButton);
    alerts->press(0);
    EXPECT_EQ(0, AlertPresenter::shownCount());
}

// A negative pressed selects the one-button message popup; other values are the index of the
// button to press in the OK/cancel alert.
struct ButtonCase {
    const char* name = nullptr;
    int32_t pressed;
    const char* reported;
};

TEST_F(AlertPresenterTest, ButtonAlertsReportWhetherCancelWasPressed)
{
    const ButtonCase cases[] = {
        {"message: its one button is cancel", -1, "cancel"},
        {"ok", 1, "ok"},
        {"cancel", 0, "cancel"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        AlertPresenter* presenter = AlertPresenter::create();
        if (c.pressed < 0) {
            presenter->showPopupWithTitle(z("Store"), z("Thanks"), &delegate);
            alerts->press(0);
        } else {
            presenter->showOKCancelWithTitle(z("Buy?"), z("For 5 coins"), z("Yes"), z("No"), &delegate);
            // The titles go in as OK, then cancel, but the alert lists cancel first. Index 1 is
            // therefore Yes and reports ok, while index 0 is No and reports cancel.
            EXPECT_EQ((std::vector<std::string>{"No", "Yes"}), alerts->lastAlert().buttons);
            alerts->press(c.pressed);
        }
        EXPECT_EQ(std::vector<std::string>{c.reported}, delegate.calls);
        ZAutoreleasePool::drain();
    }
}

TEST_F(AlertPresenterTest, TextInputButtonsAndAnswers)
{
    // A null cancelTitle means no cancel button is requested, which moves OK from index 1 to index
    // 0.
    struct InputCase {
        const char* name = nullptr;
        const char* cancelTitle;
        size_t buttons;
        int32_t pressed;
        const char* reported;
    };
    const InputCase cases[] = {
        {"no cancel title: OK is button 0", nullptr, 1, 0, "entered Ann"},
        {"with cancel: OK is 1", "Back", 2, 1, "entered Ann"},
        {"with cancel: 0 cancels", "Back", 2, 0, "input cancelled"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        AlertPresenter* presenter = AlertPresenter::create();
        if (c.cancelTitle)
            presenter->setCancelButtonStr(z(c.cancelTitle));
        presenter->showTextInputWithTitle(z("Name"), z("Your name"), z("name"), &delegate);
        EXPECT_TRUE(alerts->lastAlert().textInput);
        EXPECT_EQ("name", alerts->lastAlert().hint);
        EXPECT_EQ(c.buttons, alerts->lastAlert().buttons.size());
        EXPECT_EQ("OK", alerts->lastAlert().buttons.back());
        // Ann is handed over in the cancel case too, where the delegate must hear of the
        // cancellation and not of the text.
        alerts->press(c.pressed, "Ann");
        EXPECT_EQ(std::vector<std::string>{c.reported}, delegate.calls);
        ZAutoreleasePool::drain();
    }
}

TEST_F(AlertPresenterTest, HideAllAlertsClosesWithoutTellingAnyone)
{
    AlertPresenter::create()->showOKCancelWithTitle(z("A"), z("a"), z("Yes"), z("No"), &delegate);
    AlertPresenter::create()->showPopupWithTitle(z("B"), z("b"), &delegate);
    ZAutoreleasePool::drain();
    EXPECT_EQ(2, AlertPresenter::shownCount());
    AlertPresenter::hideAllAlerts();
    EXPECT_EQ(0, AlertPresenter::shownCount());
    // The native alerts must be gone as well as the presenters, and neither delegate call may have
    // been made on the way.
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_TRUE(delegate.calls.empty());
}

// One proposed edit: range gives the location and length of the part of current that replacement
// takes over. The length to test against maxLength is current minus range length plus replacement,
// and a maxLength of 0 sets no limit.
struct EditCase {
    const char* name = nullptr;
    const char* allowed = nullptr;
    int32_t maxLength = 0;
    const char* current = nullptr;
    ZRange range;
    const char* replacement = nullptr;
    bool accepted = false;
};

TEST_F(AlertPresenterTest, EditRules)
{
    // Worked lengths for a limit of 4: adding 5 to 1234 gives 4 - 0 + 1 = 5 and is refused;
    // replacing all of 1234 with 9 gives 4 - 4 + 1 = 1 and passes. Without an allowed set the
    // limit is not applied either, so 4 + 3 = 7 characters pass. The umlaut row counts characters,
    // not UTF-8 bytes: two letters fit a limit of 2 although they take four bytes.
    const EditCase cases[] = {
        {"digit within the limit", "0123456789", 4, "123", {3, 0}, "4", true},
        {"fifth digit", "0123456789", 4, "1234", {4, 0}, "5", false},
        {"letter", "0123456789", 4, "12", {2, 0}, "a", false},
        {"deletion", "0123456789", 4, "1234", {3, 1}, "", true},
        // every character is checked, not only whether one of them is allowed
        {"pasted letter and digit", "0123456789", 4, "", {0, 0}, "a1", false},
        {"pasted digits", "0123456789", 4, "", {0, 0}, "12", true},
        // the replaced characters leave the field
        {"replacing the whole full field", "0123456789", 4, "1234", {0, 4}, "9", true},
        {"no limit", "ab", 0, "abababab", {8, 0}, "b", true},
        {"no allowed set: never refused", nullptr, 4, "1234", {4, 0}, "xyz", true},
        {"allowed non-ASCII", "äöü", 2, "ä", {1, 0}, "ü", true},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlertPresenter* presenter = AlertPresenter::create();
        // The setter is skipped for null, so the presenter stays in its initial state without an
        // allowed set.
        if (c.allowed)
            presenter->setAllowedCharacters(z(c.allowed));
        presenter->maxLength = c.maxLength;
        EXPECT_EQ(c.accepted, presenter->shouldChangeCharacters(z(c.current), c.range, z(c.replacement)));
    }
    ZAutoreleasePool::drain();
}

TEST_F(AlertPresenterTest, CustomCheckAsksTheDelegate)
{
    AlertPresenter* presenter = AlertPresenter::create();
    presenter->useCustomCheck = true;
    presenter->setAllowedCharacters(z("0123456789"));
    presenter->showTextInputWithTitle(z("Code"), z(""), &delegate);
    // The digit 7 is in the allowed set, so the refusal can only come from the delegate, which
    // receives the current text, the replacement and the range unchanged.
    EXPECT_FALSE(presenter->shouldChangeCharacters(z("12"), ZRange {1, 1}, z("7")));
    EXPECT_EQ(std::vector<std::string>{"check 12|7|1,1"}, delegate.calls);
}

TEST_F(AlertPresenterTest, TypedTextTheRulesRefuseLeavesTheFieldEmpty)
{
    AlertPresenter* presenter = AlertPresenter::create();
    presenter->setAllowedCharacters(z("0123456789"));
    presenter->maxLength = 4;
    presenter->showTextInputWithTitle(z("Code"), z(""), &delegate);
    // The fake delivers the text in one piece at the press. The letter breaks the digit rule
    // although the length of 4 fits, and the whole text is dropped instead of being cut down to
    // 124. OK is still reported, with an empty string.
    alerts->press(0, "12a4");
    EXPECT_EQ(std::vector<std::string>{"entered "}, delegate.calls);
}

} // namespace
