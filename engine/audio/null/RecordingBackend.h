#pragma once
// The headless backend: plays nothing (the service records every operation).
#include "engine/audio/Audio.h"

namespace eng {

class RecordingBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    int Play(const AudioClip&, float, bool) override { return -1; }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace eng
