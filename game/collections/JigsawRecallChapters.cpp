// Chapters: chapter 0 comes in the jigsaw main bundle, every later one is a
// bundle file "chapter_<n>" (n from 2) in the persistent folder, fetched from
// the list the game server keeps per app version.
#include <exception>
#include <filesystem>
#include <regex>

#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/JigaswChaptersConfig.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/DataFile.h"
#include "game/services/ToolkitManager.h"

namespace game {

namespace {

std::string Persistent(const std::string& name) { return eng::Application::PersistentDataPath() + "/" + name; }

std::string ChapterFile(int chapterIndex) { return "chapter_" + std::to_string(chapterIndex + 1); }

// The chapter file is deleted and its version key reset, so the next check fetches it again.
void DiscardChapterFile(const std::string& name, const std::string& why) {
    eng::Log::Error("Jigsaw chapter " + name + " does not load (" + why + "): deleted so that it is fetched again");
    try {
        eng::fs::Delete(Persistent(name));
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Jigsaw chapter file could not be deleted: ") + e.what());
    }
    DataFile::Delete(name);
}

void UnloadChapterFiles() {
    for (size_t i = 1; i < JigsawRecall::JigsawChapters.size(); ++i)
        if (auto& bundle = JigsawRecall::JigsawChapters[i].bundle) bundle->Unload(true);
    JigsawRecall::JigsawChapters.clear();
}

// Parses the chapter list; a text that fails is tried once more without its first three bytes.
bool ParseChapterList(const std::string& text, JigaswChaptersConfig& out, std::string& error) {
    if (eng::json::FromJson(text, out, &error)) return true;
    return text.size() >= 3 && eng::json::FromJson(std::string_view(text).substr(3), out);
}

void CacheChapterList(const std::string& text) {
    const std::string path = Persistent("chapters.Json");
    const std::string tmp = path + ".tmp";
    try {
        eng::fs::WriteAllText(tmp, text);
        std::filesystem::rename(tmp, path);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("chapters.Json could not be written: ") + e.what());
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
}

std::string CachedOrBuiltInList() {
    const std::string path = Persistent("chapters.Json");
    try {
        if (eng::fs::Exists(path)) return eng::fs::ReadAllText(path);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("chapters.Json could not be read: ") + e.what());
    }
    auto builtIn = eng::Resources::Load<eng::TextAsset>("chapters");
    return builtIn ? builtIn->Text() : std::string();
}

// A chapter file still open from an earlier load is taken as it is, never
// mistaken for a damaged one.
eng::Ref<eng::AssetBundle> OpenChapterFile(const std::string& path) {
    for (const auto& open : eng::AssetBundle::AllLoaded())
        if (open && open->FilePath() == path) return open;
    return eng::AssetBundle::LoadFromFile(path);
}

int SavedVersion(const std::string& name) {
    try {
        return DataFile::Load<int>(name, 0);
    } catch (const std::exception& e) {
        eng::Log::Warning("Jigsaw chapter version " + name + " unreadable: " + e.what());
        return 0;
    }
}

}  // namespace

bool JigsawRecall::IsChapterName(const std::string& name) {
    static const std::regex pattern("^chapter_[1-9][0-9]*$");
    return name.size() <= 32 && std::regex_match(name, pattern);
}

void JigsawRecall::LoadRes() {
    auto main = LoadAssetBundle::GetInstance()->JigsawRecallMainAB;
    if (!main) return;
    // Chapter 0 lives in the main bundle: after an update reopened it, the old
    // pictures are gone and the chapter is built again in place.
    if (JigsawChapters.empty() || JigsawChapters[0].bundle != main || !JigsawChapters[0].IsLoaded()) {
        std::string error;
        auto first = JigsawChapter::Build(main, error);
        if (!first) {
            eng::Log::Error("The jigsaw main bundle holds no usable chapter: " + error);
            UnloadChapterFiles();
            return;
        }
        if (JigsawChapters.empty())
            JigsawChapters.push_back(std::move(*first));
        else
            JigsawChapters[0] = std::move(*first);
    }
    // Strictly in sequence: the first missing file ends the list.
    for (;;) {
        const std::string name = ChapterFile(DataCount());
        const std::string path = Persistent(name);
        if (!eng::fs::Exists(path)) return;
        auto bundle = OpenChapterFile(path);
        if (!bundle) {
            DiscardChapterFile(name, "not a bundle");
            return;
        }
        std::string error;
        auto chapter = JigsawChapter::Build(bundle, error);
        if (!chapter) {
            bundle->Unload(true);
            DiscardChapterFile(name, error);
            return;
        }
        JigsawChapters.push_back(std::move(*chapter));
    }
}

bool JigsawRecall::IsUpdatingChapters() { return updateRoutine.IsRunning(); }

void JigsawRecall::UpdateChapters() {
    if (updateRoutine.IsRunning()) return;
    updateRoutine = LoadAssetBundle::GetInstance()->StartRoutine(UpdateChaptersRoutine());
}

eng::Routine JigsawRecall::UpdateChaptersRoutine() {
    auto request = eng::HttpRequest::Get(eng::Url::Server(
        "/cgi-bin/quillbrook_farm/jigsaw/require_jigsaw_desc.py",
        {{"apk_version", std::to_string(ToolkitManager::GetVersionCode())}}));
    request->Send();
    co_await request;
    std::string text;
    if (request->Result() == eng::HttpResult::Success) {
        text = request->Text();
        CacheChapterList(text);  // as received, before it is parsed
    } else {
        eng::Log::Warning("Jigsaw chapter list request failed: " + request->Error());
        text = CachedOrBuiltInList();
    }
    JigaswChaptersConfig list;
    std::string error;
    if (!ParseChapterList(text, list, error)) {
        eng::Log::Error("Jigsaw chapter list does not parse: " + error);
        co_return;
    }
    for (const JigaswChapters& entry : list.JigaswChapters) {
        // Names become a file and a save key: only the chapter files LoadRes reads are accepted.
        if (!IsChapterName(entry.name)) {
            eng::Log::Warning("Jigsaw chapter skipped, its name is no chapter file: " + entry.name);
            continue;
        }
        if (!eng::Url::IsWebUrl(entry.path)) {
            eng::Log::Warning("Jigsaw chapter skipped, its address is not http or https: " + entry.name);
            continue;
        }
        if (SavedVersion(entry.name) >= entry.version) continue;
        auto fetch = eng::HttpRequest::Get(entry.path);
        fetch->Send();
        co_await fetch;
        if (fetch->Result() != eng::HttpResult::Success) {
            eng::Log::Error("Jigsaw chapter " + entry.name + " download failed: " + fetch->Error());
            continue;
        }
        // Written beside the final name and checked first; an open bundle keeps reading its old bytes.
        std::string storeError;
        if (!LoadAssetBundle::StoreBundleFile(Persistent(entry.name), fetch->Data(), storeError)) {
            eng::Log::Error("Jigsaw chapter " + entry.name + " not stored: " + storeError);
            continue;
        }
        DataFile::Save(entry.name, entry.version);
        LoadRes();
    }
}

}  // namespace game
