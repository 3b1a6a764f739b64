/*
 * Shows a text prompt in its own SDL window, drawn in software with glyphs from FreeType. The
 * constructor opens the window and loads the font; run then alternates between waiting for an
 * event, passing it to handle and repainting, until handle has stored an answer. The typed text,
 * the answer and the alert are the shared state: handle changes the first two, draw only reads.
 * Tests or other callers can drive handle and draw directly, without run.
 */
#include "nxkit/platform/host/TextInputDialog.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Utf8.h"
#include "nxkit/platform/host/FontFileLookup.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace NX3::Host {

namespace {

const char kDialogTag[] = "Alerts";
constexpr int kMargin = 16;
constexpr int kTextPixels = 16;
constexpr int kFieldTop = 84;
constexpr int kFieldHeight = 36;
constexpr SDL_Color kInk{32, 32, 40, 255};
constexpr SDL_Color kHintInk{150, 150, 160, 255};
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 34;
constexpr int kButtonGap = 10;

/// The text with its last character taken away.
void dropLastCharacter(std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so bytes are removed up to and including
    // the first that is not one. For "é" (C3 A9), A9 is dropped and the loop goes on, then C3 is
    // dropped and it stops.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80)
            return;
    }
}

/// Keeps the typed text within the bound, whole characters only; false when some of it was not taken.
bool appendTyped(std::string& text, const char* typed)
{
    const std::u32string characters = NX::utf8ToUtf32(typed, std::char_traits<char>::length(typed));
    for (char32_t c : characters) {
        std::string one = NX::utf32ToUtf8(&c, 1);
        // The bound is in bytes, not characters. With 255 bytes held, a two-byte "é" would make
        // 257 and is refused, while "e" still fits. Characters of the same input taken before the
        // refused one stay.
        if (text.size() + one.size() > TextInputDialog::kMaxBytes)
            return false;
        text += one;
    }
    return true;
}

} // namespace

TextInputDialog::TextInputDialog(const NativeAlert& alert)
    : m_alert(alert)
{
    // drawn in software: a GL renderer would make its own context current and take the game's away. SDL would
    // still put a GL renderer behind the software one's window surface unless told not to.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_window =
        SDL_CreateWindow(alert.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    m_renderer = m_window ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // Reached when either the window or the renderer failed. Setting m_window back to null makes
    // isOpen false and keeps the destructor from stopping text input that was never started.
    if (!m_renderer) {
        log(LogLevel::Warning, kDialogTag, "Cannot open the text alert \"%1\": %2", alert.title, SDL_GetError());
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return;
    }
    // drawText passes glyph coverage as alpha, which has an effect only with blending on; without
    // it the soft edges would come out as solid pixels.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    const std::string fontFile = findFontFile("sans-serif");
    if (FT_Init_FreeType(&m_fonts) != 0)
        m_fonts = nullptr;
    // The font is optional. Either failure leaves m_face null, and drawText and textWidth test for
    // that.
    if (m_fonts && (fontFile.empty() || FT_New_Face(m_fonts, fontFile.c_str(), 0, &m_face) != 0))
        m_face = nullptr;
    if (m_face)
        FT_Set_Pixel_Sizes(m_face, 0, kTextPixels);
    else
        log(LogLevel::Warning, kDialogTag, "No font for the text alert; its texts are not drawn");
    SDL_StartTextInput();
}

TextInputDialog::~TextInputDialog()
{
    // The constructor starts text input only when the window opened, so it is stopped under the
    // same condition. After that, each object goes before the one it was made from: face before
    // library, renderer before window.
    if (m_window)
        SDL_StopTextInput();
    if (m_face)
        FT_Done_Face(m_face);
    if (m_fonts)
        FT_Done_FreeType(m_fonts);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
}

// Searches from the end: with buttons "Cancel", "OK" and cancel button 0, it returns 1. If the
// cancel button is the only one, Return cancels too, and the text is dropped.
int32_t TextInputDialog::okButton() const
{
    for (int32_t i = static_cast<int32_t>(m_alert.buttons.size()) - 1; i >= 0; --i)
        if (i != m_alert.cancelButton)
            return i;
    return m_alert.cancelButton;
}

void TextInputDialog::answerWith(int32_t button)
{
    m_answer = NativeAlertAnswer{button, button == m_alert.cancelButton ? std::string() : m_text};
}

SDL_Rect TextInputDialog::buttonRect(int32_t i) const
{
    // The row is aligned to the right margin. Two buttons take 2 * 110 + 10 = 230, so the first
    // starts at 420 - 16 - 230 = 174 and the second at 294, ending at 404. Both draw and the click
    // test use this, so what is shown and what reacts stay the same.
    const int count = static_cast<int>(m_alert.buttons.size());
    const int left = kWidth - kMargin - count * kButtonWidth - (count - 1) * kButtonGap;
    return {left + i * (kButtonWidth + kButtonGap), kHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
}

void TextInputDialog::handle(const SDL_Event& event)
{
    // The first answer stands; later events change neither it nor the text.
    if (m_answer)
        return;
    if (event.type == SDL_TEXTINPUT) {
        // Each refused input gets here, but the log line is written once per dialog.
        if (!appendTyped(m_text, event.text.text) && !m_boundLogged) {
            m_boundLogged = true;
            log(LogLevel::Info, kDialogTag, "The text alert's field is full at %1 bytes",
                static_cast<int32_t>(kMaxBytes));
        }
    } else if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE)
            dropLastCharacter(m_text);
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
            answerWith(okButton());
        else if (key == SDLK_ESCAPE)
            answerWith(m_alert.cancelButton);
    } else if (event.type == SDL_MOUSEBUTTONUP && m_window && event.button.windowID == SDL_GetWindowID(m_window)) {
        // Coordinates are relative to the window the event names, so the window test above must
        // come first: a click elsewhere could otherwise hit a button.
        const SDL_Point at{event.button.x, event.button.y};
        for (int32_t i = 0; i < static_cast<int32_t>(m_alert.buttons.size()); ++i) {
            const SDL_Rect button = buttonRect(i);
            if (SDL_PointInRect(&at, &button))
                answerWith(i);
        }
    } else if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            m_window && event.window.windowID == SDL_GetWindowID(m_window))) {
        // SDL_QUIT belongs to no window and so cancels without a window test.
        answerWith(m_alert.cancelButton);
    }
}

