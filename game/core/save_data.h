#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

#include <memory>

namespace crater {

// The saved-game keeper: applies the saved game onto the shared record when created and writes the
// whole record to the preference store when asked. Lives for the whole run.
class SaveData : public engine::Component {
  public:
    inline static engine::Ref<SaveData> Instance;
    static constexpr const char* GameDataKey = "gameDatakey";

    std::shared_ptr<GameData> G_Data;

    // Writes the record under GameDataKey and flushes the store at once.
    void SaveDataLocally();
    // Applies the stored saved game, if any, onto the record in place.
    void UpdateDataLocally();

  protected:
    void onCreate() override;

  private:
    bool hasRecord(const char* what) const;
};

} // namespace crater
