// The download check after a manifest sync: the album and jigsaw start at
// once, the fertile-field files and the due maps' files go into a queue that
// downloads one file at a time.
#include <algorithm>
#include <exception>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/save/SaveFile.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/MyGameManager.h"

namespace game {

namespace {

// The level list of the save file, else of the legacy save; false when neither holds it.
bool ReadStarMarks(eng::List<int>& marks) {
    // The two files are tried in order and the first that holds the key wins. A throw is caught
    // inside the loop, so a damaged current save is logged and the legacy save still gets its
    // turn.
    const std::string legacy = "SaveData" + eng::SaveFile::Extension;
    for (const std::string& file : {configs::dataPath, legacy}) {
        try {
            if (!eng::SaveFile::KeyExists("levelStarMark", file)) continue;
            marks = eng::SaveFile::Load<eng::List<int>>("levelStarMark", file);
            return true;
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("levelStarMark unreadable: ") + e.what());
        }
    }
    return false;
}

// Entry k of the list; a level beyond it counts as locked.
int Mark(const eng::List<int>& marks, int k) { return k >= 0 && k < marks.Count() ? marks[k] : -1; }

}  // namespace

// Builds a fresh queue of functions; an item creates its download routine when RunTasks calls it,
// so queueing starts no traffic. count rises with each queued item, and isSyncFileConfig is raised
// when the map walk gets through the last stored map. Together they decide whether the manifest
// versions may be synced at the end.
void LoadAssetBundle::CheckDownLoadOrCache(const FilesConfig& config, bool isDefaultFile) {
    UpdateQueue = std::make_shared<std::deque<QueueItem>>();
    count = 0;
    eng::List<int> marks;
    // Without a level list nothing can be judged due. The queue pointer is reset because RunTasks
    // takes a null pointer as the end of its work.
    if (!ReadStarMarks(marks)) {
        UpdateQueue.reset();
        return;
    }
    FilesConfig& stored = configs::filesConfig;

    // Album and jigsaw: fetched at once, beside the queue.
    if (Mark(marks, 20) > 0 && (stored.album.version < config.album.version || !IsAlbumIsCached()) &&
        configs::IsAcceptedUrl(config.album.path, "album")) {
        float progress = 0;
        if (TryGetDownloadProgress(m_AlbumSavePath, progress)) {
            eng::fs::Delete(m_AlbumSavePath);
        } else {
            // The callback keeps its own copy, since the caller's manifest may no longer exist
            // when the download ends.
            const ResInfo album = config.album;
            StartRoutine(DownloadAssetBundle(
                album.path, m_AlbumSavePath,
                [this, album] {
                    // The stored record changes in this callback and not when the download starts,
                    // so until then a later check still compares against the old version.
                    configs::filesConfig.album = album;
                    configs::UpdateFileConfig(configs::filesConfig);
                    TryAsyncLoadAlbum();
                },
                [](const std::string& error) { eng::Log::Error("Download Album assets failed: " + error); }));
        }
        if (albumAB) {
            albumAB->Unload(true);
            albumAB.Reset();
        }
    }
    // The version test is nested here, unlike the album's, so that the chapters are updated on
    // each check with entry 15 above 0, even when the jigsaw file is current.
    if (Mark(marks, 15) > 0) {
        if ((stored.jigsaw.version < config.jigsaw.version || !IsJigsawIsCached()) &&
            configs::IsAcceptedUrl(config.jigsaw.path, "jigsaw")) {
            float progress = 0;
            if (TryGetDownloadProgress(JigsawRecallMainPath, progress)) {
                eng::fs::Delete(JigsawRecallMainPath);
            } else {
                const ResInfo jigsaw = config.jigsaw;
                StartRoutine(DownloadAssetBundle(
                    jigsaw.path, JigsawRecallMainPath,
                    [this, jigsaw] {
                        configs::filesConfig.jigsaw = jigsaw;
                        configs::UpdateFileConfig(configs::filesConfig);
                        TryAsyncLoadJigsaw();
                    },
                    [](const std::string& error) { eng::Log::Error("Download Jigsaw assets failed: " + error); }));
            }
            if (JigsawRecallMainAB) {
                JigsawRecallMainAB->Unload(true);
                JigsawRecallMainAB.Reset();
            }
        }
        JigsawRecall::UpdateChapters();
    }

    // Fertile-field files.
    if (Mark(marks, 30) >= 0) {
        for (int index : {1, 2}) {
            // Both conditions are needed to skip: a current version number does not help when the
            // file itself has gone from the cache.
            if (configs::GetLocalFFConfigVersion(index) >= configs::GetAimFFConfigVersion(config, index) &&
                IsFF_FileCache(index))
                continue;
            const std::string path = FertileFieldPath(index);
            // The captures are copies because the item runs after this method has returned. count
            // goes up with each push so that it matches the queue length.
            UpdateQueue->push_back([this, path, index, isDefaultFile] { return Task(path, index, isDefaultFile); });
            ++count;
        }
    }

    // Maps in map order, up to the first that is not due. Indexes stay within
    // both manifests: a map or file one of them lacks counts as no files.
    const auto& last = configs::cropConfig.mapLastCropHarvestLevel;
    const int storedMaps = stored.scene.Count();
    for (int n = 1; n <= storedMaps; ++n) {
        // A map that the new manifest lacks is passed over, while a map that is not due ends the
        // walk.
        if (n > config.scene.Count()) continue;
        const Scene& entry = config.scene[n - 1];
        const Scene& mine = stored.scene[n - 1];
        if (entry.files.Count() == 0 || mine.files.Count() == 0) continue;
        bool due = n == 1;
        if (n == 2) due = Mark(marks, 80) >= 0;
        // Maps from the third on are fetched one map ahead. If the list began 190, 400, map 3
        // would need more than 400 marks and entry 191 at 0 or above, which is the entry just past
        // the end of map 1. The count test before it keeps last[n - 2] within the list.
        if (n >= 3)
            due = n - 2 < last.Count() && marks.Count() > last[n - 2] && Mark(marks, last[n - 3] + 1) >= 0;
        if (!due) break;
        // The smaller count keeps j valid in both file lists.
        const int files = std::min(entry.files.Count(), mine.files.Count());
        for (int j = 0; j < files; ++j) {
            const DownLoadFile& f = entry.files[j];
            if (!configs::IsAcceptedUrl(f.url, "map " + std::to_string(n) + " file " + std::to_string(j))) continue;
            if (IsFilesCache(f.url, f.version)) continue;
            // An equal or newer stored version is trusted only together with the downloaded files.
            if (mine.files[j].version >= f.version && IsFilesDownloaded(entry.sceneNum, j == 0)) continue;
            const int sceneNum = entry.sceneNum;
            // The manifest is captured by value, because the reference parameter may be dead by
            // the time the queue reaches this item.
            UpdateQueue->push_back([this, config, sceneNum, f, j] { return WebDownLoadOrUpdateFile(config, sceneNum, f, j); });
            ++count;
        }
        // The skips and the break above bypass this line, so the flag is raised only if the last
        // stored map is due and has files in both manifests.
        if (n == storedMaps) isSyncFileConfig = true;
    }

    // RunTasks is not started for an empty queue, so the version sync it would do at its end is
    // done here.
    if (UpdateQueue->empty()) {
        UpdateQueue.reset();
        if (isSyncFileConfig && !isDefaultFile) {
            configs::SyncConfigVersion(isDefaultFile);
            isSyncFileConfig = false;
        }
        return;
    }
    StartRoutine(RunTasks(isDefaultFile));
}

