#pragma once
// A test world for the jigsaw: the content world (save file, loopback game
// server, resources folder) with chapter bundles packed from placeholder
// pictures and a title table, and the jigsaw state reset to a new save.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/render/Sprite.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/content/LoadAssetBundle.h"
#include "tests/game/core/content/ContentWorld.h"
#include "tools/bundle/Packer.h"

namespace jigsawtest {

namespace fs = std::filesystem;
using contenttest::ReadFile;
using contenttest::WriteFile;

struct ChapterContent {
    ChapterContent(std::string t = "Chapter", std::set<int> p = {0, 1, 2}, std::string j = {})
        : title(std::move(t)), pictures(std::move(p)), json(std::move(j)) {}
    ChapterContent(const char* t) : ChapterContent(std::string(t)) {}
    std::string title;       // the English title
    std::set<int> pictures;  // which of JigsawSp0..2 the bundle holds
    std::string json;        // the title table; empty: built from title
    bool panel = false;      // holds the jigsaw panels' templates
};

class JigsawWorld : public contenttest::ContentWorld {
public:
    explicit JigsawWorld(int openLevels = 30) {
        SavePlayer(contenttest::Marks(openLevels, 400));
        Reset();
        Loader();
    }
    ~JigsawWorld() { Reset(); }

    // As after a restart: the saved state read again, no chapter loaded and
    // the chapter files closed.
    static void Reset() {
        auto& chapters = game::JigsawRecall::JigsawChapters;
        for (size_t i = 1; i < chapters.size(); ++i)
            if (chapters[i].bundle) chapters[i].bundle->Unload(true);
        chapters.clear();
        game::JigsawRecall::LoadData();
        game::JigsawRecall::BoxTip = false;
    }

    // A chapter bundle's bytes.
    std::string ChapterBundle(const ChapterContent& c) {
        static int serial = 0;
        const fs::path src = root / "scratch" / ("chapter-src-" + std::to_string(++serial));
        std::string list;
        for (int k : c.pictures) {
            eng::Texture2D tex(4, 4);
            for (size_t i = 0; i < tex.Pixels().size(); ++i) tex.Pixels()[i] = static_cast<uint8_t>(40 * k + i);
            auto png = tex.EncodeToPNG();
            const std::string name = "JigsawSp" + std::to_string(k);
            WriteFile(src / (name + ".png"), std::string(png.begin(), png.end()));
            list += R"({"name":")" + name + R"(","type":"sprite","path":")" + name + R"(.png"},)";
        }
        const std::string json = c.json.empty()
                                     ? R"({"LocalizationItemList":[{"key":"English","value":")" + c.title + R"("}]})"
                                     : c.json;
        WriteFile(src / "json.json", json);
        if (c.panel)
            for (const char* p : {"JigsawRecallPanel", "JigsawRecallAddBoxPanel", "JigsawRecallBuyPanel", "JigsawRecallStatrPanel",
                                  "JigsawRecallEndPanel", "JigsawRecallCompletePanel", "JigsawRecallTipPanel",
                                  "JigsawRecallPreviewPanel"})
                list += std::string(R"({"name":"UI/)") + p + R"(.tpl","type":"template","builder":"Jigsaw/)" + p + R"("},)";
        list += R"({"name":"json","type":"text","path":"json.json"})";
        WriteFile(src / "bundle.json", R"({"name":"chapter","assets":[)" + list + "]}");
        const fs::path out = src.string() + ".ab";
        auto result = bundle::PackFolder(src.string(), out.string());
        EXPECT_TRUE(result.ok) << result.error;
        return ReadFile(out);
    }

    // Writes the main bundle to the loader's path and opens it, as the start-up does.
    void OpenMain(const ChapterContent& c = {"Main"}) {
        auto* loader = game::LoadAssetBundle::GetInstance();
        if (loader->JigsawRecallMainAB) loader->JigsawRecallMainAB->Unload(true);
        WriteFile(loader->JigsawRecallMainPath, ChapterBundle(c));
        loader->JigsawRecallMainAB = eng::AssetBundle::LoadFromFile(loader->JigsawRecallMainPath);
        ASSERT_TRUE(loader->JigsawRecallMainAB);
    }

    static std::string Persistent(const std::string& name) {
        return eng::Application::PersistentDataPath() + "/" + name;
    }
    // A chapter file already on the device.
    void PutChapterFile(int n, const ChapterContent& c) { WriteFile(Persistent("chapter_" + std::to_string(n)), ChapterBundle(c)); }
    // A chapter served below quillbrook_farm/jigsaw/ and listed.
    void ServeChapter(int n, const ChapterContent& c) {
        Serve("quillbrook_farm/jigsaw/chapter_" + std::to_string(n) + ".ab", ChapterBundle(c));
    }
    struct Entry {
        std::string name;
        int version;
        std::string path;  // empty: the game server's file of that name
    };
    std::string ChapterList(const std::vector<Entry>& entries) const {
        std::string out = R"({"JigaswChapters":[)";
        for (size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const std::string path = e.path.empty() ? Base() + "/quillbrook_farm/jigsaw/" + e.name + ".ab" : e.path;
            out += std::string(i ? "," : "") + R"({"name":")" + e.name + R"(","version":)" + std::to_string(e.version) +
                   R"(,"path":")" + path + R"("})";
        }
        return out + "]}";
    }
    void ServeList(const std::vector<Entry>& entries) { Serve("chapters.json", ChapterList(entries)); }

    // Runs the chapter routine to its end.
    bool Update() {
        game::JigsawRecall::UpdateChapters();
        return RunUntil([] { return !game::JigsawRecall::IsUpdatingChapters(); });
    }

    static std::vector<std::string> Titles() {
        std::vector<std::string> t;
        for (int i = 0; i < game::JigsawRecall::DataCount(); ++i) t.push_back(game::JigsawRecall::GetTileStr(i));
        return t;
    }
};

}  // namespace jigsawtest
