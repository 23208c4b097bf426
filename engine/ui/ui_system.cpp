/*
 * Runs the interface of a world: routes mouse, touch and typed text to controls and builds the
 * frame's draw list. Both jobs rest on visibleNodes, which lists visible objects in draw order;
 * collectDraws walks it forwards and hitTest backwards, so what is drawn on top is hit first.
 * beginFrame feeds the focused field, starts new presses, follows held ones and delivers clicks
 * last. Presses and focus are held as Refs and looked up again at each use, since their targets
 * may be destroyed between frames.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/key_codes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A Pressable counts while enabled, even if it is not interactable, so a greyed-out button still
// covers what lies behind it.
bool isHitTarget(const Object& o) {
    for (UiVisual* g : o.getComponents<UiVisual>())
        if (g->enabled() && g->blocksPresses()) return true;
    for (Pressable* s : o.getComponents<Pressable>())
        if (s->enabled()) return true;
    return false;
}

// Takes the nearest enabled Pressable at or above the hit object, so pressing a button's label
// reaches the button.
Ref<Pressable> handlerOf(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto s = std::dynamic_pointer_cast<Pressable>(c); s && !s->isDestroyed() && s->enabled())
                return Ref<Pressable>(s);
    return {};
}

UiBox fitAspect(UiBox box, float aspect) {
    Vec2 size = box.size();
    if (size.x <= 0.0f || size.y <= 0.0f || aspect <= 0.0f) return box;
    // Shrinks the side that is too long: a 200x100 box with aspect 1 becomes 100x100, a 100x100
    // box with aspect 2 becomes 100x50, both centred.
    Vec2 fitted = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
    Vec2 c = box.center();
    return UiBox{c - fitted * 0.5f, c + fitted * 0.5f};
}

} // namespace

UiScreen UiSystem::screen() const {
    return UiScreen{inputOf(world_).screenSize(), safeArea_};
}

void UiSystem::visibleNodes(std::vector<Node>& nodes) const {
    // Scratch storage reused between calls, so nothing called from here may lead back into
    // visibleNodes.
    std::vector<Root>& roots = roots_;
    roots.clear();
    world_.forEachComponent<Canvas>([&roots](Canvas& c) {
        // Nested canvases are left out because the visit of their root canvas reaches them;
        // listing them would add their objects twice.
        if (c.isLive() && UiLayout::rootCanvas(c.object()) == &c) roots.push_back({&c, roots.size()});
    });
    // Equal draw orders keep the world's order.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        // std::sort does not keep equal elements in order, so the index in found breaks ties.
        return std::pair(a.canvas->drawOrder(), a.found) < std::pair(b.canvas->drawOrder(), b.found);
    });
    nodes.clear();
    UiLayout layout(screen());
    for (const Root& root : roots)
        layout.visit(root.canvas->object(), [&nodes](Object& o, const UiPlacement& place) {
            // Returning false also drops everything below the object.
            if (!o.activeInTree()) return false;
            if (auto* nested = o.getComponent<Canvas>(); nested && !nested->enabled()) return false;
            nodes.push_back({&o, place});
            return true;
        });
}

std::optional<Vec2> UiSystem::screenPoint(const Object& object) const {
    auto placed = UiLayout(screen()).place(object);
    if (!placed) return std::nullopt;
    return placed->box.center();
}

Object* UiSystem::hitTest(Vec2 point) const {
    std::vector<Node> nodes;
    visibleNodes(nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->place.box.contains(point) && isHitTarget(*it->object)) return it->object;
    return nullptr;
}

Ref<Pressable> UiSystem::handlerAt(Vec2 point) const {
    Object* hit = hitTest(point);
    return hit ? handlerOf(*hit) : Ref<Pressable>();
}

void UiSystem::beginFrame(World&) {
    InputState& input = inputOf(world_);
    // Typing comes before presses, so this frame's text goes to the field that had focus before a
    // click moves it.
    typeIntoFocus(input);

    if (input.rawMouseDown() && beginPress(kMousePointer, input.mousePosition())) input.claimMouse();
    for (const Touch& t : input.rawTouches())
        if (t.phase == TouchPhase::Began && beginPress(t.id, t.position)) input.claimTouch(t.id);

    // Clicks are delivered once presses_ has been rebuilt, because a click can run code that
    // changes it, such as a scene change. Each target is looked up again, as an earlier click may
    // have destroyed it.
    std::vector<Ref<Pressable>> clicks;
    followPresses(input, clicks);
    for (const auto& target : clicks)
        if (Pressable* s = target.get()) s->pointerClick();
}

bool UiSystem::beginPress(int pointer, Vec2 point) {
    // A pointer has at most one press, so a new one replaces what was left under the same id.
    std::erase_if(presses_, [pointer](const Press& p) { return p.pointer == pointer; });
    Object* hit = hitTest(point);
    Ref<Pressable> target = hit ? handlerOf(*hit) : Ref<Pressable>();
    // Pressing anything but the focused field ends its editing, empty screen included, so this
    // comes before the early return.
    if (focused_ && target.get() != focused_.get()) setFocus(nullptr);
    if (!hit) return false;
    if (target && target->isInteractable()) {
        presses_.push_back({pointer, target});
        target->setPressed(true);
        target->pointerDown(point);
    }
    // Reports the hit even when nothing there can be pressed, so the caller claims the pointer.
    return true;
}

void UiSystem::followPresses(const InputState& input, std::vector<Ref<Pressable>>& clicks) {
    std::vector<Press> remaining;
    // Walks a copy, since pointerDrag may run code that alters presses_ and would invalidate the
    // loop.
    for (const Press& press : std::vector<Press>(presses_)) {
        bool held = press.pointer == kMousePointer ? followMouse(press, input, clicks)
                                                   : followTouch(press, input, clicks);
        if (held) remaining.push_back(press);
    }
    presses_ = std::move(remaining);
}

bool UiSystem::followMouse(const Press& press, const InputState& input, std::vector<Ref<Pressable>>& clicks) {
    Vec2 at = input.mousePosition();
    // A button pressed and released within one frame counts as not held: it gets one drag and may
    // click at once. If it is no longer held and no release was reported, the press ends without
    // drag or click.
    bool held = input.rawMouseHeld() && !input.rawMouseUp();
    if (Pressable* s = press.target.get(); s && (held || input.rawMouseUp())) s->pointerDrag(at);
    if (!held) endPress(press, at, input.rawMouseUp(), clicks);
    return held;
}

bool UiSystem::followTouch(const Press& press, const InputState& input, std::vector<Ref<Pressable>>& clicks) {
    auto touches = input.rawTouches();
    auto touch =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == press.pointer; });
    // A finger that vanished or was cancelled lets go without a click.
    if (touch == touches.end() || touch->phase == TouchPhase::Canceled) {
        endPress(press, Vec2(0.0f), false, clicks);
        return false;
    }
    if (Pressable* s = press.target.get()) s->pointerDrag(touch->position);
    if (touch->phase != TouchPhase::Ended) return true;
    endPress(press, touch->position, true, clicks);
    return false;
}

void UiSystem::endPress(const Press& press, Vec2 point, bool canClick, std::vector<Ref<Pressable>>& clicks) {
    Pressable* target = press.target.get();
    if (!target) return;
    target->setPressed(false);
    // A click needs the release to land on the control that was pressed. Handlers are compared,
    // not hit objects, so sliding from a button's icon to its label still clicks.
    if (canClick && target->isInteractable() && handlerAt(point).get() == target)
        clicks.push_back(press.target);
}

void UiSystem::typeIntoFocus(InputState& input) {
    // The focused field was destroyed. setFocus(nullptr) would see null on both sides and return
    // early, so the hook is told here that text entry ended.
    if (focused_.wasSet() && !focused_) {
        focused_.reset();
        if (textEntryHook_) textEntryHook_(false);
    }
    TextField* field = focused_.get();
    if (!field) return;
    if (!field->isInteractable()) {
        setFocus(nullptr);
        return;
    }
    // Text goes in before Backspace, so with both in one frame Backspace removes the last
    // character just typed.
    field->type(input.typedText());
    if (input.keyPressed(keys::Backspace)) field->backspace();
    if (input.keyPressed(keys::Return)) setFocus(nullptr);
}

void UiSystem::setFocus(TextField* field) {
    TextField* current = focused_.get();
    if (current == field) return;
    // Focus moves before onEditEnd is raised, so a listener asking for focusedField() gets the new
    // field or null, not the one that ended.
    focused_.reset();
    if (field) focused_ = Ref<TextField>(std::static_pointer_cast<TextField>(field->shared_from_this()));
    if (current) {
        current->setFocused(false);
        current->onEditEnd().raise();
    }
    if (field) field->setFocused(true);
    // Moving from one field to another calls the hook once, with true.
    if (textEntryHook_) textEntryHook_(field != nullptr);
}

TextField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::sceneChanged(World&) {
    // Held controls are released without a click.
    for (const Press& p : presses_)
        if (Pressable* s = p.target.get()) s->setPressed(false);
    presses_.clear();
}

// The text as shown: the field being edited has a blinking insertion mark after it.
std::string_view UiSystem::textWithCaret(const Text& text) const {
    const TextField* field = focused_.get();
    if (!field || field->display() != &text) return text.text();
    // The mark shows in the first half of each period: if kCaretBlink were 0.5, it would show at
    // 1.2 s (remainder 0.2) and be hidden at 1.7 s (0.7).
    if (std::fmod(world_.time().realTime(), 2.0 * kCaretBlink) >= kCaretBlink) return text.text();
    // The returned view needs storage that outlives the call, hence a member. One buffer is enough
    // because only one field has focus, but the next call that shows the mark overwrites it.
    caretText_.assign(text.text()).push_back('|');
    return caretText_;
}

std::vector<UiDraw> UiSystem::collectDraws() const {
    std::vector<UiDraw> out;
    collectDraws(out);
    return out;
}

void UiSystem::collectDraws(std::vector<UiDraw>& out) const {
    out.clear();
    visibleNodes(nodes_);
    for (const Node& node : nodes_)
        appendDraws(node, out);
}

void UiSystem::appendDraws(const Node& node, std::vector<UiDraw>& out) const {
    const Object& o = *node.object;
    const Button* button = o.getComponent<Button>();
    const Image* image = o.getComponent<Image>();
    if (image && image->enabled()) {
        UiDraw d;
        // The image goes into the list before the text of the same object, so the text lies over
        // it.
        d.color = image->drawColor() * (button ? button->stateColor() : Color(1.0f));
        d.sprite = image->activeSprite();
        d.box =
            image->keepAspect() && d.sprite ? fitAspect(node.place.box, d.sprite->aspect()) : node.place.box;
        d.fill = image->fillMode();
        d.fillAmount = image->fillAmount();
        d.rotationDegrees = node.place.rotation;
        if (d.color.a > 0.0f) out.push_back(std::move(d));
    }
    const Text* text = o.getComponent<Text>();
    if (!text || !text->enabled()) return;
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.text = textWithCaret(*text);
    // The button's state colour tints the text only when the object has no Image component to
    // carry it.
    d.color = text->drawColor() * (button && !image ? button->stateColor() : Color(1.0f));
    d.box = node.place.box;
    d.rotationDegrees = node.place.rotation;
    // Font size follows the vertical scale: 14 units at canvas factor 2 and localScale.y 1.5 give
    // 42 pixels.
    d.fontPixels = text->fontSize() * node.place.scale.y;
    d.align = text->alignment();
    d.bold = text->bold();
    d.wrap = text->wrap();
    // Empty text is skipped, but a focused empty field still draws while its mark is showing, as
    // the mark makes the view non-empty.
    if (!d.text.empty() && d.color.a > 0.0f) out.push_back(std::move(d));
}

} // namespace engine
