/*
 * Tests a level against the authoring rules and collects the breaches as text instead of stopping
 * at the first. From text, the strict reader comes first and ends the check on failure; then the
 * game's own parser and validator have their say, and then the rules here. Those live in one
 * Checker per call, whose methods append to a shared error list. IdsAndCovers also fills the maps
 * from id to card and list that Ropes reads, so it has to run before it. Pins, when given, are
 * checked last.
 */
#include "tools/levelgen/LevelRules.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/json/Json.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/LevelValidator.h"
#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/Plan.h"

namespace levelgen {

namespace {

std::string S(int v) { return std::to_string(v); }

// True for neighbours and for the wrap between 1 and 13, whose difference is 12. Ranks 0 and 1
// also differ by 1, so a caller that can meet 0 has to rule it out itself.
bool Connected(int a, int b) {
    int d = std::abs(a - b);
    return d == 1 || d == 12;
}

// Lives for one check and refers to the caller's level, name and options, which must outlive it.
// It is filled by position in CheckLevel, so a new or moved field changes that brace list too.
struct Checker {
    const Level& lv;
    const std::string& name;
    const CheckOptions& opt;
    std::vector<std::string> errors;
    std::map<int, int> listOf;  // card id -> list index
    // Points into lv.board; when an id is used twice, the later card takes the entry.
    std::map<int, const CardItem*> byId;

    void Add(std::string e) { errors.push_back(std::move(e)); }

    std::string Card(const CardItem& c) { return "card " + S(c.id); }

    // Fertile-field files, and the test fixtures standing for them.
    bool FertileField() const { return name.rfind("FF_Level", 0) == 0 || name.rfind("ff-", 0) == 0 || name.rfind("bad-ff-", 0) == 0; }

    void Shape() {
        int lists = static_cast<int>(lv.board.size());
        if (lists < 1 || lists > 4) Add("Board has " + S(lists) + " lists; 1 to 4 are allowed");
        if (lists >= 1 && lv.board[0].cards.empty()) Add("board list 0 is empty");
    }

    // Two passes: all ids are registered before any cover is looked at, because a cover names a
    // card further on in the list.
    void IdsAndCovers() {
        int prev = -1;
        for (size_t l = 0; l < lv.board.size(); ++l)
            for (auto& c : lv.board[l].cards) {
                if (c.id < 0) Add(Card(c) + " has a negative id");
                if (byId.count(c.id)) Add("card id " + S(c.id) + " is used twice");
                byId[c.id] = &c;
                listOf[c.id] = static_cast<int>(l);
                if (c.id <= prev) Add(Card(c) + " is not written in id order");
                // prev runs on across lists and keeps the highest id so far: with 0, 5, 3, 4 both
                // 3 and 4 are reported. It starts at -1 so that id 0 passes.
                prev = std::max(prev, c.id);
            }
        for (size_t l = 0; l < lv.board.size(); ++l) {
            auto& cards = lv.board[l].cards;
            for (auto& c : cards) {
                std::set<int> seen;
                for (int id : c.covers) {
                    if (!byId.count(id)) {
                        Add(Card(c) + " covers unknown card id " + S(id));
                        // Skipping matters, as listOf[id] below would insert an unknown id as if
                        // it belonged to list 0.
                        continue;
                    }
                    if (!seen.insert(id).second) Add(Card(c) + " lists cover " + S(id) + " twice");
                    // Covers may point only to higher ids, so a chain of covers cannot come back
                    // to its start.
                    if (id <= c.id) Add(Card(c) + " is covered by card " + S(id) + " whose id is not higher");
                    if (listOf[id] != static_cast<int>(l)) Add(Card(c) + " is covered by card " + S(id) + " of another list");
                }
            }
            // A cover is written exactly when the two cards overlap.
            for (size_t i = 0; i < cards.size(); ++i)
                for (size_t j = 0; j < cards.size(); ++j) {
                    // Takes each pair once, with the lower id as the card beneath; equal ids are
                    // already reported and skipped.
                    if (i == j || cards[j].id <= cards[i].id) continue;
                    bool overlap = Overlap(cards[i], cards[j]);
                    bool listed = std::find(cards[i].covers.begin(), cards[i].covers.end(), cards[j].id) !=
                                  cards[i].covers.end();
                    if (overlap && !listed) Add("card " + S(cards[j].id) + " overlaps " + Card(cards[i]) + " but is not in its covers");
                    if (!overlap && listed) Add(Card(cards[i]) + " lists cover " + S(cards[j].id) + " that does not overlap it");
                }
        }
        for (size_t p = 0; p < lv.pairs.size(); ++p)
            for (int id : {lv.pairs[p].a, lv.pairs[p].b})
                if (!byId.count(id)) Add("rope " + S(static_cast<int>(p)) + " names unknown card id " + S(id));
    }

