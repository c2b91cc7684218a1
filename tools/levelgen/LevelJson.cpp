/*
 * Turns a level into text and back. Writing appends members by hand to one string; reading parses
 * with ordered_json, which keeps members in file order, and then walks the tree with Reader, whose
 * steps are chained so that the first failure ends the read with its place and reason. Writer and
 * Reader each spell out the member names and their order, so a change to one needs the same change
 * in the other, or written files no longer read back. Value ranges beyond those of the number
 * types are not tested here.
 */
#include "tools/levelgen/LevelJson.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace levelgen {

using Json = nlohmann::ordered_json;

// Without a format argument std::to_chars gives the shortest text that round-trips. 3 becomes
// "3.0" and 0.5 stays "0.5"; a text with an exponent, such as 1e+20, is left alone. The n in the
// search set keeps "inf" and "nan" from gaining a suffix.
std::string FloatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

namespace {

// The comma goes before each item but the first, so an empty list gives [] and none ends in a
// comma.
void Ints(std::string& out, const std::vector<int>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(v[i]);
    }
    out += ']';
}

// Values are numbers, lists of numbers or a flag, so nothing needs escaping.
void Card(std::string& out, const CardItem& c) {
    out += "{\"id\":" + std::to_string(c.id) + ",\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) +
           ",\"rotation\":" + FloatText(c.rotation) + ",\"rank\":" + std::to_string(c.rank) +
           ",\"suit\":" + std::to_string(c.suit) + ",\"covers\":";
    Ints(out, c.covers);
    out += ",\"type\":" + std::to_string(c.type) + ",\"faceUp\":" + std::to_string(c.faceUp) + ",\"lockSuits\":";
    Ints(out, c.lockSuits);
    out += std::string(",\"isLadder\":") + (c.isLadder ? "true" : "false") + "}";
}

void CardArray(std::string& out, const std::vector<CardItem>& cards, bool lines) {
    out += '[';
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ',';
        // The break precedes each card, so an empty list stays [] even with lines set.
        if (lines) out += '\n';
        Card(out, cards[i]);
    }
    out += ']';
}

// --- strict reading ---

struct Reader {
    std::string error;

    // Keeps the first message and returns false, so that a caller can report and leave in one
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // The object must hold exactly these keys, in this order.
    bool Keys(const Json& j, const std::string& where, std::initializer_list<const char*> keys) {
        if (!j.is_object()) return Fail(where, "expected an object");
        size_t i = 0;
        // The iterator follows file order, which ordered_json keeps; with a Json type that sorts
        // its members this test would be meaningless.
        auto it = j.begin();
        for (const char* k : keys) {
            if (it == j.end()) return Fail(where, std::string("missing \"") + k + "\"");
            if (it.key() != k) {
                // With A and B expected, {"B":1,"A":2} stops at B and reports A as out of order,
                // while {"B":1} reports A as missing. A stray member in front of A also shows up
                // as A out of order.
                if (j.contains(k)) return Fail(where, std::string("\"") + k + "\" is out of order");
                return Fail(where, std::string("missing \"") + k + "\"");
            }
            ++it;
            ++i;
        }
        if (it != j.end()) return Fail(where, "unknown member \"" + it.key() + "\"");
        return true;
    }

    bool Int(const Json& j, const std::string& where, int& out) {
        // A number written with a fraction, even 2.0, is no integer here.
        if (!j.is_number_integer()) return Fail(where, "expected an integer");
        auto v = j.get<long long>();
        // Tested in the wider type before the cast, so 2147483648 fails rather than turning
        // negative.
        if (v < -2147483647ll - 1 || v > 2147483647ll) return Fail(where, "integer out of range");
        out = static_cast<int>(v);
        return true;
    }

    bool Float(const Json& j, const std::string& where, float& out) {
        // Whole numbers pass as well: 3 and 3.0 give the same value.
        if (!j.is_number()) return Fail(where, "expected a number");
        double d = j.get<double>();
        // The bound lies just under the largest float, about 3.4e38, so the narrowing below cannot
        // overflow.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return Fail(where, "number out of range");
        out = static_cast<float>(d);
        return true;
    }

