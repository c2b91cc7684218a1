/*
 * Builds a sine wave in memory as a complete WAV file, header first and then the samples, low byte
 * first, so that tests need no sound file on disk. The caller owns the returned clip.
 */
#pragma once
// A generated tone for audio tests.
#include <cmath>
#include <memory>
#include <string>

#include "engine/content/Assets.h"

namespace eng::test {
// A mono 16-bit 8 kHz sine of the given length.
inline std::unique_ptr<AudioClip> Tone(float seconds, const std::string& name) {
    const int rate = 8000;
    int samples = static_cast<int>(seconds * rate);
    auto clip = std::make_unique<AudioClip>();
    auto& d = clip->data;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        d.push_back(static_cast<uint8_t>(v));
        d.push_back(static_cast<uint8_t>(v >> 8));
    };
    d.insert(d.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 36 header bytes and two per sample. For 0.5 s
    // that is 4000 samples and 8036.
    u32(36 + samples * 2);
    d.insert(d.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d.insert(d.end(), {'d', 'a', 't', 'a'});
    u32(samples * 2);
    // The signed cast comes first because converting a negative double straight to an unsigned
    // type is undefined.
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3))));
    clip->format = "wav";
    clip->SetName(name);
    return clip;
}
}  // namespace eng::test
