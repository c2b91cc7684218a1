/*
 * Renders a clip to samples and packs samples into a WAV file. Synthesize passes one buffer of
 * doubles and one Noise generator through AddLayer for each layer in turn; layers add to the
 * buffer and lengthen it when needed, so they may overlap. Only when the mix is complete is it
 * scaled and rounded to 16 bits. Because the generator is shared, reordering noise layers changes
 * the output bytes. Bad parameters are thrown as std::invalid_argument.
 */
#include "tools/sfx/Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sfx {
namespace {
constexpr double kPi = 3.14159265358979323846;

// xorshift32, seeded by the clip's id: the same noise on every run.
struct Noise {
    explicit Noise(const std::string& seedText) {
        uint32_t h = 2166136261u;
        for (unsigned char c : seedText) h = (h ^ c) * 16777619u;
        // Shifts and xors turn a zero state into zero again, so the generator would be stuck on
        // one value.
        state = h ? h : 1;
    }
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to a value between -1 and 1; a state of 2147483648 gives 0.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
    uint32_t state;
};

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz and 57 gives 220 Hz.
double MidiToFreq(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Attack then exponential decay to about -60 dB at the end.
double Envelope(double t, double length, double attack = 0.005) {
    if (t < 0 || t >= length) return 0;
    // The short ramp from 0 avoids the click of a sound that starts at full level.
    double a = t < attack ? t / attack : 1.0;
    return a * std::exp(-6.9 * t / length);
}

size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * SampleRate)); }

// Each partial is a pair of frequency ratio and weight: {2, 0.15} adds a sine at twice freq with
// 0.15 of the level. The buffer only grows here, so what other layers have mixed in is kept.
void AddTone(std::vector<double>& out, size_t start, double seconds, double freq, double gain,
             const std::vector<std::pair<double, double>>& partials) {
    size_t n = Samples(seconds);
    if (out.size() < start + n) out.resize(start + n, 0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double v = 0;
        for (auto& [ratio, weight] : partials) v += weight * std::sin(2 * kPi * freq * ratio * t);
        out[start + i] += gain * Envelope(t, seconds) * v;
    }
}

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument(what);
}

