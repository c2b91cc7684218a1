/*
 * Exercises the static event bus, and in the last test two game components that talk over it.
 * Listeners are kept by event type; AddListener returns a token that carries the registration, and
 * Broadcast passes one of the shared GameEvents objects to the listeners of its type in the order
 * they were added. Receivers append to one file-level vector, so its content shows who was called
 * and in which order. A token has to be kept in a variable for as long as its listener should hear
 * events, because the registration ends when the token is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/collections/StampCard.h"
#include "game/collections/StampCardMask.h"
#include "game/core/events/EventManager.h"
#include "game/core/events/GameEvents.h"

using namespace game::Event;

namespace {

std::vector<std::string> heard;

struct Listener {
    std::string name;
    void OnHead(FbHeadChangeEvent&) { heard.push_back(name); }
    void OnStamp(StampCardClickEvent& e) { heard.push_back(name + ":" + e.cardName); }
};

// An engine component rather than a plain struct, so that the engine can destroy the receiver
// while its token is still held.
struct HeadImage : eng::Behaviour {
    void OnHead(FbHeadChangeEvent&) { heard.push_back("image"); }
};

}  // namespace

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        // The bus is static and outlives a test, so it is emptied on both sides: registrations
        // from elsewhere cannot reach a test, and none of its own can leak out.
        EventManager::Clear();
    }
    void TearDown() override { EventManager::Clear(); }
};

TEST_F(EventBus, AListenerAddedTwiceIsCalledOnceAndOneRemovalEndsIt) {
    Listener a{"a"};
    auto first = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    // Same object and same method, so this adds no second entry; the two tokens stand for one
    // registration, and a single removal makes both inactive.
    auto second = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    EventManager::RemoveListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    // Still one entry: the broadcast after the removal added nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(EventBus, ListenersAreCalledInTheOrderTheyWereAdded) {
    Listener a{"a"}, b{"b"};
    // Registered in the reverse of the declaration order, so that the result follows the calls to
    // AddListener. The lambda takes its place in the same sequence as the member functions.
    auto tb = EventManager::AddListener<FbHeadChangeEvent>(&b, &Listener::OnHead);
    auto ta = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    auto tf = EventManager::AddListener<FbHeadChangeEvent>([](FbHeadChangeEvent&) { heard.push_back("f"); });
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "f"}));
}

TEST_F(EventBus, OnlyListenersOfTheExactTypeAreCalled) {
    Listener a{"a"};
    auto head = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    auto stamp = EventManager::AddListener<StampCardClickEvent>(&a, &Listener::OnStamp);
    // The event object is shared, so its fields are filled in just before the broadcast. The head
    // listener on the same object must stay silent.
    GameEvents::StampCardClickEvent.cardName = "card_7";
    EventManager::Broadcast(GameEvents::StampCardClickEvent);
    EXPECT_EQ(heard, std::vector<std::string>{"a:card_7"});
}

TEST_F(EventBus, RemovingTheLastListenerDropsTheTypesEntry) {
    Listener a{"a"};
    auto t = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    EXPECT_EQ(EventManager::ListenerCount<FbHeadChangeEvent>(), 1u);
    EventManager::RemoveListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
    EXPECT_EQ(EventManager::ListenerCount<FbHeadChangeEvent>(), 0u);
    // A broadcast for a type without an entry, like a second removal, has to pass without effect.
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EventManager::RemoveListener<FbHeadChangeEvent>(&a, &Listener::OnHead);  // never added now: no-op
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventBus, TheRegistrationEndsWithTheListenersToken) {
    Listener a{"a"};
    {
        auto t = EventManager::AddListener<FbHeadChangeEvent>(&a, &Listener::OnHead);
        auto copy = t;  // a copied token holds nothing
        EXPECT_FALSE(copy.IsActive());
    }
    // No RemoveListener call was made; leaving the block destroyed the token, and that alone ended
    // the registration.
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(EventManager::ListenerCount<FbHeadChangeEvent>(), 0u);
}

TEST_F(EventBus, AReceiverThatIsGoneIsSkipped) {
    eng::test::World world;
    auto go = eng::GameObject::Create("head");
    auto image = go->AddComponent<HeadImage>();
    auto token = EventManager::AddListener<FbHeadChangeEvent>(image, &HeadImage::OnHead);
    eng::Destroy(go);
    // The step lets the destruction finish before the broadcast. The token is still alive, so the
    // bus itself has to notice the dead receiver, skip it and drop its entry, which brings the
    // count to 0.
    world.Step();
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(EventManager::ListenerCount<FbHeadChangeEvent>(), 0u);
}

TEST_F(EventBus, AListenerRemovedDuringABroadcastIsNotCalled) {
    auto b = std::make_unique<Listener>(Listener{"b"});
    // Declared ahead of the first listener, whose lambda refers to it, and filled in afterwards,
    // so that the lambda is called before b.
    EventSubscription tb;
    auto ta = EventManager::AddListener<FbHeadChangeEvent>([&](FbHeadChangeEvent&) {
        heard.push_back("a");
        tb.Reset();
        // The second listener is freed while the broadcast is still running. The bus must check
        // each registration just before calling it; working from a plain copy of the list would
        // call into freed memory.
        b.reset();
    });
    tb = EventManager::AddListener<FbHeadChangeEvent>(b.get(), &Listener::OnHead);
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST_F(EventBus, AListenerAddedDuringABroadcastWaitsForTheNext) {
    EventSubscription late;
    auto first = EventManager::AddListener<FbHeadChangeEvent>([&](FbHeadChangeEvent&) {
        heard.push_back("first");
        // The check keeps the second broadcast from registering another listener. The first
        // broadcast gives "first", the second "first" and "late", three entries in all.
        if (!late.IsActive())
            late = EventManager::AddListener<FbHeadChangeEvent>([](FbHeadChangeEvent&) { heard.push_back("late"); });
    });
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EventManager::Broadcast(GameEvents::FbHeadChangeEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(EventBus, AfterASceneReloadATappedCardOpensOnlyTheNewOverlayOnce) {
    eng::test::World world;
    // The builder runs on each load, so the reload creates a fresh overlay and a fresh card. The
    // references a scene file would supply are wired by hand.
    eng::SceneManager::Register("album", [] {
        auto overlay = eng::GameObject::Create("StampCardMask");
        overlay->AddComponent<game::StampCardMask>()->m_CardNameText =
            eng::GameObject::Create<eng::RectTransform>("caption", overlay)->AddComponent<eng::RichText>();
        auto cardObject = eng::GameObject::Create("StampCard");
        auto card = cardObject->AddComponent<game::StampCard>();
        card->m_CardImg = eng::GameObject::Create<eng::RectTransform>("CardImg", cardObject)->AddComponent<eng::Image>();
        card->m_NewSign = eng::GameObject::Create("NewSign", cardObject);
        card->m_StampCardData.cardName = "card_3";
    });
    eng::SceneManager::LoadScene("album");
    world.Step();
    world.Step();  // the overlay starts: registered and hidden
    // The first overlay has registered by now. If its registration outlived the reload, the count
    // below would be 2.
    eng::SceneManager::LoadScene("album");
    world.Step();
    world.Step();

    // The overlay hides itself when it starts, so the search has to include inactive objects.
    auto overlay = eng::GameObject::FindObjectOfType<game::StampCardMask>(true);
    auto card = eng::GameObject::FindObjectOfType<game::StampCard>();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(card);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
    EXPECT_EQ(EventManager::ListenerCount<StampCardClickEvent>(), 1u);

    // The tap travels from the card over the bus to the overlay, which shows itself, sets the
    // caption and takes a copy of the card as its child. A second call of the handler would leave
    // a third child.
    card->StampCardOnClick();
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
    EXPECT_EQ(overlay->m_CardNameText->text, "*card_3");  // no caption text for that key
    ASSERT_TRUE(overlay->m_TempStampCardTransform);
    EXPECT_EQ(overlay->m_TempStampCardTransform->Parent(), overlay->GetGameObject());
    EXPECT_EQ(overlay->GetTransform()->ChildCount(), 2);  // the caption and the one copy
    EXPECT_FALSE(card->m_NewSign->ActiveSelf());
}
