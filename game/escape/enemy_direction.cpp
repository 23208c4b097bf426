/*
 * Instantiates a marker once, then moves, labels and shows or hides it from the enemy's projected
 * position and its distance to the player. The first frame stores the marker and its text; the
 * frame step needs that marker and a camera and returns early without them.
 * `IsIndicatorOffTheScreen` records that the marker is hidden for nearness.
 */
#include "game/escape/enemy_direction.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"

#include <cmath>

namespace crater {
namespace {

constexpr const char* kCanvasName = "WorldPointCanvas";

// Inside [half, size - half]; the lower bound wins when the marker is wider than the screen.
float pinned(float value, float half, float size) {
    // With a half of 40 and a size of 1000, 10 becomes 40, 990 becomes 960 and 500 stays.
    if (value < half) return half;
    if (value > size - half) return size - half;
    return value;
}

} // namespace

void EnemyDirection::onFirstFrame() {
    IsIndicatorOffTheScreen = false;
    FindTarget = true;
    engine::Object* canvas = world().find(kCanvasName);
    if (!canvas || !WayPointTemplate) {
        engine::Log::warning("Enemy marker of '" + object().name() + "' needs an object named \"" +
                             kCanvasName + "\" and a marker template");
        return;
    }
    engine::Object* marker =
        engine::instantiate(world(), *WayPointTemplate, engine::Vec3(0.0f), engine::kIdentity, canvas);
    if (!marker) return;
    WayPoint = marker->ref();
    if (auto* text = marker->findComponentBelow<engine::Text>(true))
        Distance = text->object().getComponentRef<engine::Text>();
}

void EnemyDirection::onFrame() {
    auto* marker = WayPoint.get();
    auto* camObject = Cam.get();
    auto* camera = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
    if (!marker || !camera) return;
    engine::Vec2 half = halfSizeOf(*marker);
    engine::Vec3 s = camera->worldToScreenPoint(object().position() + offSet);
    engine::Vec2 screen = world().screenSize();
    engine::Vec2 at{pinned(s.x, half.x, screen.x), pinned(s.y, half.y, screen.y)};
    // Depth decides visibility only while the marker is not hidden for nearness; without the check
    // this line would switch a near marker back on.
    if (!IsIndicatorOffTheScreen) marker->setActive(s.z > 0.0f);
    engine::UiLayout::placePivotAt(*marker, at);
    float metres = Player ? glm::distance(object().position(), Player->position()) : 0.0f;
    showDistance(metres);
    // At exactly `MaxDist` neither test fires and the state stays. With `MaxDist` 5, 4.9 hides and
    // 5.1 shows. A missing player reads as 0 m, so a positive `MaxDist` hides the marker.
    if (metres < MaxDist && !IsIndicatorOffTheScreen) {
        IsIndicatorOffTheScreen = true;
        marker->setActive(false);
    }
    if (metres > MaxDist && IsIndicatorOffTheScreen) {
        IsIndicatorOffTheScreen = false;
        marker->setActive(true);
    }
}

engine::Vec2 EnemyDirection::halfSizeOf(const engine::Object& marker) const {
    auto* image = marker.findComponentBelow<engine::Image>(true);
    if (!image) return engine::Vec2(0.0f);
    auto box = engine::UiLayout::screenRect(image->object());
    return box ? box->size() * 0.5f : engine::Vec2(0.0f);
}

void EnemyDirection::showDistance(float metres) {
    // Rounds to the nearest whole metre, halves upwards: 12.5 gives "13m".
    if (auto* text = Distance.get()) text->setText(std::to_string(std::lround(metres)) + "m");
}

} // namespace crater
