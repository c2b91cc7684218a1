#include "game/services/ANAManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/data/Date.h"

namespace game {

eng::Ref<ANAManager> ANAManager::instance;

ANAManager* ANAManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("ANAManager")->AddComponent<ANAManager>();
    return instance.Get();
}

void ANAManager::Awake() {
    instance = this;
    pool->CreatePool(100);
    for (const char* file : {"Audio/10.mp3", "Audio/13.mp3", "Audio/14.mp3", "Audio/15.mp3", "Audio/16.mp3",
                             "Audio/17.mp3", "", "Audio/19.mp3", "Audio/12.mp3"})
        winSoundList.Add(*file ? pool->Load(file) : 0);
    for (const char* file : {"Audio/20.mp3", "Audio/21.mp3", "Audio/22.mp3", "Audio/23.mp3", "Audio/24.mp3"})
        hitTaskSoundList.Add(pool->Load(file));
    for (int i = 50; i <= 74; ++i) getCardSoundList.Add(pool->Load("Audio/" + std::to_string(i) + ".mp3"));
    rewardLevelGetCoin = pool->Load("Audio/mainCollectCoin.mp3");
    for (const char* file : {"Audio/30.mp3", "Audio/31.mp3", "Audio/32.mp3", "Audio/33.mp3", "", "Audio/35.mp3",
                             "Audio/36.mp3", "Audio/37.mp3", "Audio/38.mp3", "Audio/39.mp3"})
        ctrlSoundList.Add(*file ? pool->Load(file) : 0);
    mirrorBreak = pool->Load("Audio/mirrorBreak.mp3");
    openDoor = pool->Load("Audio/openDoor.mp3");
    for (const char* file : {"Audio/100.mp3", "Audio/101.mp3"}) uiSoundList.Add(pool->Load(file));
    for (const char* file : {"Audio/90.mp3", "Audio/91.mp3"}) mainPanelSoundList.Add(pool->Load(file));
    for (int i = 110; i <= 114; ++i) addNCardSoundList.Add(pool->Load("Audio/" + std::to_string(i) + ".mp3"));
    for (const char* file : {"Audio/PropIn.mp3", "", "Audio/WildInserEnd.mp3", "Audio/WindBlowing.mp3"})
        daoJuSoundList.Add(*file ? pool->Load(file) : 0);
}

void ANAManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

void ANAManager::OnApplicationQuit() {
    for (int id : winSoundList)
        if (id > 0) pool->Unload(id);
    for (int id : hitTaskSoundList)
        if (id > 0) pool->Unload(id);
    for (int id : getCardSoundList)
        if (id > 0) pool->Unload(id);
    if (rewardLevelGetCoin > 0) pool->Unload(rewardLevelGetCoin);
    for (int id : ctrlSoundList)
        if (id > 0) pool->Unload(id);
    if (mirrorBreak > 0) pool->Unload(mirrorBreak);
    if (openDoor > 0) pool->Unload(openDoor);
    for (int id : uiSoundList)
        if (id > 0) pool->Unload(id);
    for (int id : addNCardSoundList)
        if (id > 0) pool->Unload(id);
    for (int id : daoJuSoundList)
        if (id > 0) pool->Unload(id);
    pool->Release();
}

void ANAManager::Play(const eng::List<int>& group, int index) {
    if (Date::GetInstance()->isSoundMute) return;
    if (index < 0 || index >= group.Count() || group[index] <= 0) return;
    pool->Play(group[index], 1.f, 1.f, 1, 0, 1.f);
}

void ANAManager::PlayNativeWinAudio(int FileID) { Play(winSoundList, FileID); }
void ANAManager::PlayNativeHitsTaskAudio(int FileID) { Play(hitTaskSoundList, FileID); }
void ANAManager::PlayNativeGetCardAudio(int FileID) { Play(getCardSoundList, FileID); }
void ANAManager::PlayNativeAddNCardAudio(int i) {
    if (i >= 0) Play(addNCardSoundList, std::min(i, addNCardSoundList.Count() - 1));
}
void ANAManager::PlayNativeCtrlAudio(int FileID) {
    ++ctrlPlays;
    Play(ctrlSoundList, FileID);
}
void ANAManager::PlayDaoJuAudio(int id) {
    daoJuPlays.Add(id);
    Play(daoJuSoundList, id);
}
void ANAManager::MirrorBreak() {
    eng::List<int> one;
    one.Add(mirrorBreak);
    Play(one, 0);
}
void ANAManager::RewardLevelGetCoin() {
    eng::List<int> one;
    one.Add(rewardLevelGetCoin);
    Play(one, 0);
}
void ANAManager::PlayNativeUIAudio(int FileID) { Play(uiSoundList, FileID); }
void ANAManager::PlayNativeMainPanelAudio(int FileID) {
    mainPanelPlays.Add(FileID);
    Play(mainPanelSoundList, FileID);
}
void ANAManager::PlayUnlockAudio() {
    ++unlockPlays;
    eng::List<int> one;
    one.Add(openDoor);
    Play(one, 0);
}

}  // namespace game