void TextInputDialog::drawText(const std::string& text, int x, int baseline, SDL_Color color)
{
    if (!m_face)
        return;
    for (char32_t c : NX::utf8ToUtf32(text.data(), text.size())) {
        // A glyph that would start beyond x = 404 is left out, and since x then no longer moves,
        // so is the rest of the text. A character that fails to load takes up no space.
        if (x > kWidth - kMargin || FT_Load_Char(m_face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot glyph = m_face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const unsigned char coverage = bitmap.buffer[row * bitmap.pitch + column];
                if (!coverage)
                    continue;
                SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, coverage);
                SDL_RenderDrawPoint(m_renderer, x + glyph->bitmap_left + static_cast<int>(column),
                    baseline - glyph->bitmap_top + static_cast<int>(row));
            }
        // The advance is in 64ths of a pixel: 640 >> 6 moves the pen 10 pixels.
        x += static_cast<int>(glyph->advance.x >> 6);
    }
}

// Adds up the same whole-pixel advances drawText uses, which is what centres the button labels.
// Without a font the width is 0.
int TextInputDialog::textWidth(const std::string& text)
{
    int width = 0;
    for (char32_t c : NX::utf8ToUtf32(text.data(), text.size()))
        if (m_face && FT_Load_Char(m_face, c, FT_LOAD_DEFAULT) == 0)
            width += static_cast<int>(m_face->glyph->advance.x >> 6);
    return width;
}

void TextInputDialog::draw()
{
    if (!m_renderer)
        return;
    SDL_SetRenderDrawColor(m_renderer, 236, 236, 240, 255);
    SDL_RenderClear(m_renderer);
    drawText(m_alert.title, kMargin, kMargin + kTextPixels, kInk);
    drawText(m_alert.message, kMargin, kMargin + 2 * kTextPixels + 8, kInk);
    const SDL_Rect field{kMargin, kFieldTop, kWidth - 2 * kMargin, kFieldHeight};
    SDL_SetRenderDrawColor(m_renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(m_renderer, &field);
    SDL_SetRenderDrawColor(m_renderer, 120, 120, 130, 255);
    SDL_RenderDrawRect(m_renderer, &field);
    // Gives 84 + (36 + 16) / 2 - 2 = 108, the line the letters stand on, not their top.
    const int baseline = kFieldTop + (kFieldHeight + kTextPixels) / 2 - 2;
    if (m_text.empty())
        drawText(m_alert.hint, kMargin + 8, baseline, kHintInk);
    else
        drawText(m_text, kMargin + 8, baseline, kInk);
    for (int32_t i = 0; i < static_cast<int32_t>(m_alert.buttons.size()); ++i) {
        const SDL_Rect button = buttonRect(i);
        SDL_SetRenderDrawColor(m_renderer, 208, 212, 222, 255);
        SDL_RenderFillRect(m_renderer, &button);
        SDL_SetRenderDrawColor(m_renderer, 120, 120, 130, 255);
        SDL_RenderDrawRect(m_renderer, &button);
        const std::string& label = m_alert.buttons[static_cast<size_t>(i)];
        const int labelBaseline = button.y + (button.h + kTextPixels) / 2 - 3;
        // A label 40 pixels wide starts (110 - 40) / 2 = 35 pixels into its button.
        drawText(label, button.x + (button.w - textWidth(label)) / 2, labelBaseline, kInk);
    }
    SDL_RenderPresent(m_renderer);
}

NativeAlertAnswer TextInputDialog::run()
{
    if (!isOpen())
        return {m_alert.cancelButton, ""};
    draw();
    SDL_Event event;
    while (!m_answer) {
        // After 100 ms without an event the wait starts over. The event must not be handled then,
        // as nothing new was put in it.
        if (SDL_WaitEventTimeout(&event, 100) == 0)
            continue;
        // This loop takes events for the whole program, so those the dialog has no use for are
        // dropped and do not reach the game's own loop.
        handle(event);
        draw();
    }
    // a quit asked while the alert was up is still the program's to follow
    if (event.type == SDL_QUIT)
        SDL_PushEvent(&event);
    return *m_answer;
}

} // namespace NX3::Host
