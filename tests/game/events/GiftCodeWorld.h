/*
 * Builds the smallest scene in which the gift-code panel can be played by simulated taps, then
 * reads the result back from the panel and the server's log. A test first sets the reply with
 * Answer, then goes through OpenEntry, Type and TapOk, or through Redeem, which chains them, and
 * last checks texts, slots, sprites or recorded requests. The panel's state, its deep-link code
 * and the event queue are static and outlive a fixture, so they are reset on both sides of each
 * test.
 */
#pragma once
// A started player-data hub with the map's panel canvas, the event system,
// the ticker and the game manager, the gift-code panel's template and the
// English texts; the world's game server answers the gift-code route.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Ctrl.h"
#include "game/core/Timer.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/GiftCodeButtons.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/SetPanel.h"
#include "tests/game/core/data/HubWorld.h"

namespace gifttest {

using game::GiftCodePanel;
using game::GiftCodeState;

inline const std::string GiftPath = "/cgi-bin/quillbrook_farm/gift_store/gift_store.py";

class GiftCodeWorld : public ::testing::Test {
protected:
    hubtest::HubWorld hub;
    // Bound to the world inside hub, so hub has to stay declared above it: members are initialised
    // in declaration order.
    eng::test::World& world = hub.world;

    void SetUp() override {
        // The static state is cleared before the hub starts, so that nothing in the start can pick
        // up a code left by an earlier test.
        GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
        GiftCodePanel::deepLinkGiftCode.clear();
        game::EventQueue::Clear();
        GiftCodePanel::RegisterTemplate();
        hub.Start();
        auto view = eng::GameObject::Create<eng::RectTransform>("View");
        view->AddComponent<eng::Canvas>();
        view->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
        view->AddComponent<eng::GraphicRaycaster>();
        view->AddComponent<game::MyUIManager>();
        auto* ctrl = eng::GameObject::Create("Ctrl")->AddComponent<game::Ctrl>().Get();
        ctrl->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        eng::GameObject::Create("Timer")->AddComponent<game::Timer>();
        eng::GameObject::Create("MyGameManager")->AddComponent<game::MyGameManager>();
        eng::GameObject::Create("LocalizationManager")->AddComponent<game::LocalizationManager>();
        game::LocalizationManager::GetInstance()->Init();
        world.Step();
    }
    void TearDown() override {
        game::EventQueue::Clear();
        GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
        GiftCodePanel::deepLinkGiftCode.clear();
    }

    GiftCodePanel* Panel() { return game::MyUIManager::GetInstance()->giftCodePanel().Get(); }
    game::MyGameManager* Manager() { return game::MyGameManager::GetInstance(); }
    int Money() { return game::PlayerInfo::GetInstance()->Money(); }

    // Set the route before the code is sent; Redeem already runs the world past the OK tap, so a
    // route added after it can come too late for that request.
    void Answer(const std::string& body, double delay = 0, int status = 200) {
        world.Server().Route("GET", GiftPath, {status, body, delay});
    }
    // Returns copies of the requests on the gift route only, so the hub's other traffic does not
    // disturb a count and the result stays valid while the server records more.
    std::vector<eng::test::RecordedRequest> GiftRequests() {
        std::vector<eng::test::RecordedRequest> out;
        for (auto& r : world.Server().Requests())
            if (r.path == GiftPath) out.push_back(r);
        return out;
    }

    // The settings panel's gift-code button; the entry view is open after it.
    void OpenEntry() {
        game::SetPanel::GiftCodeBtnClick();
        world.RunFor(0.5);
    }
    void TapKey(int digit) { world.Tap("View/GiftCodePanel/panel/giftCodeObj/key" + std::to_string(digit)); }
    void TapOk() { world.Tap("View/GiftCodePanel/panel/okBtn"); }
    void TapClose() { world.Tap("View/GiftCodePanel/panel/closeBtn"); }
    // Takes decimal digits only: '7' - '0' gives key7, while a letter such as 'a' would give 49
    // and a path to a key49.
    void Type(const std::string& digits) {
        for (char c : digits) TapKey(c - '0');
    }
    // Types the code, taps OK and lets the waiting view open (and send).
    void Redeem(const std::string& code) {
        OpenEntry();
        Type(code);
        TapOk();
        world.RunFor(0.2);
    }

    // An empty slot reads as an underscore, so "12" typed into four slots would give "12__" and a
    // test sees both the digits and their positions.
    std::string Slots() {
        std::string s;
        for (auto& slot : Panel()->codes) s += slot->text.empty() ? "_" : slot->text;
        return s;
    }
    std::string OkSprite() {
        auto sprite = Panel()->okBtn->GetComponent<eng::Image>()->sprite;
        return sprite ? sprite->Name() : "";
    }
    // Looks at the whole parent chain, so an active object under a hidden view counts as not
    // shown; a null reference gives false.
    bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    std::string Message() { return Panel()->text_discribe->text; }
    std::string OkLabel() { return Panel()->text_OKbtn->text; }

    // Counts siblings of the panel, not its children: the coins are looked for directly under the
    // panel's parent, and deeper descendants are not searched.
    int FlyingCoins() {
        eng::Transform* layer = Panel()->GetTransform()->Parent();
        int n = 0;
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (layer->GetChild(i)->GetGameObject()->Name() == "flyingCoin") ++n;
        return n;
    }

    // Whether any log line so far holds the text.
    bool Logged(const std::string& text) {
        for (auto& line : world.Logs())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace gifttest
