#include "game/services/ADTest.h"

#include <exception>

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Case.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServicesRunState.h"
#include "game/services/ToolkitManager.h"

namespace game {

const std::string& ADTest::Country() { return ServicesRunState::Get().country; }

void ADTest::Country(const std::string& country) { ServicesRunState::Get().country = country; }

std::string ADTest::GetLocalCountry() {
    try {
        auto locale = eng::android::JavaClass("java.util.Locale").CallStatic<eng::android::JavaObject>("getDefault");
        return locale.Call<std::string>("getCountry");
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("The device country could not be read: ") + e.what());
        return "";
    }
}

void ADTest::GetCountry() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->ClearGroup();
    auto& state = ServicesRunState::Get();
    state.country = eng::text::ToUpperInvariant(GetLocalCountry());

    Date* date = Date::GetInstance();
    const int installed = ToolkitManager::GetVersionCode();
    // The first-run records are written once: a reload of the main scene
    // before the first bulk save still reads version "0", and must not
    // redraw the group or move the first start time.
    if (date->Version_Previous() == "0" && !state.firstRunRecordsWritten) {
        state.firstRunRecordsWritten = true;
        date->firstInVersion = installed;
        DataFile::Save("firstInVersion", installed);
        date->fristInGameTime = eng::Clock::Now();
        DataFile::Save("fristInGameTime", date->fristInGameTime);
        const auto& c = state.country;
        if (c == "DE" || c == "FR" || c == "BR" || c == "GB") {
            std::string group = eng::Random::Range(0, 2) == 1 ? "A" : "S";
            player->Exp_inter21Group_new(group);
            AnalyticsManager::GetInstance()->FireBaseLog("exp_inter21_2_" + group);
        }
    }

    // Players updating from 22800 with more than 42 open levels skip the mirror-card tip.
    const int saved = date->VersionCode;
    if (saved >= 1 && saved < installed && saved == 22800 && LevelDate::GetInstance()->OpenLevelCount() > 42)
        TaskDate::GetInstance()->IsReflectionCardTips(true);
}

}  // namespace game
