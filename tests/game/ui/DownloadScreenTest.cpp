// The download question over the dimmed map with the no-network notice on
// top, as drawn: the draw list puts the map, the dim layer, the question and
// the notice in that order, and the SDL backend saves the picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

namespace {

size_t LineOf(const std::string& dump, const std::string& fragment) {
    const size_t at = dump.find(fragment);
    EXPECT_NE(at, std::string::npos) << fragment << " is not drawn";
    return at;
}

TEST(DownloadScreen, TheQuestionDrawsOverTheDimmedMapWithTheNoticeOnTop) {
    uitest::UiWorld w;
    // The map's green behind the hub.
    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
    w.world.Sdk().SetReachable(false);
    w.ui->ChangeMap(4);
    auto question = w.ui->isDownLoadPanel();
    question->yesBtn->onClick.Invoke();  // offline: the notice goes over the question
    w.world.RunFor(1);

    const std::string dump = w.world.Render().Dump();
    const size_t map = LineOf(dump, "View/MainPanel/hubButton Image");
    const size_t dim = LineOf(dump, "View/MaskPanel/dim Image");
    const size_t text = LineOf(dump, "View/IsDownLoadPanel/bg/text Text");
    const size_t notice = LineOf(dump, "View/NoAdsPanel/content Text");
    // The texts as drawn, wrapped to their boxes.
    const std::string drawn = dump.substr(text, dump.find('\n', text) - text);
    std::string shown;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (drawn.compare(i, 2, "\\n") == 0) {
            ++i;
            continue;
        }
        shown += drawn[i];
    }
    EXPECT_NE(shown.find("Map 4 needs a download. Download it now?"), std::string::npos) << drawn;
    EXPECT_NE(dump.find("No network connection.", notice), std::string::npos);
    EXPECT_LT(map, dim);
    EXPECT_LT(dim, text);
    EXPECT_LT(text, notice);

    testshot::Save(w.world, "download-question");
}

}  // namespace
