/*
 * Turns a request for a message, an OK/cancel choice or a text entry into one native alert and
 * carries the answer back to the delegate. Each public show method stores the delegate and settles
 * the button titles, then showAlertView numbers the buttons, enters the presenter in the
 * process-wide list and shows the alert. The answer arrives in clickedButtonAtIndex, which
 * compares its index with the stored button ids, tells the delegate and takes the presenter off
 * the list. The delegate is not retained, so it must live until the answer or until hideAllAlerts.
 */
#include "nxkit/platform/ios/AlertPresenter.h"

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NativeAlerts.h"

#include <algorithm>
#include <vector>

namespace {

// The presenters whose alerts are up; each entry holds one count, given back also when the
// process ends with an alert still up.
std::vector<utility::shared<AlertPresenter>>& shownPresenters()
{
    static std::vector<utility::shared<AlertPresenter>> presenters;
    return presenters;
}

std::string utf8(const ZString* text)
{
    return text ? text->getUtf8String() : std::string();
}

// Retains the new value before the old one is let go, so setting the string a slot already holds
// cannot free it on the way. A null value empties the slot.
void setString(ZString*& slot, ZString* value)
{
    if (value)
        value->retain();
    zReleaseAndSet(slot, value);
}

} // namespace

AlertPresenter* AlertPresenter::create()
{
    AlertPresenter* presenter = (new AlertPresenter())->init();
    presenter->autorelease();
    return presenter;
}

AlertPresenter* AlertPresenter::init()
{
    ZObject::init();
    keyboardType = 0;
    return this;
}

void AlertPresenter::dealloc()
{
    for (ZString** slot : {&allowedCharacters, &okButtonStr, &cancelButtonStr})
        zReleaseAndSet(*slot, static_cast<ZString*>(nullptr));
    ZObject::dealloc();
}

void AlertPresenter::setAllowedCharacters(ZString* characters) { setString(allowedCharacters, characters); }
void AlertPresenter::setOkButtonStr(ZString* title) { setString(okButtonStr, title); }
void AlertPresenter::setCancelButtonStr(ZString* title) { setString(cancelButtonStr, title); }

// The single button is the cancel button, so m_cancelButtonId is 0 and m_okButtonId is -1;
// pressing it gives index 0 and the delegate hears onButtonPressed(false).
void AlertPresenter::showPopupWithTitle(ZString* title, ZString* description, Delegate* delegate)
{
    m_delegate = delegate;
    setCancelButtonStr(ZString::createWithUtf8("OK"));
    setOkButtonStr(nullptr);
    showAlertView(title, description, nullptr, false);
}

void AlertPresenter::showOKCancelWithTitle(ZString* title, ZString* description, ZString* ok, ZString* cancel, Delegate* delegate)
{
    m_delegate = delegate;
    setCancelButtonStr(cancel);
    setOkButtonStr(ok);
    showAlertView(title, description, nullptr, false);
}

void AlertPresenter::showTextInputWithTitle(ZString* title, ZString* description, Delegate* delegate)
{
    showTextInput(title, description, nullptr, delegate);
}

void AlertPresenter::showTextInputWithTitle(ZString* title, ZString* description, ZString* hint, Delegate* delegate)
{
    showTextInput(title, description, hint, delegate);
}

void AlertPresenter::showTextInput(ZString* title, ZString* description, ZString* hint, Delegate* delegate)
{
    m_delegate = delegate;
    // Only a missing OK title is filled in. The cancel title is left alone, so a caller who wants
    // a cancel button must set it before showing.
    if (!okButtonStr)
        setOkButtonStr(ZString::createWithUtf8("OK"));
    showAlertView(title, description, hint, true);
}

