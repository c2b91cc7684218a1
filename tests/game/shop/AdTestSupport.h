#pragma once
// What the ad client tests share: a host component that cleans its client up
// when destroyed, and readers of the Android call record.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/Recorder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/shop/IConfigUtilityClient.h"

namespace game::testing {

class AdHost : public eng::Behaviour {
public:
    std::shared_ptr<IConfigUtilityClient> client;
    void OnDestroy() override {
        if (client) client->CleanUp();
    }
};

inline AdHost* MakeHost() { return eng::GameObject::Create("ADManager")->AddComponent<AdHost>().Get(); }

// "member@thread" of every call into the ad library, in order.
inline std::vector<std::string> LibraryCalls(eng::test::World& world) {
    std::vector<std::string> out;
    for (auto& c : world.Android().Calls()) {
        bool lib = c.className.rfind("com.utility", 0) == 0 || c.className.rfind("com.adstatics", 0) == 0;
        if (lib && c.kind != "proxy" && c.kind != "class") out.push_back(c.member + "@" + c.thread);
    }
    return out;
}

inline size_t CountCalls(eng::test::World& world, const std::string& member) {
    auto calls = LibraryCalls(world);
    return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(member + "@", 0) == 0; });
}

inline size_t CountLog(eng::test::World& world, const std::string& text) {
    auto logs = world.Logs();
    return std::count_if(logs.begin(), logs.end(), [&](const eng::LogLine& l) { return l.text == text; });
}

}  // namespace game::testing