    // What rank means depends on the type: a starting count for a bomb, layers for ice, one or two
    // ranks for a double-rank card. After a type that is not allowed no other rule is tried, since
    // the rank and suit rules go by type.
    void Values(const CardItem& c, bool board) {
        static const std::set<int> allowed = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, 17};
        bool fixtureOnly = c.type == Type::Hammer || c.type == Type::Rock;
        if (!allowed.count(c.type) && !(fixtureOnly && opt.fixture)) {
            Add(Card(c) + " has type " + S(c.type) + (fixtureOnly ? ", allowed in fixtures only" : ", which is not allowed"));
            return;
        }
        if (c.faceUp != 0 && c.faceUp != 1) Add(Card(c) + " has faceUp " + S(c.faceUp));
        if (!board) return;
        auto suitOk = [&] { return c.suit >= 1 && c.suit <= 4; };
        switch (c.type) {
        case Type::Fixed:
            if (!suitOk() || c.rank < 1 || c.rank > 13) Add(Card(c) + " (fixed) needs suit 1-4 and rank 1-13");
            break;
        case Type::Open:
            // With rank 14 any suit passes; the tests after the switch still apply.
            if (c.rank == 14) break;
            if (!suitOk() || c.rank < 1 || c.rank > 13) Add(Card(c) + " (open) needs suit 1-4 and rank 1-13, or rank 14");
            break;
        case Type::AddN:
            if (!suitOk() || c.rank < 1 || c.rank > 5) Add(Card(c) + " (add-N) needs suit 1-4 and rank 1-5");
            break;
        case Type::Numerical:
            if (c.rank == 14) break;
            if (!suitOk() || c.rank < 1 || c.rank > 13) Add(Card(c) + " (numbered) needs suit 1-4 and rank 1-13, or rank 14");
            break;
        case Type::Boom:
            if (c.rank < 8 || c.rank > 20) Add(Card(c) + " (bomb) counts from " + S(c.rank) + "; 8 to 20 are allowed");
            break;
        case Type::Ice:
            if (c.rank < 1 || c.rank > 3) Add(Card(c) + " (ice) has " + S(c.rank) + " layers; 1 to 3 are allowed");
            break;
        case Type::LockSuits: {
            // The set drops repeats and sorts: {2,2} leaves one entry against two and fails, and
            // the first and last entries bound the rest. The test for an empty list has to stay
            // ahead of begin and rbegin, which may not be read then.
            std::set<int> suits(c.lockSuits.begin(), c.lockSuits.end());
            bool ok = !c.lockSuits.empty() && c.lockSuits.size() <= 3 && suits.size() == c.lockSuits.size() &&
                      *suits.begin() >= 1 && *suits.rbegin() <= 4;
            if (!ok) Add(Card(c) + " (suit lock) needs 1 to 3 distinct lockSuits of 1-4");
            break;
        }
        case Type::DoublePoint: {
            // Two ranks are packed as a * 100 + b. 1213 gives 12 and 13 and passes, 113 gives 1
            // and 13 and passes by the wrap, 507 gives 5 and 7 and fails. A plain 0 to 13 is
            // accepted as well.
            int a = c.rank / 100, b = c.rank % 100;
            bool ok = c.rank == 0 || (c.rank >= 1 && c.rank <= 13) ||
                      (a >= 1 && a <= 13 && b >= 1 && b <= 13 && Connected(a, b));
            if (!ok) Add(Card(c) + " (double-rank) has rank " + S(c.rank));
            if (!suitOk()) Add(Card(c) + " (double-rank) needs suit 1-4");
            break;
        }
        default:
            break;
        }
        if (c.type != Type::LockSuits && !c.lockSuits.empty()) Add(Card(c) + " is no suit-lock card but has lockSuits");
        if (c.y < MinCardY || c.y > MaxCardY) Add(Card(c) + " lies at y " + S(c.y) + ", outside " + S(MinCardY) + " to " + S(MaxCardY));
    }

    void Types() {
        for (auto& l : lv.board)
            for (auto& c : l.cards) Values(c, true);
        for (auto& c : lv.hand) {
            if (c.suit < 1 || c.suit > 4 || c.rank < 1 || c.rank > 13)
                Add("HandCardList card needs suit 1-4 and rank 1-13");
        }
    }