void AlertPresenter::showAlertView(ZString* title, ZString* description, ZString* hint, bool textInput)
{
    NX3::Host::NativeAlert alert;
    alert.title = utf8(title);
    alert.message = utf8(description);
    alert.textInput = textInput;
    alert.hint = utf8(hint);
    // the cancel button comes first, as on the device
    m_cancelButtonId = cancelButtonStr ? 0 : -1;
    if (cancelButtonStr)
        alert.buttons.push_back(utf8(cancelButtonStr));
    // The size before the push is the index the button will get: 1 behind a cancel button, 0
    // without one. An id of -1 matches no button.
    m_okButtonId = okButtonStr ? static_cast<int32_t>(alert.buttons.size()) : -1;
    if (okButtonStr)
        alert.buttons.push_back(utf8(okButtonStr));
    alert.cancelButton = m_cancelButtonId;
    m_textInput = textInput;
    // Entered before the alert is shown: the callback captures a bare this, which the list entry
    // keeps alive, and even an answer given during the call to show would find the entry to
    // remove.
    shownPresenters().emplace_back(this);
    m_alert = NX3::Host::nativeAlerts().show(alert, [this](const NX3::Host::NativeAlertAnswer& answer) {
        clickedButtonAtIndex(answer.button, ZString::createWithUtf8(answer.text.c_str()));
    });
}

// The whole text is checked as one edit, so it is taken or refused as a whole: with "abc" allowed,
// typing "ab1" leaves the field empty, not "ab".
ZString* AlertPresenter::typeIntoEmptyField(ZString* typed)
{
    ZString* empty = ZString::createWithUtf8("");
    return shouldChangeCharacters(empty, ZRange {0, 0}, typed) ? typed : empty;
}

void AlertPresenter::clickedButtonAtIndex(int32_t index, ZString* typed)
{
    // the delegate may let go of us: live until the pool drains
    retain();
    autorelease();
    // In a text alert an index that is neither button tells the delegate nothing. In a plain alert
    // every index other than the cancel button's counts as a confirmation.
    if (m_delegate && m_textInput) {
        if (index == m_cancelButtonId)
            m_delegate->onTextInputCancelled();
        else if (index == m_okButtonId)
            m_delegate->onTextEntered(typeIntoEmptyField(typed));
    } else if (m_delegate) {
        m_delegate->onButtonPressed(index != m_cancelButtonId);
    }
    // Looked up only after the delegate was called, because the delegate may show or hide alerts
    // and so change the list. After hideAllAlerts there is no entry left to erase.
    std::vector<utility::shared<AlertPresenter>>& shown = shownPresenters();
    const auto entry = std::find_if(shown.begin(), shown.end(), [this](const auto& held) { return held.get() == this; });
    if (entry != shown.end())
        shown.erase(entry);
}

void AlertPresenter::hideAllAlerts()
{
    // The entries move to a local list first, which keeps the presenters alive while their alerts
    // close and leaves the shared list free for alerts shown meanwhile.
    std::vector<utility::shared<AlertPresenter>> shown = std::move(shownPresenters());
    shownPresenters().clear();
    for (const utility::shared<AlertPresenter>& presenter : shown)
        NX3::Host::nativeAlerts().close(presenter->m_alert);
}

int32_t AlertPresenter::shownCount()
{
    return static_cast<int32_t>(shownPresenters().size());
}

bool AlertPresenter::shouldChangeCharacters(ZString* current, ZRange range, ZString* replacement)
{
    // The delegate's answer replaces both the length and the character rule. Without a delegate
    // the built-in rules below still apply.
    if (useCustomCheck && m_delegate)
        return m_delegate->shouldChangeCharacters(current, replacement, range.location, range.length);
    if (!allowedCharacters)
        return true;
    // A null replacement counts as a deletion: nothing is added.
    const std::u32string& added = replacement ? replacement->getText() : std::u32string();
    const int32_t currentLength = current ? current->length() : 0;
    // the replaced characters leave the field, so they do not count against the limit
    const int32_t replaced = std::clamp(range.length, 0, currentLength);
    // With maxLength 5 and "hello", replacing two characters by two gives 5 - 2 + 2 = 5 and
    // passes; replacing them by three gives 6 and is refused.
    if (maxLength > 0 && currentLength - replaced + static_cast<int32_t>(added.size()) > maxLength)
        return false;
    // every typed character must be allowed, not just one of them
    const std::u32string& allowed = allowedCharacters->getText();
    // True for an empty addition, so deleting is never blocked by the character rule.
    return std::all_of(added.begin(), added.end(), [&allowed](char32_t c) { return allowed.find(c) != std::u32string::npos; });
}

namespace ZNative {

void showAlert(ZString* title, ZString* description)
{
    // The autoreleased presenter survives the pool because the list of shown presenters holds it;
    // with no delegate, the answer merely takes it off that list.
    AlertPresenter::create()->showPopupWithTitle(title, description, nullptr);
}

} // namespace ZNative
