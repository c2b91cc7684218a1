/*
 * Runs one-shot timers as routines on a persistent host object, which is created when the first
 * timer starts and made again if its reference has become empty.
 */
#include "game/events/WaitTimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

eng::Routine Wait(float time, std::function<void()> callback) {
    co_await eng::Seconds(time);
    if (callback) callback();
}

}  // namespace

WaitTimeTask* WaitTimeManager::Task() {
    if (!m_Task) {
        auto go = eng::GameObject::Create("WaitTimeManager");
        eng::DontDestroyOnLoad(go);
        m_Task = go->AddComponent<WaitTimeTask>();
    }
    return m_Task.Get();
}

eng::RoutineHandle WaitTimeManager::StartTimer(float time, std::function<void()> callback) {
    return Task()->StartRoutine(Wait(time, std::move(callback)));
}

void WaitTimeManager::StopTimer(eng::RoutineHandle& handle) {
    // Looks at m_Task directly instead of calling Task(), so stopping a timer does not create a
    // host.
    if (handle && m_Task) m_Task->StopRoutine(handle);
}

void WaitTimeTask::StartClick(int timer) {
    clickTimer = WaitTimeManager::StartTimer(static_cast<float>(timer), [] { eng::Log::Info("我是定时回调的callback"); });
}

void WaitTimeTask::StopClick() { WaitTimeManager::StopTimer(clickTimer); }

}  // namespace game
