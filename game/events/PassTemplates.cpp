#include "game/events/PassTemplates.h"

#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/Mission.h"
#include "game/events/MissionAwardType.h"
#include "game/events/MissionPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::PassTemplates {

namespace {
using templateparts::Root;
using templateparts::kPopupOrder;
using templateparts::Rect;
using templateparts::Box;
using templateparts::Bind;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

const Color kPaper{0.99f, 0.95f, 0.85f, 1};
const Color kInk{0.36f, 0.22f, 0.12f, 1};
const Color kGreen{0.3f, 0.7f, 0.3f, 1};

Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     const std::string& text = "") {
    auto label = Rect(name, parent, at, size)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = kInk;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Ref<eng::Button> TextButton(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                            const std::string& text) {
    auto image = Box(name, parent, at, size, kGreen);
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Label("Text", image->GetGameObject(), {}, size, 34, text)->color = Color::White();
    return button;
}

// One mission row: background, picture, points badge, description, lock
// text, progress bar and text, the go button and the tick.
Ref<GameObject> BuildMission(eng::BuildContext& ctx) {
    auto root = Rect("Mission", ctx.parent, {}, {1200, 120});
    auto row = root->AddComponent<Mission>();
    row->Bg = Box("Bg", root, {}, {1200, 120}, {1, 1, 1, 1});
    row->Bg->raycastTarget = false;
    row->image = Box("image", root, {-540, 0}, {90, 90}, {0.85f, 0.75f, 0.55f, 1});
    row->ptsImage = Box("ptsImage", root, {-420, 0}, {90, 60}, {1, 1, 1, 1});
    row->ptsImage->sprite = PassAtlas()->GetSprite("积分+1");
    auto describe = Label("describeText", root, {-80, 25}, {560, 50}, 34);
    describe->alignment = eng::TextAnchor::MiddleLeft;
    row->describeText = describe->GetGameObject()->AddComponent<LocalizationText>();
    row->describeText->text = describe;
    auto lock = Label("lockText", root, {-80, 0}, {560, 60}, 32, "Complete the mission above to unlock");
    row->lockText = lock->GetGameObject();
    row->lockText->SetActive(false);
    auto sliderGo = Rect("slider", root, {-80, -28}, {560, 26});
    Box("background", sliderGo, {}, {560, 26}, {0.8f, 0.75f, 0.65f, 1});
    auto fill = Box("fill", sliderGo, {}, {560, 26}, kGreen);
    row->slider = sliderGo->AddComponent<eng::Slider>();
    row->slider->fillRect = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(fill->GetTransform()));
    row->slider->interactable = false;
    row->progressText = Label("progressText", root, {300, 0}, {160, 50}, 32, "0/0");
    row->btn = TextButton("btn", root, {480, 0}, {180, 80}, "GO");
    row->btn->onClick.Add(row, &Mission::GotoCompleteBtnClick);
    row->gou = Box("gou", root, {480, 0}, {80, 80}, kGreen);
    Label("tick", row->gou->GetGameObject(), {}, {80, 80}, 48, "V")->color = Color::White();
    row->gou->GetGameObject()->SetActive(false);
    return root;
}

Ref<GameObject> BuildMissionPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "MissionPanel");
    auto panel = root->AddComponent<MissionPanel>();
    panel->missionPanel = root->GetComponent<eng::PanelAnimation>();
    panel->bg = Box("bg", root, {}, {1400, 1000}, kPaper);
    auto frame = panel->bg->GetGameObject();
    Label("dailyTitle", frame, {-300, 440}, {500, 60}, 44, "DAILY");
    panel->dailyText = Label("dailyText", frame, {300, 440}, {400, 60}, 36);
    Label("weeklyTitle", frame, {-300, -30}, {500, 60}, 44, "WEEKLY");
    panel->weeklyText = Label("weeklyText", frame, {300, -30}, {400, 60}, 36);
    auto daily = Rect("dailyContent", frame, {0, 220}, {1200, 390});
    auto weekly = Rect("weeklyContent", frame, {0, -270}, {1200, 390});
    for (int i = 0; i < 3; ++i) {
        auto go = eng::Templates::Instantiate("Mission", daily);
        go->GetTransform()->SetLocalPosition({0, 130.f - 130.f * static_cast<float>(i), 0});
        panel->dailyMissionItems.push_back(go->GetComponent<Mission>());
    }
    for (int i = 0; i < 3; ++i) {
        auto go = eng::Templates::Instantiate("Mission", weekly);
        go->GetTransform()->SetLocalPosition({0, 130.f - 130.f * static_cast<float>(i), 0});
        auto row = go->GetComponent<Mission>();
        row->missionGrade = MissionGrade::weekly;
        panel->weeklyMissionItems.push_back(row);
    }
    auto close = Box("closeBtn", frame, {660, 460}, {72, 72}, {0.85f, 0.3f, 0.25f, 1});
    panel->closeBtn = close->GetGameObject()->AddComponent<eng::Button>();
    panel->closeBtn->targetGraphic = close;
    Label("x", close->GetGameObject(), {}, {72, 72}, 40, "X")->color = Color::White();
    return root;
}

