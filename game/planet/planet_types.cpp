/*
 * Binds the planet components and their table records to the string names under which the registry
 * knows them. Fields are bound by member pointer and callable methods as ops, so each name stands
 * beside the member it reaches.
 */
#include "game/planet/planet_types.h"

#include "engine/data/registry.h"
#include "game/planet/first_press_hint.h"
#include "game/planet/game_play_handler.h"
#include "game/planet/planet_destroyer.h"
#include "game/planet/shapes_mesh_handler.h"

namespace crater {

// The strings are independent of the C++ identifiers: renaming a member needs only its pointer
// changed here, while changing a string breaks the data that uses the old name.
void registerPlanetTypes(engine::Registry& registry) {
    registry.record<LevelSetting>("LevelSetting")
        .field("Time", &LevelSetting::Time)
        .field("Planet", &LevelSetting::Planet)
        .field("EnemiesToKill", &LevelSetting::EnemiesToKill)
        .field("Rockets", &LevelSetting::Rockets);
    registry.record<Modes>("Modes").field("GameLevel", &Modes::GameLevel);
    registry.type<FirstPressHint>("FirstPressHint").field("Levels", &FirstPressHint::Levels);
    using G = GamePlayHandler;
    // State that changes during play, such as DeadEnemies and check, is registered beside the
    // set-up references, so data can give it a starting value.
    registry.type<G>("GamePlayHandler")
        .field("GameModes", &G::GameModes)
        .field("Players", &G::Players)
        .field("PlayerScripts", &G::PlayerScripts)
        .field("vUi", &G::vUi)
        .field("TimeHandler", &G::TimeHandler)
        .field("TargetEnemies", &G::TargetEnemies)
        .field("CurrentPlayer", &G::CurrentPlayer)
        .field("PlayerUI", &G::PlayerUI)
        .field("Firearticle", &G::Firearticle)
        .field("LazerButton", &G::LazerButton)
        .field("TotalLevelEnemies", &G::TotalLevelEnemies)
        .field("OldButton", &G::OldButton)
        .field("check", &G::check)
        .field("DeadEnemies", &G::DeadEnemies)
        .op("ChangePlayer", &G::ChangePlayer)
        .op("SelectedButton", &G::SelectedButton)
        .op("OnSingleEnemyDead", &G::OnSingleEnemyDead)
        .op("OnlevelFailedCalled", &G::OnlevelFailedCalled)
        .op("Deactivator", &G::Deactivator)
        .op("AddObjective", &G::AddObjective);
    using P = PlanetDestroyer;
    // Damage is the running total itself: starting at 40, a single hit of 60 gives 100 and passes
    // the mark of 99. The static Instance is left out because onCreate sets it.
    registry.type<P>("PlanetDestroyer")
        .field("Planets", &P::Planets)
        .field("Damage", &P::Damage)
        .field("Exploide", &P::Exploide)
        .field("Exploide2", &P::Exploide2)
        .field("PlanetsObjects", &P::PlanetsObjects)
        .field("check", &P::check)
        .op("PlanetDmager", &P::PlanetDmager)
        .op("LevelComplete", &P::LevelComplete);
    // Meshes is left out because onFrame rebuilds it from the tagged objects.
    registry.type<ShapesMeshHandler>("ShapesMeshHandler")
        .field("MeshesCount", &ShapesMeshHandler::MeshesCount)
        .field("Complete", &ShapesMeshHandler::Complete)
        .op("ActivateLevelComplete", &ShapesMeshHandler::ActivateLevelComplete);
}

} // namespace crater
