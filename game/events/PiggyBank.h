#pragma once
// The piggy bank: a seven-day savings offer. A marker is placed on a map level
// a few levels ahead; choosing that level opens the bank with a start amount,
// every star won while it runs adds coins up to a cap, and from the first
// target the bank may be bought. All state is static and saved by its setters.
#include <set>
#include <string>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace game {

class PiggyBank {
public:
    static inline int level = -1;  // the level carrying the marker; 0 when none, -1 before loading
    static inline eng::DateTime endTime;  // end of the window; after a close, the moment it closed
    static inline bool active = false;
    static inline int amount = 0;
    // The amount crossed a target since the popup queue last showed the offer.
    static inline bool NewStage = false;
    static inline int target1 = 0;
    static inline int target2 = 0;
    // Countries where no bank is placed.
    static inline const std::set<std::string> unShowCount = {"EG", "SA", "QA", "AE", "IL",
                                                             "TR", "IN", "PK", "MY", "ID"};

    static int Level() { return level; }
    static void Level(int value);
    static bool Active() { return active; }
    static void Active(bool value);
    static int Target1() { return target1; }
    static void Target1(int value);
    static int Target2() { return target2; }
    static void Target2(int value);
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
    // The bank may be bought.
    static bool CanCollect() { return amount >= target1; }
    // The window is over.
    static bool TimeEnd();
    // Now - endTime (negative while the window runs).
    static eng::TimeSpan offestTime();
    // The time left: "END" (localized) after the end, else "6d 23:59:59".
    static std::string TimerStr();

    // Reads the bank's keys from the save file.
    static void LoadData();
    // Start-up placement of the marker (or the end of an expired bank); once,
    // when the controller hub starts.
    static void RereshLevel();
    // Opens the bank on the marked level for seven days, sized by its ticket.
    static void Open();
    // Ends the bank now and hides the map's piggy button.
    static void Close();
};

}  // namespace game