    void Start() {
        bool someFree = false;
        int colour = 0;
        for (auto& l : lv.board)
            for (auto& c : l.cards) {
                if (c.type == Type::Color) ++colour;
                if (!IsFree(c)) continue;
                // A free add-N card is an error and does not count as a start: a board whose free
                // cards are all add-N gives both messages.
                if (c.type == Type::AddN) Add(Card(c) + " is an add-N card and free at the start");
                else someFree = true;
                // Stricter than the 8 that Values accepts: a bomb counting from 9 may lie under a
                // card but not be free.
                if (c.type == Type::Boom && c.rank < 12) Add(Card(c) + " is a free bomb counting from " + S(c.rank) + "; 12 or more needed");
            }
        if (!someFree && lv.CardCount() > 0) Add("no card other than add-N is free at the start");
        if (colour > 4) Add(S(colour) + " colour cards; at most 4 are allowed");
    }

    void Ropes() {
        static const std::set<int> tieable = {1, 2, 5, 6, 11, 16};
        std::set<int> tied;
        for (size_t p = 0; p < lv.pairs.size(); ++p) {
            auto& pr = lv.pairs[p];
            std::string who = "rope " + S(static_cast<int>(p));
            // An unknown id would make byId[id] a null pointer, read just below.
            if (!byId.count(pr.a) || !byId.count(pr.b)) continue;
            if (pr.a == pr.b) Add(who + " ties card " + S(pr.a) + " to itself");
            if (listOf[pr.a] != listOf[pr.b]) Add(who + " ties cards of two lists");
            for (int id : {pr.a, pr.b}) {
                if (!tieable.count(byId[id]->type)) Add(who + ": card " + S(id) + " of type " + S(byId[id]->type) + " cannot be tied");
                // tied spans all ropes, so a card in two ropes is caught; a rope from a card to
                // itself is caught here as well.
                if (!tied.insert(id).second) Add("card " + S(id) + " is in two ropes");
            }
        }
    }

    int Width(size_t list) const { return list < lv.board.size() ? CardLength(lv.board[list].cards) : 0; }

    void Modes() {
        int lists = static_cast<int>(lv.board.size());
        int mode = lv.gameModel;
        if (mode < Mode::Normal || mode > Mode::Ladder) {
            Add("gameModel " + S(mode) + " is no board mode");
            return;
        }
        if (lists == 0) return;
        int w0 = Width(0);
        // Compared without tolerance: the expected value is a whole number cast to float, so a
        // fraction in the file fails.
        if (lv.panelWidth != static_cast<float>(w0 + PanelMargin))
            Add("PanelWidth is " + FloatText(lv.panelWidth) + ", expected width " + S(w0) + " + " + S(PanelMargin));
        bool anyLadder = false, anyLock = false;
        for (auto& l : lv.board) {
            anyLock = anyLock || !l.locks.empty();
            for (auto& c : l.cards) anyLadder = anyLadder || c.isLadder;
        }
        if (mode != Mode::Ladder && anyLadder) Add("ladder cards outside a Ladder level");
        if (mode != Mode::RollLock && anyLock) Add("chain locks outside a RollLock level");
        switch (mode) {
        case Mode::Normal: {
            if (lists != 1) Add("a Normal level has " + S(lists) + " lists; it uses one");
            int limit = lv.ballCardCount > 0 ? MaxBallNormalWidth : MaxNormalWidth;
            if (w0 > limit) Add("Normal board is " + S(w0) + " wide; at most " + S(limit));
            break;
        }
        case Mode::Roll:
            if (lists != 1) Add("a Roll level has " + S(lists) + " lists; it uses one");
            if (w0 < MinRollWidth || w0 > MaxRollWidth)
                Add("Roll board is " + S(w0) + " wide; " + S(MinRollWidth) + " to " + S(MaxRollWidth) + " are allowed");
            break;
        case Mode::RollLock:
            if (lists < 2) Add("a RollLock level needs 2 to 4 lists");
            for (int i = 0; i < lists; ++i) {
                auto& l = lv.board[i];
                if (l.cards.empty()) Add("RollLock list " + S(i) + " is empty");
                int n = static_cast<int>(l.locks.size());
                if (i == lists - 1) {
                    if (n) Add("the last list " + S(i) + " carries a lock but no list follows it");
                    continue;
                }
                if (n < 1 || n > 5) Add("RollLock list " + S(i) + " has " + S(n) + " small locks; 1 to 5 are needed");
                for (auto& k : l.locks) {
                    // The range of point goes with the kind: 1 to 4 for a suit, 1 to 13 for a
                    // rank, 1 or 2 for a colour; an unknown kind fails all three.
                    bool ok = (k.lockType == LockKind::Suit && k.point >= 1 && k.point <= 4) ||
                              (k.lockType == LockKind::Rank && k.point >= 1 && k.point <= 13) ||
                              (k.lockType == LockKind::Color && k.point >= 1 && k.point <= 2);
                    if (!ok) Add("list " + S(i) + ": small lock of kind " + S(k.lockType) + " with point " + S(k.point));
                }
                // There must be at least one revaluable card per small lock: 3 locks over 2 such
                // cards fail.
                int candidates = 0;
                for (auto& c : l.cards) candidates += IsRevaluable(c) ? 1 : 0;
                if (candidates < n)
                    Add("list " + S(i) + " holds " + S(candidates) + " cards a lock can take, fewer than its " + S(n) + " small locks");
            }
            break;
        case Mode::Ladder: {
            if (lists < 2) Add("a Ladder level needs 2 to 4 lists");
            for (int i = 0; i < lists; ++i) {
                auto& l = lv.board[i];
                if (l.cards.empty()) Add("Ladder list " + S(i) + " is empty");
                if (Width(i) > MaxNormalWidth) Add("Ladder list " + S(i) + " is " + S(Width(i)) + " wide; at most " + S(MaxNormalWidth));
                int ladders = 0;
                for (auto& c : l.cards) ladders += c.isLadder ? 1 : 0;
                // The last list may do without ladder cards; with three lists, the first two need
                // 1 to 4 and the third 0 to 4.
                int lo = i == lists - 1 ? 0 : 1;
                if (ladders < lo || ladders > 4)
                    Add("Ladder list " + S(i) + " has " + S(ladders) + " ladder cards; " + S(lo) + " to 4 are needed");
            }
            break;
        }
        }
    }

