#pragma once
// The native sound bank: short effects in numbered groups, played through
// the low-latency sound pool; silent while sound effects are muted.
#include <memory>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/sdk/SoundPool.h"

namespace game {

class ANAManager : public eng::Behaviour {
public:
    // The registered bank; a bare one is created when none is.
    static ANAManager* GetInstance();

    eng::List<int> winSoundList;      // sound ids, 0 when the slot is empty
    eng::List<int> hitTaskSoundList;
    eng::List<int> getCardSoundList;  // the 25 notes of a combo
    eng::List<int> ctrlSoundList;     // control sounds: n is "Audio/3n.mp3"
    int mirrorBreak = 0;
    int rewardLevelGetCoin = 0;
    eng::List<int> uiSoundList;  // 0 panel close, 1 panel open
    eng::List<int> mainPanelSoundList;  // map sounds: 0 the player head's hop
    eng::List<int> mainPanelPlays;      // the map sound ids asked for, in order
    eng::List<int> addNCardSoundList;  // cards added to the stock, by the count still to come
    int ctrlPlays = 0;             // control sounds asked for
    int openDoor = 0;              // the door-unlock sound of a ladder pass
    int unlockPlays = 0;           // door-unlock sounds asked for
    eng::List<int> daoJuSoundList;  // booster sounds: 0 prop in, 2 wild insert end, 3 wind
    eng::List<int> daoJuPlays;      // the booster sound ids asked for, in order

    void PlayNativeWinAudio(int FileID);
    void PlayNativeHitsTaskAudio(int FileID);
    void PlayNativeGetCardAudio(int FileID);
    void RewardLevelGetCoin();
    void PlayNativeCtrlAudio(int FileID);
    void MirrorBreak();
    void PlayNativeUIAudio(int FileID);
    void PlayNativeMainPanelAudio(int FileID);
    void PlayUnlockAudio();
    // Entry i of the add-card sounds, the last one for 4 or more.
    void PlayNativeAddNCardAudio(int i);
    void PlayDaoJuAudio(int id);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void Play(const eng::List<int>& group, int index);

    std::shared_ptr<eng::sdk::SoundPool> pool = std::make_shared<eng::sdk::SoundPool>();
    static eng::Ref<ANAManager> instance;
};

}  // namespace game
