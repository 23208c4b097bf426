#pragma once

#include "engine/core/system.h"
#include "engine/prefs/preference_store.h"

#include <memory>
#include <string>

namespace engine {

class World;

// The world's preference store (prefs.json in the data folder).
class PreferenceSystem : public System {
  public:
    explicit PreferenceSystem(std::string dataFolder) : store_(std::move(dataFolder)) {}
    PreferenceStore& store() { return store_; }

  private:
    PreferenceStore store_;
};

// The preference store of the world; a store in the working folder when the world has none.
PreferenceStore& prefsOf(World& world);

} // namespace engine