    void Balls() {
        int n = lv.ballCardCount;
        if (n < 0 || n > MaxBalls) Add("ballCardCount " + S(n) + "; 0 to " + S(MaxBalls) + " are allowed");
        if ((n > 0 || !lv.balls.empty()) && lv.gameModel != Mode::Normal) Add("ball cards outside a Normal level");
        // A negative count is taken as 0, so that listed balls are still reported. Fewer balls
        // than the count raise no error.
        if (static_cast<int>(lv.balls.size()) > std::max(n, 0))
            Add("BallCardList has " + S(static_cast<int>(lv.balls.size())) + " cards, more than ballCardCount " + S(n));
        std::set<int> ranks;
        for (auto& b : lv.balls) {
            if (b.rank < 0 || b.rank > 13 || b.suit < 0 || b.suit > 4) Add("ball card with rank " + S(b.rank) + " and suit " + S(b.suit));
            // Rank 0 is exempt, so it may appear on several balls; a rank from 1 up may appear
            // once.
            if (b.rank > 0 && !ranks.insert(b.rank).second) Add("ball rank " + S(b.rank) + " is given twice");
        }
    }

    void Targets() {
        if (!FertileField()) return;
        int n = static_cast<int>(lv.task.size());
        if (n < 2 || n > 6) Add("a fertile-field level has " + S(n) + " targets; 2 to 6 are needed");
        bool allRankZero = true;
        for (auto& t : lv.task) {
            if (t.rank == 0 && t.suit == 0) Add("a target of rank 0 and suit 0");
            if (t.rank < 0 || t.rank > 13 || t.suit < 0 || t.suit > 6) Add("a target of rank " + S(t.rank) + " and suit " + S(t.suit));
            allRankZero = allRankZero && t.rank == 0;
        }
        // Without ranks the suits must be of one sort: 5, 5, 6 fails and 1, 4, 2 passes.
        if (allRankZero && n > 0) {
            bool all5 = true, all6 = true, plain = true;
            for (auto& t : lv.task) {
                all5 = all5 && t.suit == 5;
                all6 = all6 && t.suit == 6;
                plain = plain && t.suit >= 1 && t.suit <= 4;
            }
            if (!all5 && !all6 && !plain) Add("rank-free targets must be all suit 5, all suit 6, or suits 1-4");
        } else {
            // Each neighbouring pair is tested, so 12, 13, 1 passes and 5, 7 fails. The tests for
            // 0 are needed because 0 would connect with 1. The message comes once per failing
            // pair.
            for (size_t i = 1; i < lv.task.size(); ++i)
                if (!Connected(lv.task[i - 1].rank, lv.task[i].rank) || lv.task[i].rank == 0 || lv.task[0].rank == 0)
                    Add("target ranks do not form a connected run");
        }
        // Open cards are revaluable but do not count for targets; 3 targets need 6 other cards.
        int eligible = 0;
        for (auto& l : lv.board)
            for (auto& c : l.cards) eligible += (IsRevaluable(c) && c.type != Type::Open) ? 1 : 0;
        if (eligible < 2 * n) Add("the board holds " + S(eligible) + " cards for " + S(n) + " targets; twice as many are needed");
        // The field's plan: target counts by place, and every fifth level a one-colour chain.
        if (const int id = FertileFieldId(name); id > 0) {
            int lo = 0, hi = 0;
            // A field has 15 levels and the place in it is counted from 0: id 16 gives 0 and is
            // shown as level 1.
            FertileFieldTargetRange((id - 1) % 15, lo, hi);
            if (n < lo || n > hi)
                Add("level " + S((id - 1) % 15 + 1) + " of its field has " + S(n) + " targets; " + S(lo) + " to " + S(hi) + " are planned");
            if (FertileFieldPaintLevel(id)) {
                bool oneColour = n > 0 && (lv.task[0].suit == 5 || lv.task[0].suit == 6);
                for (auto& t : lv.task) oneColour = oneColour && t.rank == 0 && t.suit == lv.task[0].suit;
                if (!oneColour) Add("every fifth fertile-field level needs an all-red or all-black chain");
            }
            if (lv.gameModel != Mode::Normal && lv.gameModel != Mode::Roll) Add("a fertile-field level is Normal or Roll");
            if (lv.CardCount() < 16 || lv.CardCount() > 40) Add("a fertile-field level holds " + S(lv.CardCount()) + " cards; 16 to 40 are allowed");
        }
        // From here on the rules hold for fertile-field files without an id above 0 too.
        if (!lv.hand.empty()) Add("a fertile-field level lists stock cards");
        if (lv.ballCardCount || !lv.balls.empty()) Add("a fertile-field level has balls");
    }
};

}  // namespace

