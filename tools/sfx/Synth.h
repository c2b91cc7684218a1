#pragma once
// Deterministic sound synthesis: 22050 Hz, mono, 16-bit PCM. Every clip is a
// sum of layers; each layer is a kind of sound with its parameters. The same
// parameters give the same bytes on every run (noise comes from a fixed
// generator seeded by the clip's id).
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

inline constexpr int SampleRate = 22050;

struct Layer {
    std::string kind;  // tone, blip, chime, bell, sweep, arpeggio, noise, bursts, music
    double seconds = 0.2;
    double freq = 440;   // tone, blip, chime, bell; sweep: start
    double to = 0;       // sweep: end frequency
    double gain = 0.6;
    double delay = 0;    // seconds of silence before the layer
    double lowpass = 0;  // noise: one-pole cut-off in Hz (0: none)
    double highpass = 0; // noise: one-pole cut-off in Hz (0: none)
    int count = 0;       // bursts: how many
    double bpm = 120;    // music
    std::vector<double> notes;  // arpeggio: frequencies; music: MIDI notes of the melody, one per beat
    std::vector<double> bass;   // music: MIDI notes of the bass, one per bar
};

struct Clip {
    std::string id;       // the game's name: "50", "PropIn", "Music/map"
    std::vector<Layer> layers;
    std::string sameAs;   // a clip meant to sound the same as another
};

// Samples of a clip; throws std::invalid_argument naming the problem.
std::vector<int16_t> Synthesize(const Clip& clip);
// A RIFF/WAVE file of the samples.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples);

}  // namespace sfx
