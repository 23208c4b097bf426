/*
 * Tests the inventory panel's two ways of turning entries on: by the selected level and by exact
 * name. Both tests read the outcome through shownIn, which collects the active entries and badges
 * as sets of names.
 */
#include "game/escape/inventory_pannel_manager.h"
#include "tests/game/escape/escape_room.h"

#include <gtest/gtest.h>

#include <set>

namespace crater::testing {
namespace {

const char* const kEntries[] = {"Lamp1",       "Lamp2",    "Lamp3",   "mobile", "Laptop",
                                "DiamondRing", "ChestBox", "Cashbox", "Lcd",    "MicorWave"};

struct Shown {
    std::set<std::string> entries;
    std::set<std::string> badges;
};

Shown shownIn(Scenario& s) {
    Shown out;
    for (const char* name : kEntries) {
        // The inventory must be the scene's last root, and each name in kEntries needs an object
        // whose first child is its badge: neither lookup is checked for null.
        engine::Object* entry = s.world().activeScene().roots().back()->findChild(name);
        if (entry->activeOwn()) out.entries.insert(name);
        if (entry->child(0)->activeOwn()) out.badges.insert(name);
    }
    return out;
}

TEST(InventoryTest, TheSelectedLevelUnlocksItsEntries) {
    struct Case {
        int level;
        std::set<std::string> entries;
        std::set<std::string> badges;
    };
    const std::set<std::string> lamps{"Lamp1", "Lamp2", "Lamp3"};
    const std::set<std::string> all(std::begin(kEntries), std::end(kEntries));
    const std::set<std::string> beforeTen{"Lamp1",       "Lamp2",  "Lamp3",  "ChestBox",
                                          "DiamondRing", "mobile", "Laptop", "Cashbox"};
    // Level 3 shows the lamps without badges, while from level 5 on the rows expect a badge on
    // each shown entry. Level 9 lacks only Lcd and MicorWave, and 12 shows that levels past 10
    // keep the full set.
    for (const Case& c :
         {Case{1, {}, {}}, Case{2, {}, {}}, Case{3, lamps, {}},
          Case{5, {"Lamp1", "Lamp2", "Lamp3", "ChestBox"}, {"Lamp1", "Lamp2", "Lamp3", "ChestBox"}},
          Case{9, beforeTen, beforeTen}, Case{10, all, all}, Case{12, all, all}}) {
        SCOPED_TRACE(c.level);
        auto room = playRoom("InventoryRoom", c.level);
        ASSERT_TRUE(room);
        InventoryPannelManager::Instance->InventoryManagement();
        Shown shown = shownIn(*room);
        EXPECT_EQ(shown.entries, c.entries);
        EXPECT_EQ(shown.badges, c.badges);
        InventoryPannelManager::Instance->InventoryManagement(); // nothing is hidden again
        EXPECT_EQ(shownIn(*room).entries, c.entries);
    }
}

TEST(InventoryTest, UpdateInventoryShowsOnlyTheEntryOfTheExactName) {
    auto room = playRoom("InventoryRoom", 1);
    ASSERT_TRUE(room);
    auto& inventory = *InventoryPannelManager::Instance;
    // Near misses in case, trailing space and length, plus the empty name: the match must cover
    // the whole string.
    for (const char* wrong : {"lamp1", "Lamp1 ", "", "LAMP1", "Lamp", "Inventory"})
        inventory.UpdateInventory(wrong);
    EXPECT_TRUE(shownIn(*room).entries.empty());
    // Entries add up from call to call, so the badge check covers the earlier ones too.
    for (const char* name : kEntries) {
        inventory.UpdateInventory(name);
        Shown shown = shownIn(*room);
        EXPECT_TRUE(shown.entries.count(name)) << name;
        EXPECT_TRUE(shown.badges.empty()) << "the entry itself, not its child";
    }
}

} // namespace
} // namespace crater::testing
