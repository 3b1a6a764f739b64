#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <functional>

class AnimatedButtonEx;
class BaseElement;
class BouncingButton;
class Button;
class ButtonDelegate;
class Text;
class ToggleButton;
class ZString;

/// A `ResourceId` that names one texture quad.
using QuadId = ResourceId;

// The product's standard buttons, assembled from its art and placed by the offsets its layers have in the
// source pictures. Every builder returns its button autoreleased; a delegate is stored, not retained.

/// The short background (timelines 0 and 1) with content in its "button" layer; anchors LEFT|TOP.
AnimatedButtonEx* createAnimatedButtonWithContent(BaseElement* content, int32_t id, ButtonDelegate* delegate);
/// The same on the round background.
AnimatedButtonEx* createRoundAnimatedButtonWithContent(BaseElement* content, int32_t id, ButtonDelegate* delegate);
/// The short background with the caption centred on its text area.
AnimatedButtonEx* createCaptionButton(ZString* caption, int32_t id, ButtonDelegate* delegate);
/// The long background (timelines 2 and 3) with the caption; a null caption is empty.
AnimatedButtonEx* createCaptionButtonAlt(ZString* caption, int32_t id, ButtonDelegate* delegate);
/// The round background without its bounce layer, with the icon (named "icon") where the art puts it.
AnimatedButtonEx* createIconButton(ResourceId icon, int32_t id, ButtonDelegate* delegate);
/// The whole round background; bounce timeline 2.
BouncingButton* createBouncingIconButton(ResourceId icon, int32_t id, ButtonDelegate* delegate);
/// A round button for the bottom-left corner, its icon where the art puts the back arrow; anchors LEFT|BOTTOM,
/// following the usable screen's corner when attachToScreen is set.
AnimatedButtonEx* createCornerButton(int32_t id, ButtonDelegate* delegate, ResourceId icon, bool attachToScreen);
/// The long face's content of a big-font caption on its social text area and an icon where the art puts it.
BaseElement* createIconCaptionContent(ZString* caption, ResourceId icon);
/// The long background (timelines 2 and 3) wearing `createIconCaptionContent` with the social icon.
AnimatedButtonEx* createFacebookButton(ZString* caption, int32_t id, ButtonDelegate* delegate);
/// The short background with the social icon centred on its text area.
AnimatedButtonEx* createFacebookIconButton(int32_t id, ButtonDelegate* delegate);
/// The popup's close cross: its centre 8.5 left of and 10 below the parent's top-right corner.
/// "collected/504" stars with the star icon glued to the text's left, attached to the top left of the screen.
Text* createStarsCounter();
/// The collected clovers with the clover icon glued to the text's right, attached to the top right of the screen.
Text* createCloversCounter();
AnimatedButtonEx* createPopupCloseButton(int32_t id, ButtonDelegate* delegate);
/// A big-font text that grows by 1.2 while pressed; touch area 10 larger on every side.
Button* createTextButton(ZString* text, int32_t id, ButtonDelegate* delegate);
/// Two such texts that swap on each press, the off text first; reports id to the delegate.
ToggleButton* createTextToggleButton(ZString* offText, ZString* onText, int32_t id, ButtonDelegate* delegate);
/// Two images; the pressed one scaled by pressedScale and placed where its quad stands against the normal one.
Button* createImageButton(ResourceId normal, ResourceId pressed, int32_t id, ButtonDelegate* delegate,
                          bool placeAtQuadOffset, float pressedScale);
/// Two deep copies of element; the pressed one scaled by pressedScale.
Button* createButtonFromElement(BaseElement* element, int32_t id, ButtonDelegate* delegate, float pressedScale);
/// The age gate's light button with a two-colour localized caption that shrinks to fit.
Button* createShadowedTextButton(ResourceId string, int32_t id, ButtonDelegate* delegate);

namespace Factory {

/// A button of two images of the same quad, id −1 and no delegate; a callable onClick runs on every click.
Button* createButton(QuadId quad, const std::function<void()>& onClick);

} // namespace Factory
