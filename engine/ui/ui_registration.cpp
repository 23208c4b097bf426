/*
 * Tells the registry which interface classes exist, under which names, and which of their members
 * are fields and which methods are operations. Fields are bound by pointer to the data member, so
 * the binding itself runs no setter; operations are bound to methods and keep their checks and
 * notifications. The two shared bases are registered just before the types that inherit from them.
 */
#include "engine/ui/ui_registration.h"

#include "engine/data/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_marker.h"
#include "engine/ui/screen_stick.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_types.h"

namespace engine {

// Text and TextField name this function as a friend, which lets it take pointers to their private
// members; its signature must match those declarations.
void registerUiTypes(Registry& registry) {
    registry.asset<Sprite>("sprite");
    // The registered name need not match the member: widthHeightBlend is stored in match_.
    registry.type<Canvas>("Canvas")
        .field("drawOrder", &Canvas::drawOrder_)
        .field("designSize", &Canvas::designSize_)
        .field("widthHeightBlend", &Canvas::match_)
        .field("useSafeArea", &Canvas::useSafeArea_)
        .field("scaleToScreen", &Canvas::scaleToScreen_);

    registry.base<UiVisual>("UiVisual")
        .field("color", &UiVisual::color_)
        .field("blocksPresses", &UiVisual::blocksPresses_);
    registry.type<Image>("Image")
        .inherits<UiVisual>()
        .field("sprite", &Image::sprite_)
        .field("toggledSprite", &Image::toggledSprite_)
        .field("fillMode", &Image::fillMode_)
        .field("fillAmount", &Image::fillAmount_)
        .field("keepAspect", &Image::keepAspect_)
        .op("SetFillAmount", &Image::setFillAmount);
    // The fontSize field reaches fontSize_ directly, without the clamp in setFontSize.
    registry.type<Text>("Text")
        .inherits<UiVisual>()
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("bold", &Text::bold_)
        .field("wrap", &Text::wrap_)
        .op("SetText", &Text::setText);

    registry.base<Pressable>("Pressable")
        .field("interactable", &Pressable::interactable_)
        .op("SetInteractable", &Pressable::setInteractable);
    registry.type<Button>("Button")
        .inherits<Pressable>()
        .field("onPress", &Button::onPress_)
        .field("idleTint", &Button::idleTint_)
        .field("pressedTint", &Button::pressedTint_)
        .field("disabledTint", &Button::disabledTint_)
        .op("Click", &Button::click);
    registry.type<Slider>("Slider")
        .inherits<Pressable>()
        .field("value", &Slider::value_)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("integerSteps", &Slider::integerSteps_)
        .field("onChange", &Slider::onChange_)
        .op("SetValue", &Slider::setValue);
    // Binding text, placeholder and display does not refresh what is shown;
    // TextField::onFirstFrame does that first. The SetText operation goes through setText, so it
    // applies the character limit and raises onChange.
    registry.type<TextField>("TextField")
        .inherits<Pressable>()
        .field("text", &TextField::text_)
        .field("maxCharacters", &TextField::maxCharacters_)
        .field("placeholder", &TextField::placeholder_)
        .field("display", &TextField::display_)
        .field("onChange", &TextField::onChange_)
        .field("onEditEnd", &TextField::onEditEnd_)
        .op("SetText", &TextField::setText)
        .op("ActivateTextField", &TextField::activateTextField)
        .op("DeactivateTextField", &TextField::deactivateTextField);

    // Registered by name alone, with no fields or operations.
    registry.type<ScreenStick>("ScreenStick");
    registry.type<ScreenMarker>("ScreenMarker")
        .field("target", &ScreenMarker::target)
        .field("margin", &ScreenMarker::margin)
        .field("textPath", &ScreenMarker::textPath);
}

} // namespace engine
