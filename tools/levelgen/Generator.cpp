#include "tools/levelgen/Generator.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/Builder.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/LevelRules.h"
#include "tools/levelgen/Pcg32.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {

namespace {

struct Streams {
    uint64_t build = 0, deals = 0;
};

// The file's stream forks into the plan, the board and the deals, in this order.
Streams StreamsOf(const Curve& curve, const std::string& name) {
    Pcg32 file(FileSeed(curve.seed, name));
    file.Fork();
    Streams s;
    s.build = file.Fork();
    s.deals = file.Fork();
    return s;
}

SolverOptions Options(const Curve& curve) {
    SolverOptions o;
    o.nodeBudget = curve.nodeBudget;
    return o;
}

}  // namespace

double MeasureShare(const Curve& curve, const Level& level, const std::string& name, int stock) {
    Solver solver(level);
    const int deals = FertileFieldId(name) > 0 ? curve.ffDeals : curve.deals;
    int wins = solver.Wins(StreamsOf(curve, name).deals, deals, stock, Options(curve));
    return static_cast<double>(wins) / deals;
}

namespace {

Generated GenerateOnce(const Curve& curve, const Pins& pins, const Plan& plan);

// Easier targets, one step per call: a given suit becomes its colour and a
// colour any suit; then the chain is cut to its shortest planned length; then
// the run starts one rank higher (up to three times); then the file's win
// share is lowered towards the fertile-field floor; last, a chain of given
// suits becomes a run of ranks. False once nothing is left.
bool RelaxTargets(const Curve& curve, Plan& plan, int& step) {
    for (; step < 8; ++step) {
        bool changed = false;
        if (step == 0) {
            for (auto& t : plan.task) {
                if (t.rank == 0) continue;  // rank-free chains keep their suits
                if (t.suit >= 1 && t.suit <= 4) t.suit = t.suit % 2 == 1 ? 5 : 6, changed = true;
                else if (t.suit >= 5) t.suit = 0, changed = true;
            }
        } else if (step == 1) {
            int lo = 0, hi = 0;
            FertileFieldTargetRange(plan.ffIndex, lo, hi);
            if (static_cast<int>(plan.task.size()) > lo) plan.task.resize(static_cast<size_t>(lo)), changed = true;
        } else if (step <= 4) {
            for (auto& t : plan.task)
                if (t.rank != 0) t.rank = t.rank % 13 + 1, changed = true;
        } else if (step <= 6) {
            if (plan.target > curve.ffFloor + 1e-9) {
                plan.target = step == 5 ? std::max(curve.ffFloor, plan.target - 0.1) : curve.ffFloor;
                changed = true;
            }
        } else if (!plan.task.empty() && plan.task[0].rank == 0 && plan.task[0].suit <= 4) {
            // A chain of given suits becomes a run of ranks of any suit.
            int rank = (plan.field + plan.ffIndex) % 13 + 1;
            for (auto& t : plan.task) {
                t = {rank, 0};
                rank = rank % 13 + 1;
            }
            changed = true;
        }
        if (changed) {
            ++step;
            return true;
        }
    }
    return false;
}

}  // namespace

Generated GenerateFile(const Curve& curve, const Pins& pins, const Plan& plan) {
    Generated g = GenerateOnce(curve, pins, plan);
    // A fertile-field chain too hard for every board drawn is eased and tried again.
    Plan eased = plan;
    int boards = g.verdict.attempts, step = 0;
    while (!g.verdict.ok && plan.field > 0 && RelaxTargets(curve, eased, step)) {
        g = GenerateOnce(curve, pins, eased);
        boards += g.verdict.attempts;
        g.verdict.attempts = boards;
    }
    return g;
}

namespace {

Generated GenerateOnce(const Curve& curve, const Pins& pins, const Plan& plan) {
    Generated g;
    Verdict& v = g.verdict;
    v.name = plan.name;
    v.map = plan.field > 0 ? 0 : plan.map;
    v.field = plan.field;
    v.target = plan.target;
    Streams streams = StreamsOf(curve, plan.name);
    Pcg32 build(streams.build);
    const int deals = plan.field > 0 ? curve.ffDeals : curve.deals;
    const int need = static_cast<int>(std::ceil(plan.target * deals - 1e-9));
    CheckOptions check;
    check.pins = &pins;
    SolverOptions opt = Options(curve);
    std::string lastReason = "no attempt";
    double ease = 0;
    Plan drawn = plan;
    for (int attempt = 1; attempt <= curve.attempts; ++attempt) {
        v.attempts = attempt;
        Level lv;
        std::string why;
        if (!BuildBoard(drawn, build, ease, lv, why)) {
            lastReason = why;
            continue;
        }
        lv.handCardCount = curve.stockMin;
        lv.task = drawn.task;
        auto errors = CheckLevel(lv, drawn.name, check);
        if (!errors.empty()) {
            lastReason = "breaks a rule: " + errors[0];
            continue;
        }
        Solver solver(lv);
        auto reaches = [&](int stock) {
            int r = solver.Wins(streams.deals, deals, stock, opt, need);
            int wins = r < 0 ? -1 - r : r;
            return wins >= need;
        };
        if (!reaches(curve.stockMax)) {
            lastReason = "too hard with " + std::to_string(curve.stockMax) + " stock cards";
            // Ever easier boards; once the lean is at its end, smaller ones.
            if (ease >= 1.0) {
                // Lists played one after another cost most: drop a list first.
                bool multi = drawn.mode == Mode::Ladder || drawn.mode == Mode::RollLock;
                if (drawn.field > 0) {
                    // A fertile field's chain needs cards to be found: a bigger board.
                    drawn.cards = std::min(curve.ffCardsTo, drawn.cards + 3);
                } else if (multi && drawn.lists > 2 && !drawn.listsPinned) {
                    --drawn.lists;
                    if (drawn.locks.size() > static_cast<size_t>(drawn.lists - 1)) drawn.locks.resize(drawn.lists - 1);
                } else {
                    drawn.cards = std::max(16, drawn.cards - 2);
                }
            }
            ease = std::min(1.0, ease + 0.25);
            continue;
        }
        int lo = curve.stockMin, hi = curve.stockMax;
        if (reaches(lo)) {
            hi = lo;
        } else {
            while (hi - lo > 1) {
                int mid = (lo + hi) / 2;
                if (reaches(mid)) hi = mid;
                else lo = mid;
            }
        }
        int wins = solver.Wins(streams.deals, deals, hi, opt);
        double share = static_cast<double>(wins) / deals;
        if (share > plan.target + curve.tolerance) {
            lastReason = "too easy: " + std::to_string(share) + " with " + std::to_string(hi) + " stock cards";
            ease = std::max(-1.0, ease - 0.2);
            continue;
        }
        lv.handCardCount = hi;
        v.stock = hi;
        v.share = share;
        v.ok = true;
        v.reason.clear();
        g.level = std::move(lv);
        g.text = WriteLevel(g.level);
        return g;
    }
    v.ok = false;
    v.reason = lastReason;
    return g;
}

}  // namespace

}  // namespace levelgen