// Starts an item, waits for it and then takes the next. The pointer is tested again on each pass
// because a new check can reset or replace the queue during the wait.
eng::Routine LoadAssetBundle::RunTasks(bool isDefaultFile) {
    while (UpdateQueue && !UpdateQueue->empty()) {
        // The item is taken out before the wait, as UpdateQueue may point to another deque
        // afterwards.
        QueueItem item = std::move(UpdateQueue->front());
        UpdateQueue->pop_front();
        auto h = StartRoutine(item());
        co_await h;
        // Leaving before the decrement keeps the interrupted item counted. With three queued and a
        // break during the second, count stays at 2 and the sync below is skipped.
        if (isBreak) break;
        --count;
    }
    UpdateQueue.reset();
    isUpdateFF = false;
    if (count <= 0 && isSyncFileConfig && !isDefaultFile) {
        configs::SyncConfigVersion(isDefaultFile);
        isSyncFileConfig = false;
    }
    // The break request is used up here, after the sync test has read count, so that the next run
    // does not stop at its first item.
    if (isBreak) {
        isBreak = false;
        count = 0;
    }
}

// Parameters are taken by value because the routine outlives the call that made it. The slot at
// index - 1 goes up by one at the start and becomes -1 on failure, which GetWebRequestProgress
// reads.
eng::Routine LoadAssetBundle::Task(std::string savePath, int index, bool isDefaultFile) {
    isUpdateFF = true;
    isDownloadFertileFieldResourse[index - 1] += 1;
    co_await eng::Seconds(0.5);
    const std::string url = configs::GetFertileFieldUrl(index);
    const bool accepted = configs::IsAcceptedUrl(url, index == 1 ? "fertile-field pictures" : "fertile-field levels");
    // A refused address is replaced by a placeholder and not requested, so the list handling and
    // the result check below stay the same for both cases.
    auto request = eng::HttpRequest::Get(accepted ? url : std::string("unsupported:"));
    webRequestList.Add(request);
    request->Send();
    co_await request;
    webRequestList.Remove(request);
    std::string error = request->Error();
    // The data is stored only after a successful request, and StoreBundleFile receives error so
    // that one log line serves both failures.
    if (request->Result() != eng::HttpResult::Success || !StoreBundleFile(savePath, request->Data(), error)) {
        isDownloadFertileFieldResourse[index - 1] = -1;
        eng::Log::Error(" Update erro:" + error);
        co_return;
    }
    co_await eng::Seconds(0.5);
    // The version is set last. After a failed request or store it stays as it was, and the next
    // check queues the file again.
    configs::SetVersion(index, isDefaultFile);
}

