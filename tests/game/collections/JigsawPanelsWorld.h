#pragma once
// The jigsaw panels over the main scene's UI: the main bundle with every
// jigsaw template open, chapter 0 loaded and running, the queue emptied.
#include <gtest/gtest.h>

#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/ui/EventQueue.h"
#include "tests/game/collections/JigsawWorld.h"
#include "tests/game/ui/UiWorld.h"

namespace jigsawtest {

struct PanelsWorld : JigsawWorld {
    uitest::UiParts ui;

    explicit PanelsWorld(bool start = true, int boxes = 3) : JigsawWorld(200) {
        ChapterContent main("Main");
        main.panel = true;
        OpenMain(main);
        game::JigsawRecall::LoadRes();
        if (start) game::JigsawRecall::Start();
        game::JigsawRecall::Box(boxes);
        ui = uitest::BuildUi();
        game::EventQueue::Clear();
        world->Step();
    }
    template <class T>
    eng::Ref<T> Panel() {
        auto p = ui.ui->GetPanel<T>();
        EXPECT_TRUE(p);
        world->Step();
        return p;
    }
    // True when the panel of type T exists and is active.
    template <class T>
    bool Shown() {
        return ui.ui->IsExist<T>() && ui.ui->GetPanel<T>()->GetGameObject()->ActiveSelf();
    }
    static void Pieces(int chapter, int n) {
        game::JigsawRecall::jigsaws.Set(chapter, 0);
        for (int i = 0; i < n; ++i) game::JigsawRecall::AddJigsaw(chapter);
    }
    // Appends chapters without pictures up to `count`, for the list.
    static void Chapters(int count) {
        auto& chapters = game::JigsawRecall::JigsawChapters;
        while (static_cast<int>(chapters.size()) < count) {
            game::JigsawChapter c;
            c.TileStrs.Set("English", "Chapter " + std::to_string(chapters.size()));
            chapters.push_back(c);
        }
    }
    int CountLogs(const std::string& text) const {
        int n = 0;
        for (const auto& line : world->Logs()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    static game::PlayerInfo* Player() { return game::PlayerInfo::GetInstance(); }
};

}  // namespace jigsawtest
