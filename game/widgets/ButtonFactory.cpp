#include "game/widgets/ButtonFactory.h"

#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"

#include <memory>

Button* Factory::createButton(QuadId quad, const std::function<void()>& onClick)
{
    Button* button = Button::createWithElements(Image::createWithQuad(quad), Image::createWithQuad(quad), -1);
    if (onClick) {
        button->addClickHandler(
            std::make_shared<std::function<void(Button*)>>([onClick](Button*) { onClick(); }));
    }
    return button;
}
