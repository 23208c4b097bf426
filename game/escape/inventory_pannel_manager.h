#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "game/core/game_data.h"

#include <memory>
#include <string>

namespace crater {

// Fills the escape game's inventory panel: the entries the selected level unlocks, and single
// entries by item name as they are collected. Entries only ever appear.
class InventoryPannelManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    std::shared_ptr<GameData> Gdata;
    ObjectRef Lamp1;
    ObjectRef Lamp2;
    ObjectRef Lamp3;
    ObjectRef mobile;
    ObjectRef Laptop;
    ObjectRef DiamondRing;
    ObjectRef ChestBox;
    ObjectRef Cashbox;
    ObjectRef Lcd;
    ObjectRef MicorWave;
    inline static engine::Ref<InventoryPannelManager> Instance;

    void InventoryManagement();
    void UpdateInventory(std::string inventoryName);

  protected:
    void onCreate() override;
};

} // namespace crater
