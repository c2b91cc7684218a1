#pragma once
// Asset kinds a bundle or the resources folder hands out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

// Text and data assets keep their bytes exactly (a leading byte-order mark included).
class TextAsset : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string body) : text(std::move(body)) {}
    const std::string& Text() const { return text; }
    std::vector<uint8_t> Bytes() const { return {text.begin(), text.end()}; }

private:
    std::string text;
};

// Encoded audio (mp3, ogg, wav); the audio backends decode it.
class AudioClip : public Object {
public:
    std::vector<uint8_t> data;
    std::string format;   // file extension without the dot
    float length = 0;     // seconds, when known
};

// A bundle entry naming a registered object template.
class TemplateAsset : public Object {
public:
    std::string builder;
    std::string data;  // the entry's bytes when the bundle holds some, else empty
};

}  // namespace eng
