#pragma once
// The reminders scheduled while the game is away: the next harvest, three
// come-back reminders and the sign-in reminder, once per absence when
// reminders are on, and all cancelled when the game comes back.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/TimeSpan.h"

namespace game {

class Notification : public eng::Behaviour {
public:
    // The title when the setting "notify.title" is unset.
    static constexpr const char* kTitle = "Quillbrook";

    int harvestID = 999;
    std::array<int, 3> comeBackID{202301, 202302, 202303};
    int signInID = 202304;
    std::array<std::string, 3> signInTuiSongText{"Wonderful！Your daily bonus is ready to collect!",
                                                 "It's solitaire time! Get your daily bonus now!",
                                                 "Your daily bonus is waiting, let’s play solitaire!"};
    int signInTextIndex = 0;  // unused
    bool isSend = false;      // this absence's reminders are scheduled

    int HarvestID() const { return harvestID; }
    // The scene's scheduler (the hub's), or none.
    static Notification* GetInstance();

    void CancelAll();
    void Cancel(int id);
    // The harvest reminder, unless the harvest is already due.
    void HarvestTips();
    void ComeBack();
    void SignIn();
    // The three sign-in texts in the current language.
    void GetSignInText();
    // From now to hour:00 local time, days after today.
    static eng::TimeSpan GenerateTimeSpan(int days, int hour);
    static int CalculateTimeSpan(int days, int hour);
    // Forwards to the other platform's scheduler, which does nothing.
    void AddNotification(int id, eng::TimeSpan span, const std::string& content);
    // Test posts: one after 5 s with the default look, one after 10 s with the app icon.
    void ScheduleSimple();
    void ScheduleNormal();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Away();
    void Schedule(int id, eng::TimeSpan delay, const std::string& message);
};

}  // namespace game
