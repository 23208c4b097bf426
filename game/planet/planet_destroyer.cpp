/*
 * Adds weapon damage to one running total, shows it on the HUD bar and the planet models, and ends
 * the level once the total reaches the blow-up mark. Each hit enters through PlanetDmager, which
 * calls blowUp at most once, because blowUp sets the `check` flag that PlanetDmager tests. Other
 * code reaches the component through the static Instance set in onCreate.
 */
#include "game/planet/planet_destroyer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_effect.h"
#include "engine/ui/image.h"
#include "game/progression/timer_script.h"
#include "game/progression/ui_manager.h"

#include <array>
#include <charconv>
#include <string>

namespace crater {
namespace {

// Lower than the 100 that fills the bar, so a total of exactly 99 blows the planet up with the bar
// at 0.99.
constexpr float kBlowUpDamage = 99.0f;

// As a number reads in the log: the shortest text of the float, "12", "98.9".
std::string plain(float v) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    return std::string(buffer.data(), result.ptr);
}

engine::Object* model(const std::vector<engine::Ref<engine::Object>>& planets, std::size_t i) {
    return i < planets.size() ? planets[i].get() : nullptr;
}

void playEffect(const engine::Ref<engine::Object>& effect) {
    auto* o = effect.get();
    if (!o) return;
    o->setActive(true);
    if (auto* particles = o->getComponent<engine::ParticleEffect>()) particles->play();
}

} // namespace

void PlanetDestroyer::onCreate() {
    Instance = object().getComponentRef<PlanetDestroyer>();
}

void PlanetDestroyer::PlanetDmager(float DmageValue) {
    // Logs the total before this hit is added: a first hit of 12 logs "Damage0".
    engine::Log::info("Damage" + plain(Damage));
    Damage += DmageValue;
    auto* ui = UIManager::Instance.get();
    auto* bar = ui ? ui->DamageBar.get() : nullptr;
    if (auto* image = bar ? bar->getComponent<engine::Image>() : nullptr)
        image->setFillAmount(Damage / 100.0f);
    showDamagedModel();
    if (Damage >= kBlowUpDamage && !check) blowUp();
}

void PlanetDestroyer::showDamagedModel() {
    if (auto* intact = model(Planets, 0)) intact->setActive(false);
    if (auto* clouds = model(Planets, 1)) clouds->setActive(false);
    if (auto* damaged = model(Planets, 2)) damaged->setActive(true);
}

void PlanetDestroyer::blowUp() {
    // Set first, since hits during the five-second wait still reach PlanetDmager and must not
    // start a second explosion.
    check = true;
    for (std::size_t i = 0; i < 4; ++i)
        if (auto* m = model(Planets, i)) m->destroy();
    playEffect(Exploide);
    playEffect(Exploide2);
    // The planet is gone: the countdown no longer decides this level.
    if (auto* timer = world().findComponent<TimerScript>(true)) timer->LevelCompleteOrFailed = true;
    // Leaves time for the effects to be seen before the panel covers them.
    callLater(&PlanetDestroyer::LevelComplete, 5.0f);
}

void PlanetDestroyer::LevelComplete() {
    if (auto* ui = UIManager::Instance.get()) ui->OnLevelCompletePannelShow();
}

} // namespace crater