Ref<GameObject> BuildPassPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PassPanel");
    auto panel = root->AddComponent<PassPanel>();
    panel->passPanel = root->GetComponent<eng::PanelAnimation>();
    auto frame = Box("bg", root, {}, {1500, 950}, kPaper)->GetGameObject();
    Label("title", frame, {0, 420}, {800, 70}, 52, "PASS");
    panel->goldBanner = Box("goldBanner", frame, {0, 340}, {600, 70}, {0.96f, 0.78f, 0.2f, 1})->GetGameObject();
    Label("text", panel->goldBanner, {}, {600, 70}, 40, "GOLD PASS");
    panel->goldBanner->SetActive(false);
    auto noBuy = Label("NoBuyGoldText", frame, {0, -380}, {900, 60}, 34, "Get the Gold Pass to collect the gold rewards");
    panel->NoBuyGoldText = noBuy->GetGameObject();
    auto buy = TextButton("buyBtn", frame, {520, -380}, {260, 100}, "BUY");
    panel->buyBtn = buy->GetGameObject();
    Bind(panel->buyBtn, "PurChaseInPassPanel");
    return root;
}

Ref<GameObject> BuildGoldGuidePanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "GoldGuidePanel");
    auto panel = root->AddComponent<GoldGuidePanel>();
    panel->goldGuidePanel = root->GetComponent<eng::PanelAnimation>();
    auto frame = Box("bg", root, {}, {1200, 700}, kPaper)->GetGameObject();
    Label("title", frame, {0, 260}, {900, 70}, 50, "GOLD PASS");
    TextButton("buyBtn", frame, {0, -240}, {320, 110}, "BUY");
    return root;
}

Ref<GameObject> BuildPurchaseGoldSucceedPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "PurchaseGoldSucceedPanel");
    auto panel = root->AddComponent<PurchaseGoldSucceedPanel>();
    panel->purchaseGoldSucceedPanel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "OutAnimComplete", "onHideFinished");
    auto frame = Box("bg", root, {}, {1000, 560}, kPaper)->GetGameObject();
    Label("title", frame, {0, 160}, {900, 80}, 52, "GOLD PASS");
    panel->okBtn = TextButton("okBtn", frame, {0, -170}, {300, 110}, "OK");
    Bind(panel->okBtn->GetGameObject(), "OKBtnClick");
    return root;
}

}  // namespace

eng::SpriteAtlas* PassAtlas() {
    if (auto* kept = eng::Resources::Cached("atlas", "passAtlas")) return static_cast<eng::SpriteAtlas*>(kept);
    std::vector<std::string> names;
    for (const auto& info : MissionAwardTable())
        if (*info.sprite) names.emplace_back(info.sprite);
    for (const char* n : {"列表道具-金币多", "特权图标-金币+10%", "特权图标-金币+30%", "FREE列表", "FREE列表-未解锁", "GOLD列表",
                          "GOLD列表-未解锁", "已解锁等级框", "未解锁等级框", "剩余时间-时间框", "剩余时间-结束", "锁", "积分+1",
                          "积分+5"})
        names.emplace_back(n);
    return static_cast<eng::SpriteAtlas*>(
        eng::Resources::Keep("atlas", "passAtlas", eng::render::ProceduralAtlas("passAtlas", names)));
}

void RegisterMissing() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Mission", BuildMission},
        {"UI/MissionPanel", BuildMissionPanel},
        {"UI/PassPanel", BuildPassPanel},
        {"UI/GoldGuidePanel", BuildGoldGuidePanel},
        {"UI/PurchaseGoldSucceedPanel", BuildPurchaseGoldSucceedPanel},
    };
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

}  // namespace game::PassTemplates
