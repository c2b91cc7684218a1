#pragma once
// The piggy bank: coins that fill up as levels are won.
#include <string>

#include "engine/time/DateTime.h"

namespace game {

class PiggyBank {
public:
    static inline int level = 0;  // the map level where the bank waits
    static inline eng::DateTime endTime;
    static inline bool active = false;
    // The bank reached a new stage; shown after the next win.
    static inline int amount = 0;
    static inline bool NewStage = false;  // the amount crossed a target since the offer last showed
    static inline int target1 = 0;
    static inline int target2 = 0;

    // The banked coins. Setting them marks a new stage when the first or the
    // second target is reached from below, shows the map's piggy button while
    // that mark stands, and saves "PiggyBankAmount".
    static int Amount() { return amount; }
    static void Amount(int value);
    // Stars still pay: the bank is open, below its cap and not expired.
    static bool IsCanAdd();
    // What may still be added of money: min(target2 - amount, money).
    static int MoneyMax(int money);
    // The coins one star banks, drawn uniformly in the tier of the ticket price.
    static int Star2Money(int ticket);

    // Reads the bank's keys from the save file.
    static void LoadData();
    // Re-places or ends the bank's map level from the saved state; once, when
    // the controller hub starts. The placement rules come with the bank itself.
    static void RereshLevel();
    // The amount reached the first target.
    static bool CanCollect() { return amount >= target1 && target1 > 0; }
    // The end time passed.
    static bool TimeEnd();
    // The time left as h:mm:ss, "00:00:00" once it has run out.
    static std::string TimerStr();
    // Ends the bank now and hides the hub's piggy button.
    static void Close();
    // Starts the bank for 7 days; its start amount and targets come with the bank's tiers.
    static void Open();
};

}  // namespace game
