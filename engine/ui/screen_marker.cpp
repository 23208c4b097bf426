/*
 * Each frame, onFrame projects the target through the primary camera and keeps the point if it is
 * in front and inside the margin; otherwise edgePoint supplies one on the inset border. The
 * element is then placed and turned, and showDistance turns the label back by the same angle_, so
 * angle_ must be set first.
 */
#include "engine/ui/screen_marker.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct EdgePoint {
    Vec2 point;
    float angle;
};

// Where the ray from the centre along dir leaves the screen inset by margin.
EdgePoint edgePoint(Vec2 size, float margin, Vec2 dir) {
    Vec2 centre = size * 0.5f;
    // A margin over half the screen gives 0, as a negative extent would put the point on the
    // opposite side.
    Vec2 half = glm::max(centre - Vec2(margin), Vec2(0.0f));
    if (glm::length(dir) < 1e-4f) dir = {0.0f, -1.0f}; // straight behind: bottom edge
    // dir need not be unit length: on an 800 by 600 screen with margin 40 and dir (720, 0), tx is
    // 360 / 720 = 0.5 and ty is 1e30, giving (760, 300).
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    // atan2 measures from the right, so taking off 90 makes up 0 and right -90.
    float angle = glm::degrees(std::atan2(dir.y, dir.x)) - 90.0f;
    return {centre + dir * std::min(tx, ty), angle};
}

bool inside(Vec2 p, Vec2 size, float margin) {
    return p.x >= margin && p.y >= margin && p.x <= size.x - margin && p.y <= size.y - margin;
}

} // namespace

void ScreenMarker::onFrame() {
    Object* goal = target.get();
    Camera* camera = Camera::primary(world());
    if (!goal || !camera) return;
    Vec2 size = world().screenSize();
    Vec3 p = camera->worldToScreenPoint(goal->position());
    Vec2 point(p.x, p.y);
    onScreen_ = p.z > 0.0f && inside(point, size, margin);
    angle_ = 0.0f;
    if (!onScreen_) {
        // Behind the camera the projection comes out mirrored through the centre.
        Vec2 dir = point - size * 0.5f;
        EdgePoint edge = edgePoint(size, margin, p.z > 0.0f ? dir : -dir);
        point = edge.point;
        angle_ = edge.angle;
    }
    UiLayout::placePivotAt(object(), point);
    object().setLocalEulerAngles({0.0f, 0.0f, angle_});
    showDistance(glm::distance(camera->object().position(), goal->position()));
}

Text* ScreenMarker::distanceText() const {
    // A textPath that finds nothing yields null, without falling back to the first Text.
    if (!textPath.empty()) {
        Object* found = object().findPath(textPath);
        return found ? found->getComponent<Text>() : nullptr;
    }
    for (const auto& child : object().children())
        if (auto* t = child->findComponentBelow<Text>(true)) return t;
    return nullptr;
}

void ScreenMarker::showDistance(float metres) {
    Text* text = distanceText();
    if (!text) return;
    text->setText(std::to_string(static_cast<long>(std::lround(metres))) + " m");
    text->object().setLocalEulerAngles({0.0f, 0.0f, -angle_});
}

} // namespace engine
