#pragma once
// The native sound bank: short effects in numbered groups, played through
// the low-latency sound pool; silent while sound effects are muted.
#include <array>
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

    // Sound ids of the groups, in load order; 0 marks an empty slot.
    eng::List<int> winSoundList;        // 9 entries, slot 6 empty
    eng::List<int> hitTaskSoundList;    // "Audio/20.mp3" to "Audio/24.mp3"
    eng::List<int> ctrlSoundList;       // 14 entries, slot 4 empty
    eng::List<int> GetCardSoundList;    // the 25 notes of a combo
    eng::List<int> licenseSoundList;    // 0 dealing, 1 the board's first flip
    eng::List<int> mainPanelSoundList;  // 0 the player head moving on the map
    eng::List<int> UISoundList;         // 0 panel close, 1 panel open
    eng::List<int> addNCardSoundList;   // cards added to the stock, by the count still to come
    eng::List<int> cropMasterSoundList;  // basket upgrades, crop award and collection
    std::array<int, 5> daoJuSound{};     // boosters: 0 prop in, 2 wild insert end, 3 wind; 1 and 4 empty
    int brushSound = 0;
    int doorUnlockSound = 0;  // the door-unlock sound of a ladder pass
    int rewardLevelGetCoin = 0;
    int mirrorBreak = 0;

    eng::List<int> mainPanelPlays;  // the map sound ids asked for, in order
    int ctrlPlays = 0;             // control sounds asked for
    eng::List<int> ctrlPlayIds;    // the control sound ids asked for, in order
    int unlockPlays = 0;           // door-unlock sounds asked for
    eng::List<int> daoJuPlays;     // the booster sound ids asked for, in order
    eng::List<int> cropMasterPlays;  // the crop-master sound ids asked for, in order
    int brushPlays = 0;              // spray sounds asked for

    void PlayNativeWinAudio(int FileID);
    void PlayNativeHitsTaskAudio(int FileID);
    void PlayNativeCtrlAudio(int FileID);
    void PlayNativeGetCardAudio(int FileID);
    void PlayNativeLicenseAudio(int FileID);
    void PlayNativeMainPanelAudio(int FileID);
    void PlayNativeUIAudio(int FileID);
    // Entry i of the add-card sounds, the last one for 4 or more.
    void PlayNativeAddNCardAudio(int i);
    void PlayCropMasterAudio(int FileID);
    void PlayDaoJuAudio(int id);
    void PlayBrushAudio();
    void PlayUnlockAudio();
    void RewardLevelGetCoin();
    void MirrorBreak();
    // Pauses the win applause (win entry 1) where it is still playing.
    void StopAppause();

    eng::sdk::SoundPool& Pool() { return *pool; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Plays one loaded sound once; the stream id, or -1 when nothing plays.
    int PlayId(int soundId);
    int Play(const eng::List<int>& group, int index);

    std::shared_ptr<eng::sdk::SoundPool> pool = std::make_shared<eng::sdk::SoundPool>();
    eng::List<int> applauseStreams;  // streams of win entry 1, for StopAppause
    static eng::Ref<ANAManager> instance;
};

}  // namespace game
