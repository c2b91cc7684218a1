#pragma once
// The one-second ticker and the time functions many panels use.
//
// Every frame adds the frame time; once a full second has gathered, the tick
// refreshes the 3-hour sale countdown and the gift-code wait, and the surplus
// above the second is dropped.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace game {

class Timer : public eng::Behaviour {
public:
    // The registered ticker; a bare one is made and registered when none is.
    static eng::Ref<Timer> getinstance();

    // Whole seconds between two times, whichever comes first; fractions are
    // dropped and a difference beyond INT32_MAX reads INT32_MAX.
    static int timer(eng::TimeSpan a, eng::TimeSpan b);
    static int timer(eng::DateTime a, eng::DateTime b);

    // Ticks of 100 ns between now and 23:59:59 of today's date.
    static int64_t GetToAm0TimeCount();

    // Countdown text of time t out of aimTimeCount, as "02:59:58".
    static std::string TimeToStr(int aimTimeCount, int time);

    // One update of the 3-hour sale countdown.
    static void FiftyEightySaleTimer();

    // Whole seconds since the sale started; -1 while the sale is not in
    // effect; 0 until the first tick.
    static inline int fiftyEightySaleTimer = 0;
    // Set by the launch sequence.
    static inline bool isTodayFristIn = false;

    float time_interval = 0;  // frame time since the last tick
    float giftCodeTimer = 16;  // since the gift-code request was sent; 16 while none waits

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GiftCodeWait();

    static inline eng::Ref<Timer> _instance;
};

}  // namespace game