eng::Ref<eng::AssetBundle> LoadAssetBundle::ReopenFertileField(int index) {
    return OpenOrDiscard(FertileFieldPath(index), [this, index] { DiscardFertileField(index); });
}

// While fertile-field mode is on, the index is put aside once and DataChangeDelay replays it
// later. Otherwise the old bundle is unloaded before the same path is opened again.
void LoadAssetBundle::DataChange(int index) {
    if (MyGameManager::GetInstance()->isFertileFieldMode) {
        if (!waitForDataChangeList.Contains(index)) waitForDataChangeList.Add(index);
        return;
    }
    if (index == 2) {
        if (ff_levelsAB) ff_levelsAB->Unload(false);
        ff_levelsAB = ReopenFertileField(2);
    } else if (index == 1) {
        if (fertilefielduiAB) fertilefielduiAB->Unload(false);
        fertilefielduiAB = ReopenFertileField(1);
        // These calls come after the reopening so that the controller fetches from the new bundle.
        FertileFieldCtrl::GetInstance()->GetFFAtlas();
        FertileFieldCtrl::GetInstance()->GetFF_Resource();
    }
}

void LoadAssetBundle::DataChangeDelay() {
    // The loop runs over a copy, since DataChange adds the index back to the list if the mode is
    // still on.
    const auto pending = waitForDataChangeList;
    waitForDataChangeList.Clear();
    for (int index : pending) DataChange(index);
}

float LoadAssetBundle::GetWebRequestProgress() const {
    if (eng::Application::InternetReachability() == eng::NetworkReachability::NotReachable) return 0;
    if (webRequestList.Count() == 0) {
        // With no request under way the two slots decide: 1 and 0 give 0.9, 1 and 1 give 1, and 1
        // with a failed -1 gives 0.
        const int s = isDownloadFertileFieldResourse[0] + isDownloadFertileFieldResourse[1];
        if (s == 1) return 0.9f;
        return s > 1 ? 1.f : 0.f;
    }
    // A check made during a run resets count while a request is under way.
    if (count == 0) return 0;
    float sum = 0;
    for (int i = 0; i < webRequestList.Count(); ++i)
        if (i >= isDownloadFertileFieldResourse.Count() || isDownloadFertileFieldResourse[i] != -1)
            sum += webRequestList[i]->DownloadProgress();
    return (sum + static_cast<float>(2 - webRequestList.Count())) / static_cast<float>(count);
}

}  // namespace game
