#pragma once

#include "game/widgets/Mok2Popup.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>
#include <functional>

namespace mok2::rateme {

/// "Enjoy the game?": yes (id 1) or no (the close button, which the back key presses). Its
/// hide records the prompt in the registered State with the answer.
class Popup : public Mok2Popup {
public:
    static constexpr int32_t kYesButtonId = 1;

    /// For the level; -1 for either means no level. Autoreleased.
    static Popup* create(int32_t pack, int32_t level);

    const char* className() const override { return "mok2::rateme::Popup"; }
    /// Each replaces an earlier callback and returns the popup.
    Popup* setOnAccept(std::function<void()> callback);
    Popup* setOnDecline(std::function<void()> callback);
    Popup* setOnClose(std::function<void()> callback);
    Popup* setOnDestroy(std::function<void()> callback);

    /// Yes and no answer before the popup hides; yes then opens the review page.
    void onButtonPressed(int32_t buttonId) override;
    /// 0 yes, 1 no, 2 not answered yet.
    int32_t getResult() const { return result; }
    /// Records the popup for its level, then tells the close callback; once.
    void hide() override;
    void dealloc() override;

private:
    Popup() = default;
    /// The product frame over a dimmed screen: the picture, the question, yes and no, placed by the art's "_rate_me" boxes.
    void build();

    int32_t pack = -1;
    int32_t level = -1;
    int32_t result = 2;
    bool closing = false;
    std::function<void()> onAccept;
    std::function<void()> onDecline;
    std::function<void()> onClose;
    std::function<void()> onDestroy;
};

} // namespace mok2::rateme
