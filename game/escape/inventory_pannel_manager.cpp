/*
 * Activates inventory entry objects, either in bulk from the selected level or singly by name.
 * Both paths go through the same helpers, which skip empty refs, and nothing here deactivates an
 * entry, so repeated calls are harmless.
 */
#include "game/escape/inventory_pannel_manager.h"

#include "game/escape/escape_calls.h"

#include <initializer_list>

namespace crater {
namespace {

using Entry = engine::Ref<engine::Object>;

void show(std::initializer_list<const Entry*> entries) {
    for (const Entry* e : entries)
        if (auto* o = e->get()) o->setActive(true);
}

// Activates only the child at index 0; the entry itself must already be active for that child to
// be seen.
void showFirstChild(std::initializer_list<const Entry*> entries) {
    for (const Entry* e : entries)
        if (auto* o = e->get())
            if (auto* child = o->child(0)) child->setActive(true);
}

} // namespace

void InventoryPannelManager::onCreate() {
    // The first component created keeps the slot while its ref is alive.
    if (!Instance) Instance = object().getComponentRef<InventoryPannelManager>();
}

void InventoryPannelManager::InventoryManagement() {
    const int level = selectedLevel();
    // The tests add up instead of excluding each other: level 5 passes > 2, > 3 and > 4, so it
    // shows the lamps, the chest box and the first child of each.
    if (level > 2) show({&Lamp1, &Lamp2, &Lamp3});
    if (level > 3) show({&ChestBox});
    if (level > 4) showFirstChild({&ChestBox, &Lamp1, &Lamp2, &Lamp3});
    if (level > 5) show({&DiamondRing});
    if (level > 6) show({&mobile, &Laptop});
    if (level > 7) show({&Cashbox});
    if (level > 8)
        showFirstChild({&ChestBox, &Lamp1, &Lamp2, &Lamp3, &DiamondRing, &mobile, &Laptop, &Cashbox});
    if (level > 9) {
        show({&Lcd, &MicorWave});
        showFirstChild({&Lcd, &MicorWave});
    }
}

void InventoryPannelManager::UpdateInventory(std::string inventoryName) {
    const std::pair<const char*, const Entry*> entries[] = {
        {"Lamp1", &Lamp1},         {"Lamp2", &Lamp2},     {"Lamp3", &Lamp3},
        {"mobile", &mobile},       {"Laptop", &Laptop},   {"DiamondRing", &DiamondRing},
        {"ChestBox", &ChestBox},   {"Cashbox", &Cashbox}, {"Lcd", &Lcd},
        {"MicorWave", &MicorWave},
    };
    // Names must match exactly, case included; an unknown name shows nothing.
    for (const auto& [name, entry] : entries)
        if (inventoryName == name) show({entry});
}

} // namespace crater
