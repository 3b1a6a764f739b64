#pragma once

#include "nxkit/platform/host/NativeAlerts.h"

#include <SDL.h>

#include <optional>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace NX3::Host {

/// A one-line text alert in a small window of its own, which SDL lacks: the title and message above a field
/// that takes SDL's text input (at most `kMaxBytes`), Backspace taking the last character back, and the alert's
/// buttons in a row below it, the first at the left. A click on a button answers with it; Return answers with the
/// last button that is not the cancel button, Escape or closing the window with the cancel button (no text).
/// Texts are drawn with the system's sans-serif font; without one the field still takes text.
class TextInputDialog {
public:
    static constexpr size_t kMaxBytes = 256;
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 190;

    explicit TextInputDialog(const NativeAlert& alert);
    ~TextInputDialog();
    TextInputDialog(const TextInputDialog&) = delete;
    TextInputDialog& operator=(const TextInputDialog&) = delete;

    /// False when no window could be made: the alert then answers as cancelled.
    bool isOpen() const { return m_window != nullptr; }
    /// Takes one event; the answer is set once the dialog is done.
    void handle(const SDL_Event& event);
    void draw();
    const std::optional<NativeAlertAnswer>& answer() const { return m_answer; }
    const std::string& text() const { return m_text; }
    SDL_Renderer* renderer() const { return m_renderer; }

    /// Modal, as SDL's message boxes are: events until an answer.
    NativeAlertAnswer run();

    /// Where button i stands in the window.
    SDL_Rect buttonRect(int32_t i) const;

private:
    int32_t okButton() const;
    void answerWith(int32_t button);
    int textWidth(const std::string& text);
    void drawText(const std::string& text, int x, int baseline, SDL_Color color);

    NativeAlert m_alert;
    std::string m_text;
    std::optional<NativeAlertAnswer> m_answer;
    bool m_boundLogged = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    FT_LibraryRec_* m_fonts = nullptr;
    FT_FaceRec_* m_face = nullptr;
};

} // namespace NX3::Host
