#include "game/progression/mode_selection_handler.h"

#include "game/audio/audio_clips_source.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"

namespace crater {

namespace {

void playClick() {
    AudioClipsSource* clips = AudioClipsSource::Instance.get();
    if (!clips) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clips->GenericButtonClip);
}

void changeScene(const std::string& name) {
    if (GameManager* manager = GameManager::Instance.get()) manager->ChangeScene(name);
}

} // namespace

void ModeSelectionHandler::OnModeButtonClick(int ModeNo) {
    if (GameManager* manager = GameManager::Instance.get()) manager->SelectedMode = ModeNo;
    changeScene(NextScene);
    playClick();
}

void ModeSelectionHandler::BackButtonClick() {
    changeScene(PreviousScene);
    playClick();
}

} // namespace crater
