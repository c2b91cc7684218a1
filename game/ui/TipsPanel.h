#pragma once
// The tutorial overlay: numbered tips shown over the board. Only what play
// asks of it so far: which streak tips have run, and the calls that show them.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class TipsPanel : public eng::Behaviour {
public:
    // The registered overlay; a bare one is created when none is.
    static TipsPanel* GetInstance() {
        if (!instance) instance = eng::GameObject::Create("TipsPanel")->AddComponent<TipsPanel>();
        return instance.Get();
    }

    bool isTipsIndex4Complete = false;  // the streak task's tip has been shown
    bool isTipsIndex5On = false;        // the streak award's tip is showing
    int upgradeBarTipsShown = 0;        // times the bonus bar's tip was asked for
    int revokeTipsAsked = 0;            // times the undo tip was offered

    // Shows the next tutorial tip; for now it only marks the award tip as on.
    void TipsON() { isTipsIndex5On = true; }
    // The bonus bar's tip; for now it only counts.
    void UpgradeBarTips() { ++upgradeBarTipsShown; }
    // The undo tip after a missed move; for now it only counts.
    void CheckRevokeTips() { ++revokeTipsAsked; }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance.Reset();
    }

private:
    static inline eng::Ref<TipsPanel> instance;
};

}  // namespace game
