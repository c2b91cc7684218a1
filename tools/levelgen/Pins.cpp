/*
 * Reads the pin table from JSON and measures a finished level against it. ParsePins turns each
 * file name's list into Pin records, and CheckPins looks up one level's records and returns a line
 * for each fact that fails, so an empty result means the pins hold. Fields left out of the JSON
 * take values that mean "do not check". LevelNumberOf stands apart and only reads level names.
 */
#include "tools/levelgen/Pins.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// Searches the lists in order and returns the first card with this id. The pointer aims into the
// level's own board, so it lasts only while that board is left unchanged.
const CardItem* FindCard(const Level& lv, int id, int* listOut = nullptr) {
    for (size_t l = 0; l < lv.board.size(); ++l)
        for (auto& c : lv.board[l].cards)
            if (c.id == id) {
                if (listOut) *listOut = static_cast<int>(l);
                return &c;
            }
    return nullptr;
}

}  // namespace

// Builds into a local table and moves it to `out` only at the end, so a failed parse leaves the
// caller's pins as they were.
bool ParsePins(std::string_view text, Pins& out, std::string& error) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value.
    // Wrongly typed fields still throw later, which the try block turns into an error text.
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "pins: not a JSON object";
        return false;
    }
    Pins pins;
    try {
        for (auto& [name, list] : j.items()) {
            if (name.rfind("_", 0) == 0) continue;  // comments
            for (auto& p : list) {
                Pin pin;
                pin.card = p.value("card", -1);
                pin.type = p.value("type", 0);
                pin.free = p.value("free", false);
                pin.rank = p.value("rank", -1);
                pin.mode = p.value("mode", -1);
                pin.lists = p.value("lists", 0);
                pin.lockList = p.value("lockList", -1);
                pin.lockType = p.value("lockType", -1);
                pin.lockCount = p.value("lockCount", 0);
                if (p.contains("ladderLists")) pin.ladderLists = p["ladderLists"].get<std::vector<int>>();
                pin.firstBallLevel = p.value("firstBallLevel", false);
                pins[name].push_back(pin);
            }
        }
    } catch (const std::exception& e) {
        error = std::string("pins: ") + e.what();
        return false;
    }
    out = std::move(pins);
    return true;
}

std::vector<std::string> CheckPins(const Level& lv, const std::string& name, const Pins& pins) {
    std::vector<std::string> errors;
    auto it = pins.find(name);
    if (it == pins.end()) return errors;
    for (const Pin& p : it->second) {
        if (p.card >= 0) {
            const CardItem* c = FindCard(lv, p.card);
            std::string who = "pinned card " + std::to_string(p.card);
            if (!c) {
                errors.push_back(who + " is missing");
            } else {
                if (p.type && c->type != p.type)
                    errors.push_back(who + " has type " + std::to_string(c->type) + ", not " + std::to_string(p.type));
                if (p.free && !c->covers.empty()) errors.push_back(who + " is not free");
                if (p.rank >= 0 && c->rank != p.rank)
                    errors.push_back(who + " has rank " + std::to_string(c->rank) + ", not " + std::to_string(p.rank));
            }
        }
        if (p.mode >= 0 && lv.gameModel != p.mode)
            errors.push_back("gameModel is " + std::to_string(lv.gameModel) + ", pinned " + std::to_string(p.mode));
        if (p.lists && static_cast<int>(lv.board.size()) != p.lists)
            errors.push_back("board has " + std::to_string(lv.board.size()) + " lists, pinned " + std::to_string(p.lists));
        if (p.lockList >= 0) {
            // The bounds test must come first, since the second half indexes the board.
            if (p.lockList >= static_cast<int>(lv.board.size()) || lv.board[p.lockList].locks.empty()) {
                errors.push_back("pinned lock on list " + std::to_string(p.lockList) + " is missing");
            } else {
                auto& locks = lv.board[p.lockList].locks;
                // The kind is compared with the first small lock only; the count covers the whole
                // chain.
                if (p.lockType >= 0 && locks[0].lockType != p.lockType)
                    errors.push_back("pinned lock is of kind " + std::to_string(locks[0].lockType));
                if (p.lockCount && static_cast<int>(locks.size()) != p.lockCount)
                    errors.push_back("pinned lock has " + std::to_string(locks.size()) + " small locks");
            }
        }
        // Checks both ways: a named list without ladder cards fails, and so does an unnamed list
        // that has one.
        if (!p.ladderLists.empty()) {
            for (size_t l = 0; l < lv.board.size(); ++l) {
                bool has = false;
                for (auto& c : lv.board[l].cards) has = has || c.isLadder;
                bool want = false;
                for (int w : p.ladderLists) want = want || w == static_cast<int>(l);
                if (has != want) errors.push_back("list " + std::to_string(l) + (want ? " lacks" : " has") + " ladder cards");
            }
        }
        if (p.firstBallLevel && lv.ballCardCount <= 0) errors.push_back("pinned first ball level has no balls");
    }
    return errors;
}

// Skipping one hyphen lets "Level-7" read as 7, while atoi stops at the hyphen of "Level12-ice"
// and gives 12. A bare "Level" gives 0.
int LevelNumberOf(const std::string& name) {
    if (name.rfind("Level", 0) != 0) return 0;
    const char* s = name.c_str() + 5;
    if (*s == '-') ++s;
    int n = std::atoi(s);
    return n > 0 ? n : 0;
}

}  // namespace levelgen
