/*
 * Load hands out an id at once while a routine fetches the file, and the finished clip is stored
 * under that id for Play to find. The map owns the clips, and nothing here removes them.
 */
#include "game/services/IOSAudioManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"
#include "game/events/WaitTimeManager.h"

namespace game {

namespace {

// The strings are taken by value because the coroutine outlives the call that started it.
eng::Routine LoadClip(int id, std::string name, std::string url) {
    auto request = eng::HttpRequest::Get(url);
    request->Send();
    co_await request;
    if (request->Result() != eng::HttpResult::Success) {
        eng::Log::Error("audio " + name + " load error, reason: " + request->Error());
        co_return;
    }
    auto clip = std::make_shared<eng::AudioClip>();
    const auto bytes = request->Data();
    clip->data.assign(bytes.begin(), bytes.end());
    clip->format = "mp3";
    clip->SetName(name);
    // Reached only on success, so a failed or unfinished load leaves no entry and Play stays
    // silent.
    IOSAudioManager::_audioClips[id] = clip;
}

}  // namespace

std::string IOSAudioManager::_audioPath() { return "file://" + eng::Application::StreamingAssetsPath(); }

int IOSAudioManager::Load(const std::string& name) {
    const int id = ++serialId;
    std::string path = _audioPath();
    // Adds a slash only when the path lacks one.
    if (!path.empty() && path.back() != '/') path += '/';
    WaitTimeManager::Task()->StartRoutine(LoadClip(id, name, path + name));
    return id;
}

void IOSAudioManager::Play(int id) {
    auto it = _audioClips.find(id);
    if (it == _audioClips.end() || !it->second || !_AudioSource) return;
    _AudioSource->PlayOneShot(eng::Ref<eng::AudioClip>(it->second.get()));
}

}  // namespace game
