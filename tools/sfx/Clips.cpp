/*
 * Turns the JSON clip list into Clip values and then into audio files on disk. ParseClips drops a
 * clip it cannot use and carries on, so its result can be shorter than the list and must be read
 * together with errors. WriteClips first checks the ids and indexes the recorded folder, then
 * takes the clips in order, copying a recording where one exists and otherwise calling Synthesize
 * and WavBytes. Problems are gathered as text, and the last pass searches that text, so the
 * wording of the messages matters.
 */
#include "tools/sfx/Clips.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace sfx {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // non-ASCII bytes have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // An id such as "Music/map" needs its subfolder first. A failure here is not reported by
    // itself: the open below then fails and the stream converts to false.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// A safe relative stem: no absolute path, no "..", no backslash.
bool SafeStem(const std::string& id) {
    if (id.empty() || id.front() == '/' || id.find('\\') != std::string::npos || id.find('\0') != std::string::npos)
        return false;
    // Whole path components are compared, so "a..b" passes while "Music/../x" is refused.
    for (auto& part : fs::path(id))
        if (part == ".." || part == ".") return false;
    return true;
}
}  // namespace

std::vector<Clip> ParseClips(const std::string& text, std::vector<std::string>& errors) {
    std::vector<Clip> clips;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        errors.push_back(std::string("clips.json: ") + e.what());
        return clips;
    }
    // contains is also false when the top level is not an object, so a bare array ends here with a
    // message.
    if (!j.contains("clips") || !j["clips"].is_array()) {
        errors.push_back("clips.json: no \"clips\" list");
        return clips;
    }
    for (auto& c : j["clips"]) {
        Clip clip;
        clip.id = c.value("id", "");
        clip.sameAs = c.value("sameAs", "");
        // A missing id has become "" above and is refused here, before it can form an output path.
        if (!SafeStem(clip.id)) {
            errors.push_back("clips.json: bad clip id '" + clip.id + "'");
            continue;
        }
        // A clip without "layers" is its own single layer: {"id": "50", "kind": "tone"} is read as
        // a list holding that one object.
        auto layers = c.contains("layers") ? c["layers"] : nlohmann::json::array({c});
        try {
            for (auto& l : layers) {
                Layer layer;
                layer.kind = l.value("kind", "");
                // Absent keys keep the defaults of Layer. A key of the wrong type throws, and the
                // whole clip is dropped, including the layers already read.
                layer.seconds = l.value("seconds", layer.seconds);
                layer.freq = l.value("freq", layer.freq);
                layer.to = l.value("to", layer.to);
                layer.gain = l.value("gain", layer.gain);
                layer.delay = l.value("delay", layer.delay);
                layer.lowpass = l.value("lowpass", layer.lowpass);
                layer.highpass = l.value("highpass", layer.highpass);
                layer.count = l.value("count", layer.count);
                layer.bpm = l.value("bpm", layer.bpm);
                layer.notes = l.value("notes", std::vector<double>{});
                layer.bass = l.value("bass", std::vector<double>{});
                clip.layers.push_back(layer);
            }
        } catch (const std::exception& e) {
            errors.push_back("clips.json: clip " + clip.id + ": " + e.what());
            continue;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

WriteResult WriteClips(const std::vector<Clip>& clips, const std::string& outDir, const std::string& recordedDir,
                       const std::vector<std::string>& required) {
    WriteResult r;
    std::set<std::string> ids;
    std::map<std::string, std::string> byFile;  // lower-case stem -> id
    for (auto& c : clips) {
        // The first id stays in the map and is the one named in the message: "PropIn" followed by
        // "propin" fails on the second, as does an exact duplicate.
        auto [it, added] = byFile.emplace(Lower(c.id), c.id);
        if (!added) r.errors.push_back("audio: clips " + it->second + " and " + c.id + " share the file " + c.id + ".wav");
        ids.insert(c.id);
    }
    for (auto& id : required)
        if (!ids.count(id)) r.errors.push_back("audio: clip " + id + " is missing from content/audio/clips.json");

    // Recorded files: <stem>.ogg or <stem>.wav, each for a clip of the list.
    std::map<std::string, fs::path> recorded;
    std::error_code ec;
    // With no folder given, or one that does not exist, every clip is synthesized.
    if (!recordedDir.empty() && fs::is_directory(recordedDir, ec)) {
        for (auto& f : fs::recursive_directory_iterator(recordedDir)) {
            if (!f.is_regular_file()) continue;
            auto rel = fs::relative(f.path(), recordedDir);
            std::string ext = rel.extension().string();
            if (ext != ".ogg" && ext != ".wav") {
                r.errors.push_back("audio: recorded file " + rel.generic_string() + " is neither .ogg nor .wav");
                continue;
            }
            // replace_extension changes rel itself, which is why the message below works out the
            // relative path again. "Music/map.ogg" gives "Music/map", the same form as the ids.
            std::string stem = rel.replace_extension().generic_string();
            if (!ids.count(stem)) {
                r.errors.push_back("audio: recorded file " + fs::relative(f.path(), recordedDir).generic_string() +
                                   " belongs to no clip of clips.json");
                continue;
            }
            if (recorded.count(stem)) {
                r.errors.push_back("audio: clip " + stem + " has two recorded files");
                continue;
            }
            recorded[stem] = f.path();
        }
    }

    std::map<std::vector<uint8_t>, std::string> sounds;  // synthesized bytes -> id
    std::map<std::string, std::string> sameAs;
    for (auto& c : clips) sameAs[c.id] = c.sameAs;
    for (auto& c : clips) {
        fs::path base = fs::path(outDir) / c.id;
        std::string rel;
        if (auto rec = recorded.find(c.id); rec != recorded.end()) {
            rel = c.id + rec->second.extension().string();
            std::ifstream in(rec->second, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            // An unreadable recording also yields no bytes, so it is reported just like an empty
            // one.
            if (bytes.empty() || !WriteBytes(fs::path(outDir) / rel, bytes)) {
                r.errors.push_back("audio: clip " + c.id + " was not written: cannot copy its recorded file");
                continue;
            }
        } else {
            std::vector<uint8_t> bytes;
            try {
                bytes = WavBytes(Synthesize(c));
            } catch (const std::exception& e) {
                r.errors.push_back("audio: clip " + c.id + " was not written: " + e.what());
                continue;
            }
            // The map keeps the first id for each byte sequence. With A, B and C alike, C is
            // compared with A alone, so naming B in its sameAs is not enough.
            auto [it, added] = sounds.emplace(bytes, c.id);
            if (!added && sameAs[c.id] != it->second && sameAs[it->second] != c.id)
                r.errors.push_back("audio: clips " + it->second + " and " + c.id + " would sound the same");
            rel = c.id + ".wav";
            if (!WriteBytes(fs::path(outDir) / rel, bytes)) {
                r.errors.push_back("audio: clip " + c.id + " was not written: cannot write " + rel);
                continue;
            }
        }
        r.written.push_back(rel);
    }
    // Every clip of the list is on disk.
    for (auto& c : clips) {
        bool found = false;
        for (const char* ext : {".wav", ".ogg"}) found = found || fs::exists(fs::path(outDir) / (c.id + ext), ec);
        // A clip whose failure is already reported gets no second message. The space after the id
        // keeps "clip 5 " from matching a message about "clip 50 ".
        if (!found && std::none_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) {
                return e.find("clip " + c.id + " ") != std::string::npos;
            }))
            r.errors.push_back("audio: clip " + c.id + " was not written");
    }
    return r;
}

}  // namespace sfx