void AddLayer(std::vector<double>& out, const Layer& l, Noise& noise) {
    Check(l.seconds > 0 && l.seconds <= 60, "seconds must be in (0, 60]");
    Check(l.delay >= 0, "delay must not be negative");
    size_t start = Samples(l.delay);
    const std::string& k = l.kind;
    if (k == "tone") {
        Check(l.freq > 0, "tone needs freq");
        AddTone(out, start, l.seconds, l.freq, l.gain, {{1, 1}, {2, 0.15}});
    } else if (k == "blip") {
        Check(l.freq > 0, "blip needs freq");
        AddTone(out, start, l.seconds, l.freq, l.gain, {{1, 1}, {3, 0.3}, {5, 0.12}});
    } else if (k == "chime") {
        Check(l.freq > 0, "chime needs freq");
        AddTone(out, start, l.seconds, l.freq, l.gain, {{1, 1}, {2.0, 0.5}, {3.0, 0.25}, {4.16, 0.12}});
    } else if (k == "bell") {
        Check(l.freq > 0, "bell needs freq");
        AddTone(out, start, l.seconds, l.freq, l.gain, {{1, 1}, {2.0, 0.6}, {2.76, 0.4}, {5.4, 0.2}, {8.93, 0.1}});
    } else if (k == "sweep") {
        Check(l.freq > 0 && l.to > 0, "sweep needs freq and to");
        size_t n = Samples(l.seconds);
        if (out.size() < start + n) out.resize(start + n, 0);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / SampleRate;
            // The pitch moves by equal ratios in equal times: from 200 to 800 Hz it is at 400 Hz
            // halfway.
            double f = l.freq * std::pow(l.to / l.freq, t / l.seconds);
            // Phase is summed step by step because the frequency changes with each sample; sin(2 *
            // pi * f * t) with a moving f would give the wrong pitch.
            phase += 2 * kPi * f / SampleRate;
            out[start + i] += l.gain * Envelope(t, l.seconds, 0.01) * std::sin(phase);
        }
    } else if (k == "arpeggio") {
        Check(!l.notes.empty(), "arpeggio needs notes");
        // Each note lasts 1.8 steps and so rings into the next. Three notes in 0.3 s start at 0,
        // 0.1 and 0.2 s, and the last ends at 0.38 s, past the layer's own length.
        double step = l.seconds / static_cast<double>(l.notes.size());
        for (size_t i = 0; i < l.notes.size(); ++i)
            AddTone(out, start + Samples(step * static_cast<double>(i)), step * 1.8, l.notes[i], l.gain,
                    {{1, 1}, {2, 0.3}, {3, 0.1}});
    } else if (k == "noise" || k == "bursts") {
        size_t n = Samples(l.seconds);
        if (out.size() < start + n) out.resize(start + n, 0);
        // count defaults to 0, so the lower bound of 1 also protects the division that gives the
        // burst length.
        int count = k == "bursts" ? std::max(1, l.count) : 1;
        // With no lowpass, a is 1 and the filter passes its input unchanged. A cut-off of 1000 Hz
        // gives about 0.25, so low moves a quarter of the way to each new value.
        double a = l.lowpass > 0 ? 1 - std::exp(-2 * kPi * l.lowpass / SampleRate) : 1;
        double h = l.highpass > 0 ? std::exp(-2 * kPi * l.highpass / SampleRate) : 0;
        double low = 0, prevIn = 0, high = 0;
        double burst = l.seconds / count;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / SampleRate;
            double x = noise.Next();
            low += a * (x - low);
            double y = low;
            if (l.highpass > 0) {
                high = h * (high + y - prevIn);
                prevIn = y;
                y = high;
            }
            double env;
            if (k == "bursts") {
                // Claps: each burst starts at a jittered time and dies fast.
                double local = std::fmod(t, burst);
                // Bursts start at even intervals and fill 60% of their slot: 0.6 s with a count of
                // 3 starts one every 0.2 s, each sounding for 0.12 s. The slow sine varies their
                // level between 0.2 and 1.
                env = Envelope(local, burst * 0.6, 0.002) * (0.6 + 0.4 * std::sin(t * 3.1));
            } else if (l.seconds >= 1.0) {
                env = std::sin(kPi * t / l.seconds);  // a swell (wind, spray)
            } else {
                env = Envelope(t, l.seconds, 0.002);
            }
            out[start + i] += l.gain * env * y;
        }
    } else if (k == "music") {
        Check(!l.notes.empty() && l.bpm > 0, "music needs notes and bpm");
        double beat = 60.0 / l.bpm;
        // Only whole beats are played: 1.7 s at 120 bpm holds 3 beats of 0.5 s, and the rest stays
        // silent.
        size_t beats = static_cast<size_t>(l.seconds / beat);
        if (out.size() < start + Samples(l.seconds)) out.resize(start + Samples(l.seconds), 0);
        for (size_t b = 0; b < beats; ++b) {
            double note = l.notes[b % l.notes.size()];
            double at = beat * static_cast<double>(b);
            // A melody note of 0 or less is a rest. The std::min keeps a note from running past
            // the end of the loop.
            if (note > 0)
                AddTone(out, start + Samples(at), std::min(beat * 0.95, l.seconds - at), MidiToFreq(note), l.gain,
                        {{1, 1}, {2, 0.25}});
            if (!l.bass.empty() && b % 4 == 0) {
                double bassNote = l.bass[(b / 4) % l.bass.size()];
                AddTone(out, start + Samples(at), std::min(beat * 3.9, l.seconds - at), MidiToFreq(bassNote),
                        l.gain * 0.8, {{1, 1}, {2, 0.4}});
            }
        }
        // The loop's length is exact so that it repeats without a gap.
        out.resize(std::max(out.size(), start + Samples(l.seconds)));
        // Start and length are rounded separately, so a last note can overrun by a sample. The cut
        // applies to the whole mix, so longer tails of earlier layers end here too.
        out.resize(start + Samples(l.seconds));
    } else {
        throw std::invalid_argument("unknown kind '" + k + "'");
    }
}
}  // namespace

std::vector<int16_t> Synthesize(const Clip& clip) {
    if (clip.layers.empty()) throw std::invalid_argument("no layers");
    Noise noise(clip.id);
    std::vector<double> mix;
    for (auto& l : clip.layers) AddLayer(mix, l, noise);
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // Loud mixes are only turned down, never quiet ones up: a peak of 1.9 is halved, a peak of 0.4
    // stays. The largest sample is then about 31129, which fits int16_t.
    double scale = peak > 0.95 ? 0.95 / peak : 1.0;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mix[i] * scale * 32767.0));
    return out;
}

// Shifts write the low byte first, as WAV requires, whatever the byte order of the machine.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // This size leaves out the first 8 bytes of the file: one second has 44100 data bytes and
    // stores 44136.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SampleRate);
    u32(SampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

}  // namespace sfx
