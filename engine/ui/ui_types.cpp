#include "engine/ui/ui_types.h"

#include "engine/data/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kFillNames = {"None", "Horizontal", "Vertical", "Radial"};
constexpr std::array<std::string_view, 9> kAlignNames = {
    "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};

template <class E, std::size_t N>
std::optional<E> byName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// An enumeration from its name or its index.
template <class E, std::size_t N>
bool readEnum(const Json& j, E& out, LoadContext& ctx, const std::array<std::string_view, N>& names) {
    std::optional<E> value;
    if (j.is_string())
        value = byName<E>(names, j.get<std::string>());
    else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<std::size_t>() < N)
        value = static_cast<E>(j.get<int>());
    if (!value) {
        std::string list;
        for (auto n : names)
            list += (list.empty() ? "" : ", ") + std::string(n);
        ctx.error("expected one of " + list);
        return false;
    }
    out = *value;
    return true;
}

} // namespace

std::optional<FillMode> fillModeFromName(std::string_view name) {
    return byName<FillMode>(kFillNames, name);
}
std::optional<TextAlign> textAlignFromName(std::string_view name) {
    return byName<TextAlign>(kAlignNames, name);
}

bool readValue(const Json& j, FillMode& out, LoadContext& ctx) {
    return readEnum(j, out, ctx, kFillNames);
}
bool readValue(const Json& j, TextAlign& out, LoadContext& ctx) {
    return readEnum(j, out, ctx, kAlignNames);
}

void registerUiTypes(Registry& registry) {
    registry.type<Canvas>("Canvas")
        .field("drawOrder", &Canvas::drawOrder_)
        .field("designSize", &Canvas::designSize_)
        .field("widthHeightBlend", &Canvas::match_)
        .field("useSafeArea", &Canvas::useSafeArea_)
        .field("scaleToScreen", &Canvas::scaleToScreen_);

    registry.type<Image>("Image")
        .field("color", &UiVisual::color_)
        .field("blocksPresses", &UiVisual::blocksPresses_)
        .field("sprite", &Image::sprite_)
        .field("toggledSprite", &Image::toggledSprite_)
        .field("fillMode", &Image::fillMode_)
        .field("fillAmount", &Image::fillAmount_)
        .field("keepAspect", &Image::keepAspect_)
        .op("SetFillAmount", &Image::setFillAmount);

    registry.type<Text>("Text")
        .field("color", &UiVisual::color_)
        .field("blocksPresses", &UiVisual::blocksPresses_)
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("bold", &Text::bold_)
        .field("wrap", &Text::wrap_)
        .op("SetText", &Text::setText);

    registry.type<Button>("Button")
        .field("interactable", &Pressable::interactable_)
        .field("onPress", &Button::onPress_)
        .field("idleTint", &Button::idleTint_)
        .field("pressedTint", &Button::pressedTint_)
        .field("disabledTint", &Button::disabledTint_)
        .op("SetInteractable", &Pressable::setInteractable)
        .op("Click", &Button::click);

    registry.type<Slider>("Slider")
        .field("interactable", &Pressable::interactable_)
        .field("value", &Slider::value_)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("integerSteps", &Slider::integerSteps_)
        .field("onChange", &Slider::onChange_)
        .op("SetInteractable", &Pressable::setInteractable)
        .op("SetValue", &Slider::setValue);

    registry.type<TextField>("TextField")
        .field("interactable", &Pressable::interactable_)
        .field("text", &TextField::text_)
        .field("maxCharacters", &TextField::maxCharacters_)
        .field("placeholder", &TextField::placeholder_)
        .field("display", &TextField::display_)
        .field("onChange", &TextField::onChange_)
        .field("onEditEnd", &TextField::onEditEnd_)
        .op("SetInteractable", &Pressable::setInteractable)
        .op("SetText", &TextField::setText)
        .op("ActivateTextField", &TextField::activateTextField)
        .op("DeactivateTextField", &TextField::deactivateTextField);
}

} // namespace engine
