#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

#include <functional>
#include <optional>

namespace engine {

class Canvas;
class World;

// A screen rectangle in pixels, origin bottom-left, y up.
struct UiBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// What interface trees are laid out on: the screen and, on devices with notches, its safe area.
struct UiScreen {
    Vec2 size{1280.0f, 720.0f};
    std::optional<UiBox> safeArea;
};

// One interface object as placed on screen.
struct UiPlacement {
    UiBox box;             // after the scale of the object and its ancestors
    Vec2 scale{1.0f};      // pixels per reference unit here: canvas factor x inherited scale
    float rotation = 0.0f; // degrees counter-clockwise, summed down the tree
};

// Places interface objects. Each object's box comes from its UiRect relative to its parent's
// box: anchors pick a part of the parent, the origin sits at offset from the anchors'
// reference point, extraSize adds to the anchored size (reference units x canvas factor). An object
// without a rect fills its parent. localScale scales an object and its subtree about its origin.
// The root canvas (the topmost canvas above the object) covers the screen or its safe area.
class UiLayout {
  public:
    explicit UiLayout(UiScreen screen) : screen_(screen) {}

    const UiScreen& screen() const { return screen_; }
    std::optional<UiPlacement> place(const Object& object) const;
    // Calls fn for the canvas object and its descendants in draw order (parents before children,
    // earlier siblings first). Returning false from fn skips that object's children.
    void visit(Object& canvasObject, const std::function<bool(Object&, const UiPlacement&)>& fn) const;

    // The canvas an object's interface tree hangs from; null outside any canvas.
    static Canvas* rootCanvas(const Object& object);
    // The screen of the world: its input's screen size and the interface's safe area.
    static UiScreen screenOf(World& world);
    static std::optional<UiBox> screenRect(const Object& object);
    static std::optional<Vec2> screenCenter(const Object& object);
    // Moves the object (through offset) so its origin lands on a screen point.
    static bool placePivotAt(Object& object, Vec2 screenPoint);

  private:
    struct Frame;
    Frame rootFrame(const Canvas& canvas) const;
    std::optional<Frame> frameOf(const Object& object) const;
    Frame frameBelow(const Canvas& canvas, const Object& object) const;
    static Frame childFrame(const Frame& parent, const Object& object);
    static UiPlacement placement(const Frame& frame);
    void visitChildren(const Object& object, const Frame& frame,
                       const std::function<bool(Object&, const UiPlacement&)>& fn) const;

    UiScreen screen_;
};

} // namespace engine
