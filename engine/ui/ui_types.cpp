#include "engine/ui/ui_types.h"

#include "engine/data/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kFillNames = {"None", "Horizontal", "Vertical", "Radial360"};
constexpr std::array<std::string_view, 9> kAlignNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                         "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                         "LowerLeft",  "LowerCenter",  "LowerRight"};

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
        .field("sortOrder", &Canvas::sortOrder_)
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::match_)
        .field("useSafeArea", &Canvas::useSafeArea_)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize_);

    registry.type<Image>("Image")
        .field("color", &Graphic::color_)
        .field("raycastTarget", &Graphic::raycastTarget_)
        .field("sprite", &Image::sprite_)
        .field("overrideSprite", &Image::overrideSprite_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect_)
        .op("SetFillAmount", &Image::setFillAmount);

    registry.type<Text>("Text")
        .field("color", &Graphic::color_)
        .field("raycastTarget", &Graphic::raycastTarget_)
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("bold", &Text::bold_)
        .field("wrap", &Text::wrap_)
        .op("SetText", &Text::setText);

    registry.type<Button>("Button")
        .field("interactable", &Selectable::interactable_)
        .field("onClick", &Button::onClick_)
        .field("normalColor", &Button::normalColor_)
        .field("pressedColor", &Button::pressedColor_)
        .field("disabledColor", &Button::disabledColor_)
        .op("SetInteractable", &Selectable::setInteractable)
        .op("Click", &Button::click);

    registry.type<Slider>("Slider")
        .field("interactable", &Selectable::interactable_)
        .field("value", &Slider::value_)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("onValueChanged", &Slider::onValueChanged_)
        .op("SetInteractable", &Selectable::setInteractable)
        .op("SetValue", &Slider::setValue);

    registry.type<InputField>("InputField")
        .field("interactable", &Selectable::interactable_)
        .field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit_)
        .field("placeholder", &InputField::placeholder_)
        .field("textComponent", &InputField::textComponent_)
        .field("onValueChanged", &InputField::onValueChanged_)
        .field("onEndEdit", &InputField::onEndEdit_)
        .op("SetInteractable", &Selectable::setInteractable)
        .op("SetText", &InputField::setText)
        .op("ActivateInputField", &InputField::activateInputField)
        .op("DeactivateInputField", &InputField::deactivateInputField);
}

} // namespace engine
