/*
 * Loads numbered sound files into one pool when the component wakes and keeps the returned ids in
 * lists, so that callers name a sound by its position in a group. Group sounds pass through Play,
 * which checks the index, and then PlayId, which checks the mute setting and empty slots; single
 * sounds go straight to PlayId. Several calls also record what was asked for before any of these
 * checks. Streams of the applause are remembered so they can be paused later, and quitting unloads
 * sounds and releases the pool.
 */
#include "game/services/ANAManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/data/Date.h"

namespace game {

eng::Ref<ANAManager> ANAManager::instance;

ANAManager* ANAManager::GetInstance() {
    // A component that wakes by itself registers in Awake, so this creates one only when none is
    // registered.
    if (!instance) instance = eng::GameObject::Create("ANAManager")->AddComponent<ANAManager>();
    return instance.Get();
}

namespace {

std::string Numbered(int n) { return "Audio/" + std::to_string(n) + ".mp3"; }

}  // namespace

void ANAManager::Awake() {
    instance = this;
    // The pool has to be created before the first load below.
    pool->CreatePool(100);
    auto load = [&](const std::string& file) { return file.empty() ? 0 : pool->Load(file); };
    // Every file in the order of the sound table; an empty name is an empty slot.
    for (int n : {10, 13, 14, 15, 16, 17, 0, 19, 12}) winSoundList.Add(n ? load(Numbered(n)) : 0);
    for (int n = 20; n <= 24; ++n) hitTaskSoundList.Add(load(Numbered(n)));
    // File 34 is left out but its slot is filled with 0, so the later files keep their index: file
    // 35 is entry 5.
    for (int n = 30; n <= 43; ++n) ctrlSoundList.Add(n == 34 ? 0 : load(Numbered(n)));
    for (int n = 50; n <= 74; ++n) GetCardSoundList.Add(load(Numbered(n)));
    for (int n : {80, 81}) licenseSoundList.Add(load(Numbered(n)));
    for (int n : {90, 91}) mainPanelSoundList.Add(load(Numbered(n)));
    for (int n : {100, 101}) UISoundList.Add(load(Numbered(n)));
    for (int n = 110; n <= 114; ++n) addNCardSoundList.Add(load(Numbered(n)));
    for (int n = 120; n <= 124; ++n) cropMasterSoundList.Add(load(Numbered(n)));
    const char* boosters[5] = {"Audio/PropIn.mp3", "", "Audio/WildInserEnd.mp3", "Audio/WindBlowing.mp3", ""};
    for (int i = 0; i < 5; ++i) daoJuSound[static_cast<size_t>(i)] = load(boosters[i]);
    brushSound = load("Audio/spray.mp3");
    doorUnlockSound = load("Audio/openDoor.mp3");
    rewardLevelGetCoin = load("Audio/mainCollectCoin.mp3");
    mirrorBreak = load("Audio/mirrorBreak.mp3");
}

void ANAManager::OnDestroy() {
    // Clears the registration only if it still points here; a newer bank that has replaced this
    // one stays registered.
    if (instance == this) instance.Reset();
}

void ANAManager::OnApplicationQuit() {
    auto unload = [&](int id) {
        // Empty slots hold 0 and were never loaded, so they are skipped.
        if (id > 0) pool->Unload(id);
    };
    for (const eng::List<int>* group : {&winSoundList, &hitTaskSoundList, &ctrlSoundList, &GetCardSoundList,
                                        &licenseSoundList, &mainPanelSoundList, &UISoundList, &addNCardSoundList,
                                        &cropMasterSoundList})
        for (int id : *group) unload(id);
    for (int id : daoJuSound) unload(id);
    unload(rewardLevelGetCoin);
    unload(mirrorBreak);
    // Comes after the unloads, which still need the pool.
    pool->Release();
    applauseStreams.Clear();
}

int ANAManager::PlayId(int soundId) {
    // The mute setting is read at each play, so a change takes effect with the next sound. An id
    // of 0 or less is an empty slot.
    if (Date::GetInstance()->isSoundMute || soundId <= 0) return -1;
    return pool->Play(soundId, 1.f, 1.f, 1, 0, 1.f);
}

int ANAManager::Play(const eng::List<int>& group, int index) {
    // An index outside the group is ignored and gives -1, so callers need no range check.
    if (index < 0 || index >= group.Count()) return -1;
    return PlayId(group[index]);
}

void ANAManager::PlayNativeWinAudio(int FileID) {
    int stream = Play(winSoundList, FileID);
    // Remembers the stream only if the sound really started; -1 from a muted or empty play is
    // dropped.
    if (FileID == 1 && stream > 0) applauseStreams.Add(stream);
}
void ANAManager::PlayNativeHitsTaskAudio(int FileID) { Play(hitTaskSoundList, FileID); }
void ANAManager::PlayNativeCtrlAudio(int FileID) {
    // Counted before the checks, so muted and out-of-range requests are recorded too.
    ++ctrlPlays;
    ctrlPlayIds.Add(FileID);
    Play(ctrlSoundList, FileID);
}
void ANAManager::PlayNativeGetCardAudio(int FileID) { Play(GetCardSoundList, FileID); }
void ANAManager::PlayNativeLicenseAudio(int FileID) { Play(licenseSoundList, FileID); }
void ANAManager::PlayNativeMainPanelAudio(int FileID) {
    mainPanelPlays.Add(FileID);
    Play(mainPanelSoundList, FileID);
}
void ANAManager::PlayNativeUIAudio(int FileID) { Play(UISoundList, FileID); }
void ANAManager::PlayNativeAddNCardAudio(int i) {
    // Counts past the end use the last entry: with five sounds, 7 plays entry 4. An empty list
    // would give index -1, which Play rejects.
    if (i >= 0) Play(addNCardSoundList, std::min(i, addNCardSoundList.Count() - 1));
}
void ANAManager::PlayCropMasterAudio(int FileID) {
    cropMasterPlays.Add(FileID);
    Play(cropMasterSoundList, FileID);
}
void ANAManager::PlayDaoJuAudio(int id) {
    daoJuPlays.Add(id);
    if (id >= 0 && id < static_cast<int>(daoJuSound.size())) PlayId(daoJuSound[static_cast<size_t>(id)]);
}
void ANAManager::PlayBrushAudio() {
    ++brushPlays;
    PlayId(brushSound);
}
void ANAManager::PlayUnlockAudio() {
    ++unlockPlays;
    PlayId(doorUnlockSound);
}
void ANAManager::RewardLevelGetCoin() { PlayId(rewardLevelGetCoin); }
void ANAManager::MirrorBreak() { PlayId(mirrorBreak); }

void ANAManager::StopAppause() {
    // The streams stay in the list after pausing; it is emptied on quit.
    for (int stream : applauseStreams) pool->Pause(stream);
}

}  // namespace game
