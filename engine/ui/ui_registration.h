#pragma once

namespace engine {

class Registry;

// Registers the interface types content may place (Canvas, Image, Text, Button, Slider, TextField,
// ScreenMarker) and the bases whose fields they share (UiVisual, Pressable).
void registerUiTypes(Registry& registry);

} // namespace engine
