/*
 * Computes where interface objects land on screen by passing a Frame from the root canvas down to
 * each object. Boxes are laid out unscaled, while localScale gathers in the frame's a and b, and
 * placement() applies them at the end. A single object is reached by recursion from its canvas
 * (place), a whole tree by visit; both go through childFrame, so they agree. placePivotAt runs the
 * same sums backwards to find an offset.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

// An object's layout box (before any scale) and the map from layout space to the screen,
// screen = a * layout + b, which carries the scales of the object and its ancestors.
struct UiLayout::Frame {
    UiBox layout;
    Vec2 a{1.0f};
    Vec2 b{0.0f};
    float factor = 1.0f;
    float rotation = 0.0f;
};

namespace {

UiRect fillParent() {
    UiRect r;
    r.anchorFrom = Vec2(0.0f);
    r.anchorTo = Vec2(1.0f);
    r.extraSize = Vec2(0.0f);
    return r;
}

bool hasCanvas(const Object& o) {
    return o.getComponent<Canvas>() != nullptr;
}

} // namespace

Canvas* UiLayout::rootCanvas(const Object& object) {
    Canvas* found = nullptr;
    // Climbs to the top without stopping at the first canvas, so the topmost one wins over nested
    // ones.
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

UiScreen UiLayout::screenOf(World& world) {
    if (auto* ui = world.system<UiSystem>()) return ui->screen();
    return UiScreen{inputOf(world).screenSize(), std::nullopt};
}

UiLayout::Frame UiLayout::rootFrame(const Canvas& canvas) const {
    Frame f;
    f.layout = UiBox{Vec2(0.0f), screen_.size};
    if (canvas.useSafeArea() && screen_.safeArea) f.layout = *screen_.safeArea;
    // The factor comes from the full screen size even when the layout box is the safe area. The
    // canvas object's own rect and localScale are not used.
    f.factor = canvas.scaleFactor(screen_.size);
    return f;
}

UiLayout::Frame UiLayout::childFrame(const Frame& parent, const Object& object) {
    static const UiRect kFill = fillParent();
    const UiRect& r = object.rectIfAny() ? *object.rectIfAny() : kFill;
    Vec2 parentSize = parent.layout.size();
    Vec2 anchorFrom = parent.layout.min + parentSize * r.anchorFrom;
    Vec2 anchorTo = parent.layout.min + parentSize * r.anchorTo;
    Vec2 size = (anchorTo - anchorFrom) + r.extraSize * parent.factor;
    // r.origin serves twice: it picks the reference point between the anchors and the point of the
    // box laid on it. For a parent 0..1000 wide, anchors 0 and 1, extraSize -20, factor 2, origin
    // 0.5 and no offset, the size is 960, the origin 500 and the box 20..980.
    Vec2 origin = anchorFrom + (anchorTo - anchorFrom) * r.origin + r.offset * parent.factor;

    Frame f;
    f.layout.min = origin - size * r.origin;
    f.layout.max = f.layout.min + size;
    Vec2 s(object.localScale().x, object.localScale().y);
    f.a = parent.a * s;
    // Keeps the origin fixed while scaling: with origin 100, scale 2 and an identity parent, a is
    // 2 and b is -100, so 100 stays at 100 and 110 goes to 120.
    f.b = parent.a * (Vec2(1.0f) - s) * origin + parent.b;
    f.factor = parent.factor;
    f.rotation = parent.rotation + object.localEulerAngles().z;
    return f;
}

UiPlacement UiLayout::placement(const Frame& f) {
    Vec2 p = f.a * f.layout.min + f.b;
    Vec2 q = f.a * f.layout.max + f.b;
    UiPlacement out;
    // A negative scale swaps the corners, so they are sorted again to keep min below max. Rotation
    // is only passed along; the box stays upright.
    out.box = UiBox{glm::min(p, q), glm::max(p, q)};
    out.scale = glm::abs(f.a) * f.factor;
    out.rotation = f.rotation;
    return out;
}

std::optional<UiLayout::Frame> UiLayout::frameOf(const Object& object) const {
    Canvas* canvas = rootCanvas(object);
    if (!canvas) return std::nullopt;
    return frameBelow(*canvas, object);
}

// Down from the canvas, one parent's frame after another.
UiLayout::Frame UiLayout::frameBelow(const Canvas& canvas, const Object& object) const {
    // The recursion ends here, so the canvas must sit on the object or one of its ancestors, as
    // rootCanvas ensures.
    if (&object == &canvas.object()) return rootFrame(canvas);
    return childFrame(frameBelow(canvas, *object.parent()), object);
}

std::optional<UiPlacement> UiLayout::place(const Object& object) const {
    auto f = frameOf(object);
    if (!f) return std::nullopt;
    return placement(*f);
}

void UiLayout::visit(Object& canvasObject, const std::function<bool(Object&, const UiPlacement&)>& fn) const {
    auto* canvas = canvasObject.getComponent<Canvas>();
    if (!canvas) return;
    Frame f = rootFrame(*canvas);
    if (fn(canvasObject, placement(f))) visitChildren(canvasObject, f, fn);
}

void UiLayout::visitChildren(const Object& object, const Frame& frame,
                             const std::function<bool(Object&, const UiPlacement&)>& fn) const {
    for (const auto& child : object.children()) {
        Frame f = childFrame(frame, *child);
        if (fn(*child, placement(f))) visitChildren(*child, f, fn);
    }
}

std::optional<UiBox> UiLayout::screenRect(const Object& object) {
    auto placed = UiLayout(screenOf(object.world())).place(object);
    if (!placed) return std::nullopt;
    return placed->box;
}

std::optional<Vec2> UiLayout::screenCenter(const Object& object) {
    auto box = screenRect(object);
    if (!box) return std::nullopt;
    return box->center();
}

bool UiLayout::placePivotAt(Object& object, Vec2 screenPoint) {
    Object* parent = object.parent();
    if (!parent || hasCanvas(object)) return false;
    auto f = UiLayout(screenOf(object.world())).frameOf(*parent);
    // The steps below divide by these values, so a parent scaled to zero is refused.
    if (!f || f->a.x == 0.0f || f->a.y == 0.0f || f->factor == 0.0f) return false;
    UiRect& r = object.rect();
    Vec2 wanted = (screenPoint - f->b) / f->a;
    Vec2 size = f->layout.size();
    Vec2 anchorFrom = f->layout.min + size * r.anchorFrom;
    Vec2 anchorTo = f->layout.min + size * r.anchorTo;
    Vec2 reference = anchorFrom + (anchorTo - anchorFrom) * r.origin;
    // Solves childFrame's origin formula for offset: wanted 600, reference 500 and factor 2 give
    // 50. The object's own localScale plays no part, because scaling leaves the origin in place.
    r.offset = (wanted - reference) / f->factor;
    return true;
}

} // namespace engine
