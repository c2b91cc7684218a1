/*
 * Builds the JSON text of a whole level from plain lists, so that a test can state its board
 * beside its checks. Level joins board lists, stock and rope pairs into one document and calls
 * Card for each board card, which starts from the shared single-card text. Values go in as given,
 * without checks.
 */
#pragma once
// Level files of several board lists with chain locks, written inline.
#include <string>
#include <utility>
#include <vector>

#include "tests/game/play/flow/PlayWorld.h"

namespace locktest {

// One board list: its cards and its small locks (point, lock type).
struct List {
    std::vector<flowtest::C> cards;
    std::vector<std::pair<int, int>> locks = {};
};

// Swaps the empty lockSuits array for the given suits, so {1, 3} becomes [1,3]. The shared text
// must contain exactly the characters searched for; if not, find gives npos and replace throws.
inline std::string Card(const flowtest::C& c, const std::vector<int>& lockSuits = {}) {
    std::string json = flowtest::CardJson(c);
    std::string suits;
    for (size_t i = 0; i < lockSuits.size(); ++i) suits += (i ? "," : "") + std::to_string(lockSuits[i]);
    const std::string from = "\"lockSuits\":[]";
    json.replace(json.find(from), from.size(), "\"lockSuits\":[" + suits + "]");
    return json;
}

inline std::string Level(const std::vector<List>& lists, const std::vector<std::pair<int, int>>& stock, int handCardCount,
                         int mode = 2, const std::vector<std::pair<int, int>>& pairs = {}, float panelWidth = 0) {
    std::string board, hand, ropes;
    for (size_t l = 0; l < lists.size(); ++l) {
        std::string cards, locks;
        // A comma goes before each item but the first, so an empty list still gives a valid empty
        // array. Cards built here keep lockSuits empty.
        for (size_t i = 0; i < lists[l].cards.size(); ++i) cards += (i ? "," : "") + Card(lists[l].cards[i]);
        for (size_t i = 0; i < lists[l].locks.size(); ++i)
            locks += std::string(i ? "," : "") + "{\"point\":" + std::to_string(lists[l].locks[i].first) +
                     ",\"lockType\":" + std::to_string(lists[l].locks[i].second) + "}";
        board += std::string(l ? "," : "") + "{\"CardList\":[" + cards + "],\"LockList\":[" + locks + "]}";
    }
    for (size_t i = 0; i < stock.size(); ++i)
        hand += std::string(i ? "," : "") + "{\"rank\":" + std::to_string(stock[i].first) +
                ",\"suit\":" + std::to_string(stock[i].second) + "}";
    for (size_t i = 0; i < pairs.size(); ++i)
        ropes += std::string(i ? "," : "") + "{\"A\":" + std::to_string(pairs[i].first) +
                 ",\"B\":" + std::to_string(pairs[i].second) + "}";
    return "{\"PanelSetting\":{\"PanelWidth\":" + std::to_string(panelWidth) + "},\"GameSetting\":{\"gameModel\":" +
           std::to_string(mode) + ",\"handCardCount\":" + std::to_string(handCardCount) +
           ",\"ballCardCount\":0},\"GameDocuments\":{\"Pairs\":[" + ropes + "],\"HandCardList\":[" + hand +
           "],\"BallCardList\":[],\"task\":[],\"Board\":[" + board + "]}}";
}

}  // namespace locktest
