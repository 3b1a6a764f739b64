#include "nxkit/platform/host/TextInputDialog.h"

#include "nxkit/platform/host/GLContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using NX3::Host::NativeAlert;
using NX3::Host::NativeAlertAnswer;
using NX3::Host::TextInputDialog;

class TextInputDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a window nobody sees, as the suite runs every window
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        alert.title = "Name your candy";
        alert.message = "Type the name it carries";
        alert.buttons = {"Cancel", "OK"};
        alert.cancelButton = 0;
        alert.textInput = true;
        alert.hint = "A name";
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    static SDL_Event typed(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        return event;
    }
    static SDL_Event key(SDL_Keycode code)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        return event;
    }

    /// Pixels in the field darker than its hint's grey: the typed text's strokes.
    static int inkInField(SDL_Renderer* renderer)
    {
        const SDL_Rect field{24, 88, TextInputDialog::kWidth - 48, 28};
        std::vector<uint32_t> pixels(static_cast<size_t>(field.w * field.h));
        if (SDL_RenderReadPixels(renderer, &field, SDL_PIXELFORMAT_ARGB8888, pixels.data(), field.w * 4) != 0)
            return -1;
        int ink = 0;
        for (uint32_t p : pixels)
            ink += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300 ? 1 : 0;
        return ink;
    }

    NativeAlert alert;
};

} // namespace

// Typing fills the field, Backspace takes back whole characters, and Return answers with the OK button and the text;
// the field shows the typed strokes, not the hint's grey.
TEST_F(TextInputDialogTest, TypedTextIsDrawnInTheFieldAndReturnAnswersWithIt)
{
    TextInputDialog dialog(alert);
    ASSERT_TRUE(dialog.isOpen());
    dialog.draw();
    EXPECT_EQ(inkInField(dialog.renderer()), 0) << "only the hint's grey in the empty field";
    for (const SDL_Event& event : {typed("Gubbo"), key(SDLK_BACKSPACE), typed("y \xC3\xA9"), key(SDLK_BACKSPACE)})
        dialog.handle(event);
    EXPECT_EQ(dialog.text(), "Gubby ");
    EXPECT_FALSE(dialog.answer());
    dialog.draw();
    EXPECT_GT(inkInField(dialog.renderer()), 40) << "the typed name";
    dialog.handle(key(SDLK_RETURN));
    ASSERT_TRUE(dialog.answer());
    EXPECT_EQ(dialog.answer()->button, 1);
    EXPECT_EQ(dialog.answer()->text, "Gubby ");
    dialog.handle(typed("more"));
    EXPECT_EQ(dialog.answer()->text, "Gubby ") << "nothing after the answer";
}

// A click on a button answers with it; Escape and the window's close with the cancel button, without the text.
// The field holds at most its bound.
TEST_F(TextInputDialogTest, ButtonsCancelsAndTheBound)
{
    struct Row {
        const char* name;
        SDL_Event event;
        int32_t button;
        const char* text;
    };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONUP;
    const Row rows[] = {{"escape", key(SDLK_ESCAPE), 0, ""}, {"closed window", close, 0, ""},
        {"click on OK", click, 1, "Ann"}, {"click on Cancel", click, 0, ""}};
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        TextInputDialog dialog(alert);
        ASSERT_TRUE(dialog.isOpen());
        const Uint32 window = SDL_GetWindowID(SDL_RenderGetWindow(dialog.renderer()));
        row.event.window.windowID = window;
        if (row.event.type == SDL_MOUSEBUTTONUP) {
            const SDL_Rect button = dialog.buttonRect(row.button);
            row.event.button.windowID = window;
            row.event.button.x = button.x + button.w / 2;
            row.event.button.y = button.y + button.h / 2;
        }
        dialog.handle(typed("Ann"));
        dialog.handle(row.event);
        ASSERT_TRUE(dialog.answer());
        EXPECT_EQ(dialog.answer()->button, row.button);
        EXPECT_EQ(dialog.answer()->text, row.text);
    }
    TextInputDialog dialog(alert);
    for (int i = 0; i < 30; ++i)
        dialog.handle(typed("0123456789"));
    EXPECT_EQ(dialog.text().size(), TextInputDialog::kMaxBytes);
}

// Run, the dialog waits for events as a message box does; a quit asked meanwhile cancels it and stays queued.
TEST_F(TextInputDialogTest, RunWaitsForTheAnswerAndLeavesAQuitQueued)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event text = typed("Lee");
    SDL_Event enter = key(SDLK_RETURN);
    SDL_PushEvent(&text);
    SDL_PushEvent(&enter);
    TextInputDialog entered(alert);
    const NativeAlertAnswer answer = entered.run();
    EXPECT_EQ(answer.button, 1);
    EXPECT_EQ(answer.text, "Lee");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    TextInputDialog quitting(alert);
    EXPECT_EQ(quitting.run().button, 0);
    EXPECT_EQ(SDL_PeepEvents(&quit, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1) << "the program still sees the quit";
}

// The game draws with its own GL context: a dialog drawn over it must leave that context current.
TEST_F(TextInputDialogTest, DrawingTheDialogLeavesTheGamesGlContextCurrent)
{
    GLContextDef def;
    def.width = def.height = 64;
    def.hidden = true;
    std::unique_ptr<GLContext> game = GLContext::create(def);
    ASSERT_NE(game, nullptr);
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    ASSERT_NE(context, nullptr);
    {
        TextInputDialog dialog(alert);
        ASSERT_TRUE(dialog.isOpen());
        dialog.handle(typed("Gubby"));
        dialog.draw();
        EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
    }
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
}