    bool Bool(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Fail(where, "expected true or false");
        out = j.get<bool>();
        return true;
    }

    bool IntList(const Json& j, const std::string& where, std::vector<int>& out) {
        if (!j.is_array()) return Fail(where, "expected a list");
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            int v = 0;
            // The index goes into the path, so a bad third cover is reported as ending in
            // .covers[2].
            if (!Int(j[i], where + "[" + std::to_string(i) + "]", v)) return false;
            out.push_back(v);
        }
        return true;
    }

    bool Card(const Json& j, const std::string& w, CardItem& c) {
        // Keys must come first: looking up an absent member of a const Json is not allowed, and &&
        // stops before the lookups when one is lacking.
        return Keys(j, w, {"id", "x", "y", "rotation", "rank", "suit", "covers", "type", "faceUp", "lockSuits", "isLadder"}) &&
               Int(j["id"], w + ".id", c.id) && Int(j["x"], w + ".x", c.x) && Int(j["y"], w + ".y", c.y) &&
               Float(j["rotation"], w + ".rotation", c.rotation) && Int(j["rank"], w + ".rank", c.rank) &&
               Int(j["suit"], w + ".suit", c.suit) && IntList(j["covers"], w + ".covers", c.covers) &&
               Int(j["type"], w + ".type", c.type) && Int(j["faceUp"], w + ".faceUp", c.faceUp) &&
               IntList(j["lockSuits"], w + ".lockSuits", c.lockSuits) && Bool(j["isLadder"], w + ".isLadder", c.isLadder);
    }

    bool Cards(const Json& j, const std::string& w, std::vector<CardItem>& out) {
        if (!j.is_array()) return Fail(w, "expected a list");
        // Sized up front, so each card is read in place; after a failure the rest stay at their
        // defaults.
        out.assign(j.size(), {});
        for (size_t i = 0; i < j.size(); ++i)
            if (!Card(j[i], w + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }

    // Expects a default-made lv, since pairs, targets and lists are appended without clearing. The
    // parameter type is qualified because the method's own name hides it inside the struct.
    bool Level(const Json& root, levelgen::Level& lv) {
        if (!Keys(root, "level", {"PanelSetting", "GameSetting", "GameDocuments"})) return false;
        const Json& ps = root["PanelSetting"];
        if (!Keys(ps, "PanelSetting", {"PanelWidth"}) || !Float(ps["PanelWidth"], "PanelSetting.PanelWidth", lv.panelWidth))
            return false;
        const Json& gs = root["GameSetting"];
        if (!Keys(gs, "GameSetting", {"gameModel", "handCardCount", "ballCardCount"}) ||
            !Int(gs["gameModel"], "GameSetting.gameModel", lv.gameModel) ||
            !Int(gs["handCardCount"], "GameSetting.handCardCount", lv.handCardCount) ||
            !Int(gs["ballCardCount"], "GameSetting.ballCardCount", lv.ballCardCount))
            return false;
        const Json& gd = root["GameDocuments"];
        if (!Keys(gd, "GameDocuments", {"Pairs", "HandCardList", "BallCardList", "task", "Board"})) return false;
        const Json& pairs = gd["Pairs"];
        if (!pairs.is_array()) return Fail("Pairs", "expected a list");
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string w = "Pairs[" + std::to_string(i) + "]";
            PairData p;
            if (!Keys(pairs[i], w, {"A", "B"}) || !Int(pairs[i]["A"], w + ".A", p.a) || !Int(pairs[i]["B"], w + ".B", p.b))
                return false;
            lv.pairs.push_back(p);
        }
        if (!Cards(gd["HandCardList"], "HandCardList", lv.hand) || !Cards(gd["BallCardList"], "BallCardList", lv.balls))
            return false;
        const Json& task = gd["task"];
        if (!task.is_array()) return Fail("task", "expected a list");
        for (size_t i = 0; i < task.size(); ++i) {
            std::string w = "task[" + std::to_string(i) + "]";
            TaskItem t;
            if (!Keys(task[i], w, {"rank", "suit"}) || !Int(task[i]["rank"], w + ".rank", t.rank) ||
                !Int(task[i]["suit"], w + ".suit", t.suit))
                return false;
            lv.task.push_back(t);
        }
        const Json& board = gd["Board"];
        if (!board.is_array()) return Fail("Board", "expected a list");
        for (size_t i = 0; i < board.size(); ++i) {
            std::string w = "Board[" + std::to_string(i) + "]";
            CardList list;
            if (!Keys(board[i], w, {"CardList", "LockList"}) || !Cards(board[i]["CardList"], w + ".CardList", list.cards))
                return false;
            const Json& locks = board[i]["LockList"];
            if (!locks.is_array()) return Fail(w + ".LockList", "expected a list");
            for (size_t k = 0; k < locks.size(); ++k) {
                std::string lw = w + ".LockList[" + std::to_string(k) + "]";
                LockItem li;
                if (!Keys(locks[k], lw, {"point", "lockType"}) || !Int(locks[k]["point"], lw + ".point", li.point) ||
                    !Int(locks[k]["lockType"], lw + ".lockType", li.lockType))
                    return false;
                list.locks.push_back(li);
            }
            lv.board.push_back(std::move(list));
        }
        return true;
    }
};

}  // namespace