bool IsFree(const CardItem& c) { return c.covers.empty(); }

// Modes counts these cards against the small locks and Targets counts them, less the open ones,
// against the targets, so adding a type here loosens both. An unlisted type is not revaluable.
bool IsRevaluable(const CardItem& c) {
    switch (c.type) {
    case Type::Fixed:
    case Type::Normal:
    case Type::Boom:
    case Type::Open:
    case Type::Ice:
        return true;
    default:
        return false;
    }
}

std::vector<std::string> CheckLevel(const Level& level, const std::string& name, const CheckOptions& options) {
    Checker ck{level, name, options, {}, {}, {}};
    ck.Shape();
    ck.IdsAndCovers();
    ck.Types();
    ck.Start();
    ck.Ropes();
    ck.Modes();
    ck.Balls();
    ck.Targets();
    // Targets returns at once for other names, so the ban on targets in map levels is made here.
    if (!ck.FertileField() && !level.task.empty()) ck.Add("a map level lists targets");
    if (options.pins)
        for (auto& e : CheckPins(level, name, *options.pins)) ck.Add(e);
    return ck.errors;
}

std::vector<std::string> CheckLevelText(std::string_view text, const std::string& name, const CheckOptions& options) {
    Level level;
    std::string error;
    // Without a level there is nothing more to test, so the read error is returned alone.
    if (!ReadLevel(text, level, error)) return {error};
    // The checks the game itself runs before a deal come first; the authoring rules add to them.
    std::vector<std::string> errors;
    game::PushConfigTest parsed;
    // The same text is parsed again into the game's own type. A failure here does not stop the
    // authoring rules, which use the level already read.
    if (!eng::json::FromJson(text, parsed, &error)) {
        errors.push_back("the game cannot read it: " + error);
    } else {
        std::string rule = game::LevelValidator::FirstFailedRule(parsed);
        // Fertile-field files also pass the game's check of their targets.
        if (rule.empty() && FertileFieldId(name) > 0) rule = game::LevelFile::FertileFieldTargetsProblem(parsed);
        if (!rule.empty()) errors.push_back("the game rejects it: " + rule);
    }
    for (auto& e : CheckLevel(level, name, options)) errors.push_back(e);
    return errors;
}

}  // namespace levelgen
