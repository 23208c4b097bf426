/*
 * Binds the mode and level selection screens' components to the names scene data uses for them.
 * registerSelectionTypes does it in one pass, with a type call per component followed by its
 * fields and then its ops, if it has any. The strings have to keep their spelling and case even if
 * the C++ members are renamed.
 */
#include "game/progression/selection_types.h"

#include "engine/data/registry.h"
#include "game/progression/level_progress_view.h"
#include "game/progression/level_selection_handler.h"
#include "game/progression/mode_marks.h"
#include "game/progression/mode_selection_handler.h"

namespace crater {

void registerSelectionTypes(engine::Registry& registry) {
    // BackButtonClick is registered for this type and for LevelSelectionHandler, each bound to its
    // own class's method, so a change to one leaves the other alone.
    registry.type<ModeSelectionHandler>("ModeSelectionHandler")
        .field("NextScene", &ModeSelectionHandler::NextScene)
        .field("PreviousScene", &ModeSelectionHandler::PreviousScene)
        .op("OnModeButtonClick", &ModeSelectionHandler::OnModeButtonClick)
        .op("BackButtonClick", &ModeSelectionHandler::BackButtonClick);
    // GData is spelled with a capital D here, whereas UIManager registers "Gdata"; the two strings
    // are not interchangeable.
    registry.type<LevelSelectionHandler>("LevelSelectionHandler")
        .field("LockObjs", &LevelSelectionHandler::LockObjs)
        .field("LevelObjs", &LevelSelectionHandler::LevelObjs)
        .field("GData", &LevelSelectionHandler::GData)
        .field("LvlUnlocked", &LevelSelectionHandler::LvlUnlocked)
        .op("OpenPanel", &LevelSelectionHandler::OpenPanel)
        .op("LevelButtonPressed", &LevelSelectionHandler::LevelButtonPressed)
        .op("NextButtonClick", &LevelSelectionHandler::NextButtonClick)
        .op("BackButtonClick", &LevelSelectionHandler::BackButtonClick)
        .op("ShowRewardedVideo", &LevelSelectionHandler::ShowRewardedVideo)
        .op("GivenReward", &LevelSelectionHandler::GivenReward)
        .op("UnlockLevels", &LevelSelectionHandler::UnlockLevels);
    registry.type<LevelProgressView>("LevelProgressView")
        .field("StarRows", &LevelProgressView::StarRows)
        .field("NextMarks", &LevelProgressView::NextMarks)
        .field("EarnedColor", &LevelProgressView::EarnedColor)
        .field("MissedColor", &LevelProgressView::MissedColor);
    registry.type<ModeMarks>("ModeMarks")
        .field("Tabs", &ModeMarks::Tabs)
        .field("Titles", &ModeMarks::Titles)
        .field("SelectedColor", &ModeMarks::SelectedColor)
        .field("OtherColor", &ModeMarks::OtherColor);
}

} // namespace crater