std::string WriteLevel(const Level& lv) {
    std::string out;
    // Only a size guess to save reallocations; longer text still fits.
    out.reserve(256 + 180 * static_cast<size_t>(lv.CardCount()));
    out += "{\"PanelSetting\":{\"PanelWidth\":" + FloatText(lv.panelWidth) + "},\n";
    out += "\"GameSetting\":{\"gameModel\":" + std::to_string(lv.gameModel) +
           ",\"handCardCount\":" + std::to_string(lv.handCardCount) +
           ",\"ballCardCount\":" + std::to_string(lv.ballCardCount) + "},\n";
    out += "\"GameDocuments\":{\"Pairs\":[";
    for (size_t i = 0; i < lv.pairs.size(); ++i) {
        if (i) out += ',';
        out += "{\"A\":" + std::to_string(lv.pairs[i].a) + ",\"B\":" + std::to_string(lv.pairs[i].b) + "}";
    }
    out += "],\n\"HandCardList\":";
    CardArray(out, lv.hand, false);
    out += ",\n\"BallCardList\":";
    CardArray(out, lv.balls, false);
    out += ",\n\"task\":[";
    for (size_t i = 0; i < lv.task.size(); ++i) {
        if (i) out += ',';
        out += "{\"rank\":" + std::to_string(lv.task[i].rank) + ",\"suit\":" + std::to_string(lv.task[i].suit) + "}";
    }
    out += "],\n\"Board\":[";
    for (size_t i = 0; i < lv.board.size(); ++i) {
        if (i) out += ',';
        out += "{\"CardList\":";
        // Board cards get a line each; stock and ball cards above are written without breaks.
        CardArray(out, lv.board[i].cards, true);
        out += ",\"LockList\":[";
        for (size_t k = 0; k < lv.board[i].locks.size(); ++k) {
            if (k) out += ',';
            out += "{\"point\":" + std::to_string(lv.board[i].locks[k].point) +
                   ",\"lockType\":" + std::to_string(lv.board[i].locks[k].lockType) + "}";
        }
        out += "]}";
    }
    // Closes Board, GameDocuments and the root object.
    out += "]}}\n";
    return out;
}

bool ReadLevel(std::string_view text, Level& out, std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    Reader r;
    // Read into a local, so out keeps its old content when the read fails.
    Level lv;
    if (!r.Level(root, lv)) {
        error = r.error;
        return false;
    }
    out = std::move(lv);
    return true;
}

}  // namespace levelgen
