#pragma once

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_layout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class TextField;
class InputState;
class Object;
class Pressable;
class Text;
class World;

// The interface's share of each frame.
//
// Who gets a press: in beginFrame, after the frame's input was fed, every new press (primary mouse
// button down, touch Began) is tested against the interface from the top down: root canvases by
// drawOrder (higher on top), then tree order (children over parents, later siblings over earlier
// ones). It lands on the topmost element that is active, on an enabled canvas, and either a graphic
// with blocksPresses or a button, slider or text field (by its box, even without a graphic). Such a
// press is claimed from the input state, so the world's components never see it, and it goes to the
// nearest button, slider or text field at or above the element it landed on (none: it is only
// blocked). A press that lands on no element is left to the world. A claimed press is followed to
// its release; a button is clicked when the press ends on it, it is still interactable and its canvas
// still enabled. A lifted touch that was cancelled clicks nothing.
//
// It also keeps the focused text field: typed text, Backspace and Return go to it, and a press
// anywhere else ends the editing.
class UiSystem : public System {
  public:
    explicit UiSystem(World& world) : world_(world) {}

    void beginFrame(World& world) override;
    void sceneChanged(World& world) override;

    // The screen the interface is laid out on: the input's screen size and the safe area.
    UiScreen screen() const;
    void setSafeArea(std::optional<UiBox> area) { safeArea_ = area; }

    // The centre of an interface element on screen; none for objects outside a canvas.
    std::optional<Vec2> screenPoint(const Object& object) const;
    // The element a press at this point lands on; null when it would reach the world.
    Object* hitTest(Vec2 point) const;
    // The frame's interface drawing, back to front. Texts are views of the Text components' own
    // strings: use the list before the interface changes.
    std::vector<UiDraw> collectDraws() const;
    // The same into out (cleared first): a reused list keeps the frames free of allocations.
    void collectDraws(std::vector<UiDraw>& out) const;

    // Focus for typed text; null ends the editing of the focused field (raising its onEditEnd).
    void setFocus(TextField* field);
    TextField* focusedField() const;
    // Told true when a text field gains focus, false when editing ends (shows the on-screen keyboard).
    void setTextEntryHook(std::function<void(bool show)> hook) { textEntryHook_ = std::move(hook); }

  private:
    struct Node {
        Object* object;
        UiPlacement place;
    };
    struct Root {
        Canvas* canvas;
        std::size_t found; // its place in the world's list of canvases
    };
    struct Press {
        int pointer; // kMousePointer or a touch's finger id
        Ref<Pressable> target;
    };
    static constexpr int kMousePointer = -1;
    static constexpr double kCaretBlink = 0.5; // seconds on, then off

    // Into nodes (cleared first), in draw order.
    void visibleNodes(std::vector<Node>& nodes) const;
    Ref<Pressable> handlerAt(Vec2 point) const;
    bool beginPress(int pointer, Vec2 point);
    void followPresses(const InputState& input, std::vector<Ref<Pressable>>& clicks);
    // Each follows one press through this frame; false once it has let go.
    bool followMouse(const Press& press, const InputState& input, std::vector<Ref<Pressable>>& clicks);
    bool followTouch(const Press& press, const InputState& input, std::vector<Ref<Pressable>>& clicks);
    void endPress(const Press& press, Vec2 point, bool canClick, std::vector<Ref<Pressable>>& clicks);
    void typeIntoFocus(InputState& input);
    void appendDraws(const Node& node, std::vector<UiDraw>& out) const;
    std::string_view textWithCaret(const Text& text) const;

    World& world_;
    std::optional<UiBox> safeArea_;
    std::vector<Press> presses_;
    Ref<TextField> focused_;
    std::function<void(bool)> textEntryHook_;
    // Reused from call to call, so a steady frame allocates nothing.
    mutable std::vector<Root> roots_;
    mutable std::vector<Node> nodes_;
    mutable std::string caretText_; // the focused field's text with its insertion mark
};

} // namespace engine
