/*
 * Shows native alerts and hands their answers back after a frame rather than from inside show.
 * With a display, show blocks in a modal window and stores the answer at once; headless, the alert
 * waits until deliver pairs it with a scripted answer. Both kinds share one list, kept in the
 * order shown, and the callback runs when an answered alert reaches its front. nativeAlerts
 * returns this implementation unless setNativeAlerts has put another in its place.
 */
#include "nxkit/platform/host/DesktopAlerts.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/HostDisplay.h"
#include "nxkit/platform/host/HostScript.h"
#include "nxkit/platform/host/TextInputDialog.h"

#include <SDL.h>

namespace NX3::Host {

namespace {

const char kTag[] = "Alerts";

// A static inside a function is built on first use, so a replacement can be set at any time
// without depending on initialisation order.
std::shared_ptr<INativeAlerts>& replacement()
{
    static std::shared_ptr<INativeAlerts> alerts;
    return alerts;
}

} // namespace

INativeAlerts& nativeAlerts()
{
    // The display is looked for once, on the first call; later calls keep that result.
    static DesktopAlerts desktop(hasDesktopDisplay());
    return replacement() ? *replacement() : desktop;
}

// A null pointer brings the desktop alerts back.
void setNativeAlerts(std::shared_ptr<INativeAlerts> alerts)
{
    replacement() = std::move(alerts);
}

DesktopAlerts::DesktopAlerts(bool display)
    : m_display(display)
{
}

int64_t DesktopAlerts::show(const NativeAlert& alert, NativeAlertAnswered answered)
{
    // The first alert subscribes, and an object that shows none does no work per frame. The index
    // passed to deliver starts at 0 with the first frame event after this.
    if (m_frameEnd.empty()) {
        m_frameEnd = getEventBus()->subscribeVoid<Events::ApplicationDidRunFrame>(
            [this](const Events::ApplicationDidRunFrame&) { deliver(m_frames++); });
    }
    Pending pending;
    // Handles start at 1 and are not reused, so 0 does not name an alert.
    pending.handle = m_nextHandle++;
    pending.answered = std::move(answered);
    if (m_display && !alert.textInput)
        pending.answer = runMessageBox(alert);
    else if (m_display)
        pending.answer = TextInputDialog(alert).run();
    else
        log(LogLevel::Info, kTag, "Alert \"%1\": waiting for a scripted answer", alert.title);
    m_pending.push_back(std::move(pending));
    return m_pending.back().handle;
}

// A closed alert is dropped together with its callback, so its answer is not reported. An unknown
// handle changes nothing.
void DesktopAlerts::close(int64_t handle)
{
    m_pending.remove_if([handle](const Pending& pending) { return pending.handle == handle; });
}

// Works from the oldest alert on and stops at the first without an answer, so a younger one cannot
// overtake it. The loop reads the list afresh each time, so an alert that a callback adds may be
// answered in the same pass.
void DesktopAlerts::deliver(int32_t frame)
{
    std::deque<ScriptedAnswer>& script = scriptedAnswers();
    while (!m_pending.empty()) {
        Pending& oldest = m_pending.front();
        // A scripted answer is due from its frame on: one written for frame 5 still serves an
        // alert that is waiting at frame 7. It is then removed, so it answers one alert.
        if (!oldest.answer && !script.empty() && script.front().frame <= frame) {
            oldest.answer = NativeAlertAnswer {script.front().button, script.front().text};
            script.pop_front();
        }
        if (!oldest.answer)
            return;
        // the answer may show the next alert: leave the list first
        Pending done = std::move(oldest);
        m_pending.pop_front();
        if (done.answered)
            done.answered(*done.answer);
    }
}

NativeAlertAnswer DesktopAlerts::runMessageBox(const NativeAlert& alert)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < alert.buttons.size(); ++i) {
        SDL_MessageBoxButtonData button {};
        // The button's id is its index in the alert, so the number SDL reports can be returned as
        // the answer without a lookup.
        button.buttonid = static_cast<int>(i);
        // Borrows the alert's text, which must stay alive until the box has closed.
        button.text = alert.buttons[i].c_str();
        if (button.buttonid == alert.cancelButton)
            button.flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(button);
    }
    SDL_MessageBoxData box {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.title = alert.title.c_str();
    box.message = alert.message.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int pressed = -1;
    // A box that could not be shown is answered like a closed one, so the caller is not left
    // waiting. With buttons "OK" and "Delete" and cancelButton 1, both cases give 1; with a
    // negative cancelButton they give 0.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log(LogLevel::Warning, kTag, "Cannot show the alert \"%1\": %2", alert.title, SDL_GetError());
        pressed = -1;
    }
    // closing the box's window counts as its cancel button
    if (pressed < 0 || pressed >= static_cast<int>(buttons.size()))
        pressed = alert.cancelButton >= 0 ? alert.cancelButton : 0;
    return {pressed, ""};
}

} // namespace NX3::Host
