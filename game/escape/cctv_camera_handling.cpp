/*
 * Starts the endless pan on the first frame, then waits for the player to enter the trigger, which
 * sounds the alarm, notifies the HUD and schedules the silence.
 */
#include "game/escape/cctv_camera_handling.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/progression/ui_manager.h"

namespace crater {

void CCTVCameraHandling::onFirstFrame() {
    MoveCamera();
}

void CCTVCameraHandling::MoveCamera() {
    auto* head = CameraMovingPart.get();
    if (!head) return;
    engine::tweensOf(world())
        .rotate(*head, engine::eulerDegrees({-4.8f, 50.0f, -31.43f}), kPanSeconds)
        .backAndForth();
}

// check latches on the first player entry and is not cleared here, so later entries are ignored. A
// missing alarm or HUD skips only its own part.
void CCTVCameraHandling::onOverlapBegin(engine::Object& other) {
    if (check || !other.hasTag("Player")) return;
    check = true;
    engine::Log::info("CaughtByCamera");
    if (auto* alarm = object().getComponent<engine::AudioSource>()) {
        alarm->setEnabled(true);
        alarm->play();
    }
    if (auto* ui = UIManager::Instance.get()) ui->OnCameraCaught.raise();
    callLater(&CCTVCameraHandling::StopSound, kAlarmSeconds);
}

// Looks the source up again because it runs later, and disables it, which is why the alarm enables
// it before playing.
void CCTVCameraHandling::StopSound() {
    auto* alarm = object().getComponent<engine::AudioSource>();
    if (!alarm) return;
    alarm->setEnabled(false);
    alarm->stop();
}

} // namespace crater
