// qb-levelgen: generates, checks and reports on level files.
//
//   qb-levelgen generate --curve F --pins F --out DIR [--maps A-B] [--only NAME,...] [--jobs N] [--coverage F]
//       writes DIR/map<m>/<name>.json for every generated file of the maps and
//       the verdicts and counts into the coverage file; with --fields A-B it
//       writes the fertile-field files of those fields into DIR/ff instead
//   qb-levelgen check [--fixture] [--solve] [--pins F] PATH...
//       checks level files (a folder: every .json in it); --solve also proves a
//       win of hand-written files by exhaustive search and checks their tips
//   qb-levelgen covers FILE...
//       rewrites hand-written files in the canonical form with covers,
//       faceUp and PanelWidth computed from the card positions
//   qb-levelgen report --levels DIR --curve F [--coverage F]
//       per map: levels by mode and card type, locks, ropes, ladders, balls and
//       the solver's verdicts; exit 1 on a coverage gap
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/levelgen/Builder.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/Solver.h"
#include "tools/levelgen/Handmade.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/LevelRules.h"
#include "tools/levelgen/Plan.h"
#include "tools/levelgen/Report.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Reads the whole file in binary mode, so line endings reach the parsers unchanged. It returns
// false only when the file can't be opened, and then leaves out untouched.
bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Writes into a sibling file with .tmp appended and renames it over the target, so a failed open
// or a stream error caught here returns false with the old target still in place. Missing parent
// folders are created first.
bool WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary);
        if (!f) return false;
        f << text;
        if (!f) return false;
    }
    // The inner block has ended by now, so the stream is flushed and closed before the file
    // changes its name.
    fs::rename(tmp, p);
    return true;
}

// A parsed command line: opts maps an option name without its dashes to its value, rest keeps the
// other arguments in order. Has tells an option that was given from one left out, which Get with
// its default can't do for an empty value.
struct Args {
    std::map<std::string, std::string> opts;
    std::vector<std::string> rest;
    bool Has(const std::string& k) const { return opts.count(k) > 0; }
    std::string Get(const std::string& k, const std::string& def = "") const {
        auto it = opts.find(k);
        return it == opts.end() ? def : it->second;
    }
};

// Parses argv from index from onwards. Names in flags take no value and are stored as "1"; any
// other option swallows the next argument, even one that starts with dashes. A repeated option
// keeps its last value.
Args Parse(int argc, char** argv, int from, const std::vector<std::string>& flags) {
    Args a;
    for (int i = from; i < argc; ++i) {
        std::string s = argv[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. An argument with a single dash fails it and counts as a path.
        if (s.rfind("--", 0) == 0) {
            std::string key = s.substr(2);
            if (std::find(flags.begin(), flags.end(), key) != flags.end()) a.opts[key] = "1";
            else if (i + 1 < argc) a.opts[key] = argv[++i];
            else a.opts[key] = "";
        } else {
            a.rest.push_back(s);
        }
    }
    return a;
}

bool LoadCurve(const std::string& path, Curve& curve) {
    std::string text, error;
    // The parser runs only if the read succeeded, so error stays empty in the message when the
    // file itself was the problem.
    if (!ReadText(path, text) || !ParseCurve(text, curve, error)) {
        std::fprintf(stderr, "qb-levelgen: cannot read the curve %s %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Pins are optional: an empty path succeeds and leaves pins as the caller made it, while a path
// that was given must read and parse.
bool LoadPins(const std::string& path, Pins& pins) {
    if (path.empty()) return true;
    std::string text, error;
    if (!ReadText(path, text) || !ParsePins(text, pins, error)) {
        std::fprintf(stderr, "qb-levelgen: cannot read the pins %s %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Expands folders recursively to their .json files. A path that isn't a folder is passed on
// without testing its extension or existence, so the caller's read has to report it. Sorting makes
// the order independent of how the file system lists entries.
std::vector<fs::path> LevelFiles(const std::vector<std::string>& paths) {
    std::vector<fs::path> files;
    for (auto& p : paths) {
        if (fs::is_directory(p)) {
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the counts from the level files on disk, keyed by file name without extension. Files that
// can't be read or parsed are left out silently; the check command is the one that reports them.
Coverage Scan(const std::string& dir) {
    Coverage cov;
    for (auto& f : LevelFiles({dir})) {
        std::string text, error;
        Level lv;
        if (ReadText(f, text) && ReadLevel(text, lv, error)) Count(cov, f.stem().string(), lv);
    }
    return cov;
}

// Turns a list such as "3,5-7" into 3, 5, 6, 7, keeping the order and any duplicates. An empty
// spec means 1 to count, so a count of 0 gives an empty list. A range whose end is below its start
// adds nothing, and std::stoi throws on text that isn't a number.
std::vector<int> Maps(const std::string& spec, int count) {
    std::vector<int> maps;
    if (spec.empty()) {
        for (int m = 1; m <= count; ++m) maps.push_back(m);
        return maps;
    }
    std::stringstream ss(spec);
    std::string part;
    while (std::getline(ss, part, ',')) {
        auto dash = part.find('-');
        int a = std::stoi(part.substr(0, dash));
        int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int m = a; m <= b; ++m) maps.push_back(m);
    }
    return maps;
}

// Plans the wanted files, generates them on several threads, then merges the verdicts into the
// coverage file. Returns 2 for unusable arguments or inputs, 1 if some file failed and 0
// otherwise.
int Generate(const Args& a) {
    Curve curve;
    Pins pins;
    if (!LoadCurve(a.Get("curve"), curve) || !LoadPins(a.Get("pins"), pins)) return 2;
    fs::path out = a.Get("out");
    if (out.empty()) {
        std::fprintf(stderr, "qb-levelgen generate: --out is required\n");
        return 2;
    }
    std::vector<std::string> only;
    {
        std::stringstream ss(a.Get("only"));
        std::string n;
        while (std::getline(ss, n, ',')) if (!n.empty()) only.push_back(n);
    }
    std::vector<Plan> plans;
    // An empty only list means no filter; otherwise the plan's name must match an entry exactly.
    auto wanted = [&](const Plan& p) { return only.empty() || std::find(only.begin(), only.end(), p.name) != only.end(); };
    if (a.Has("fields")) {
        // Each field owns 15 consecutive ids: field 1 has 1 to 15, field 2 has 16 to 30. The count
        // of 0 means an empty --fields value selects nothing.
        for (int f : Maps(a.Get("fields"), 0))
            for (int id = 15 * (f - 1) + 1; id <= 15 * f; ++id)
                if (Plan p = PlanFertileField(curve, id); wanted(p)) plans.push_back(p);
    } else {
        for (int m : Maps(a.Get("maps"), curve.mapCount))
            for (auto& p : PlanMap(curve, pins, m))
                if (wanted(p)) plans.push_back(p);
    }
    // hardware_concurrency may return 0 when the number is unknown, hence the inner lower bound of
    // 1. The outer one does the same for a --jobs value of zero or less.
    int jobs = std::max(1, std::stoi(a.Get("jobs", std::to_string(std::max(1u, std::thread::hardware_concurrency())))));
    // Sized before the threads start and never resized while they run, so each worker can store
    // its result by index without a lock.
    std::vector<Verdict> verdicts(plans.size());
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex logMutex;
    // Workers share one counter instead of fixed portions, so a slow plan doesn't hold up the
    // others. Curve, pins and plans are captured by reference and must stay unchanged until the
    // join.
    auto worker = [&] {
        for (;;) {
            // The atomic increment hands each index to one worker. Each thread stops at its first
            // index past the end, so with 3 plans and 8 threads next finishes at 11.
            size_t i = next++;
            if (i >= plans.size()) return;
            Generated g = GenerateFile(curve, pins, plans[i]);
            verdicts[i] = g.verdict;
            // Generation above runs in parallel; from here to the end of the iteration one worker
            // at a time writes its file and messages, which keeps log lines whole. The continue
            // below also releases the lock.
            std::lock_guard<std::mutex> lock(logMutex);
            if (!g.verdict.ok) {
                ++failed;
                std::fprintf(stderr, "qb-levelgen: %s failed after %d boards: %s\n", plans[i].name.c_str(), g.verdict.attempts,
                             g.verdict.reason.c_str());
                continue;
            }
            fs::path file = out / (plans[i].field > 0 ? std::string("ff") : "map" + std::to_string(plans[i].map)) / (plans[i].name + ".json");
            if (!WriteText(file, g.text)) {
                ++failed;
                std::fprintf(stderr, "qb-levelgen: cannot write %s\n", file.string().c_str());
            }
            if (a.Has("verbose"))
                std::printf("%s target %.2f share %.3f stock %d boards %d\n", plans[i].name.c_str(), g.verdict.target,
                            g.verdict.share, g.verdict.stock, g.verdict.attempts);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(worker);
    // All workers must be done before verdicts is read and the output folder is scanned below.
    for (auto& t : threads) t.join();

    // Verdicts merge into the coverage file, so maps can be generated one at a time.
    std::string coveragePath = a.Get("coverage");
    if (!coveragePath.empty()) {
        std::vector<Verdict> all;
        std::string text, error;
        if (ReadText(coveragePath, text)) ParseVerdicts(text, all, error);
        // Keyed by name, so a new verdict replaces the stored one for the same level and verdicts
        // of levels outside this run survive. The new ones must go in second for that.
        std::map<std::string, Verdict> byName;
        for (auto& v : all) byName[v.name] = v;
        for (auto& v : verdicts)
            if (!v.name.empty()) byName[v.name] = v;
        all.clear();
        for (auto& [n, v] : byName) all.push_back(v);
        // Counts come from the whole output folder, not just this run's plans, so levels written
        // by earlier runs are included.
        Coverage cov = Scan(out.string());
        AddVerdicts(cov, all, curve);
        if (!WriteText(coveragePath, CoverageJson(cov))) std::fprintf(stderr, "qb-levelgen: cannot write %s\n", coveragePath.c_str());
    }
    std::printf("qb-levelgen: %zu files, %d failed\n", plans.size(), failed.load());
    return failed ? 1 : 0;
}

// Prints the errors of each file and goes on to the next, so one run lists all rejected files.
// Returns 2 if the pins can't be loaded, 1 if a file was rejected.
int Check(const Args& a) {
    Pins pins;
    if (!LoadPins(a.Get("pins"), pins)) return 2;
    CheckOptions opt;
    opt.fixture = a.Has("fixture");
    // The options keep a pointer to the local pins, which therefore has to outlive the loop.
    opt.pins = &pins;
    int bad = 0, count = 0;
    for (auto& f : LevelFiles(a.rest)) {
        ++count;
        std::string name = f.stem().string(), text;
        if (!ReadText(f, text)) {
            std::fprintf(stderr, "%s: cannot be read\n", f.string().c_str());
            ++bad;
            continue;
        }
        auto errors = CheckLevelText(text, name, opt);
        // The solver check runs only on text that passed the rule check, since it needs a level
        // that parses. Its errors then take the place of the empty list.
        if (errors.empty() && a.Has("solve")) {
            Level lv;
            std::string e;
            ReadLevel(text, lv, e);
            errors = CheckHandmade(lv, name);
        }
        for (auto& e : errors) std::fprintf(stderr, "%s: %s\n", f.string().c_str(), e.c_str());
        if (!errors.empty()) ++bad;
    }
    std::printf("qb-levelgen: %d level files checked, %d rejected\n", count, bad);
    return bad ? 1 : 0;
}

// Combines a fresh scan of the levels with the stored verdicts. The report goes to stdout and the
// gaps to stderr, so the report can be redirected on its own. Exit code 1 means gaps, 2 means an
// input couldn't be read.
int Report(const Args& a) {
    Curve curve;
    if (!LoadCurve(a.Get("curve"), curve)) return 2;
    Coverage cov = Scan(a.Get("levels"));
    std::string path = a.Get("coverage");
    if (!path.empty()) {
        std::string text, error;
        std::vector<Verdict> verdicts;
        // Unlike in generate, where a coverage file that doesn't exist yet is normal, a file named
        // here has to be readable.
        if (!ReadText(path, text) || !ParseVerdicts(text, verdicts, error)) {
            std::fprintf(stderr, "qb-levelgen: cannot read %s %s\n", path.c_str(), error.c_str());
            return 2;
        }
        AddVerdicts(cov, verdicts, curve);
    }
    std::fputs(ReportText(cov, curve).c_str(), stdout);
    auto gaps = CoverageGaps(cov, curve);
    for (auto& g : gaps) std::fprintf(stderr, "coverage gap: %s\n", g.c_str());
    return gaps.empty() ? 0 : 1;
}

// Rewrites each file in place from its parsed level. A file that can't be parsed is reported and
// left as it was, and the rest are still processed.
int Covers(const Args& a) {
    int bad = 0;
    for (auto& f : LevelFiles(a.rest)) {
        std::string text, error;
        Level lv;
        if (!ReadText(f, text) || !ReadLevel(text, lv, error)) {
            std::fprintf(stderr, "%s: %s\n", f.string().c_str(), error.c_str());
            ++bad;
            continue;
        }
        for (auto& l : lv.board) {
            // Cards are put in id order before the covers are computed and the file is written, so
            // the order they had in the input doesn't carry over.
            std::sort(l.cards.begin(), l.cards.end(), [](const CardItem& x, const CardItem& y) { return x.id < y.id; });
            ComputeCovers(l.cards);
            // Depends on the covers computed just above: a card is face up when its covers list is
            // empty, and an Open card is face up even with covers.
            for (auto& c : l.cards) c.faceUp = (c.covers.empty() || c.type == Type::Open) ? 1 : 0;
        }
        // The width comes from the first board entry alone, plus the fixed margin; later entries
        // don't affect it.
        if (!lv.board.empty()) lv.panelWidth = static_cast<float>(CardLength(lv.board[0].cards) + PanelMargin);
        if (!WriteText(f, WriteLevel(lv))) ++bad;
    }
    return bad ? 1 : 0;
}

// Development aid: how a plan's first boards play at several stocks and budgets.
int Probe(const Args& a) {
    Curve curve;
    Pins pins;
    if (!LoadCurve(a.Get("curve"), curve) || !LoadPins(a.Get("pins"), pins)) return 2;
    Plan plan;
    if (!PlanFor(curve, pins, a.Get("name"), plan)) return 2;
    std::printf("%s mode %d cards %d features %x target %.2f\n", plan.name.c_str(), plan.mode, plan.cards, plan.features, plan.target);
    Pcg32 build(std::stoull(a.Get("seed", "1")));
    for (int b = 0; b < std::stoi(a.Get("boards", "3")); ++b) {
        Level lv;
        std::string why;
        // A board that can't be built still uses up its number, so --boards limits attempts rather
        // than successes.
        if (!BuildBoard(plan, build, std::stod(a.Get("ease", "0")), lv, why)) {
            std::printf("  board %d: %s\n", b, why.c_str());
            continue;
        }
        // The value of --dump is a path prefix: "out/b" gives out/b0.json, out/b1.json and so on.
        // The dump comes before --strip, so the file keeps its locks while the free count and
        // solver below see the stripped board.
        if (a.Has("dump")) WriteText(a.Get("dump") + std::to_string(b) + ".json", WriteLevel(lv));
        if (a.Has("strip"))
            for (auto& l : lv.board) l.locks.clear();
        int free = 0;
        for (auto& l : lv.board) free += FreeCount(l);
        std::printf("  board %d: %d cards, %d free\n", b, lv.CardCount(), free);
        Solver solver(lv);
        // The 1 is a marker for the greedy-only run, not a real budget; it is replaced by 100000
        // below so that the node limit doesn't cut the greedy line short.
        for (int budget : {1, 300, 1200, 5000, 20000}) {
            SolverOptions o;
            o.nodeBudget = budget;
            o.greedyOnly = budget == 1;
            if (budget == 1) o.nodeBudget = 100000;
            std::printf("    budget %5d:", budget);
            // The same seed for each stock and budget means the columns compare the same deal
            // seeds. No stopAt is passed, so Wins gives a plain count: 150 wins print as 0.75.
            for (int stock : {16, 24, 32, 40}) std::printf(" %d:%.2f", stock, solver.Wins(7, 200, stock, o) / 200.0);
            std::printf("\n");
        }
    }
    return 0;
}

// Win shares of a level file at several stock sizes (development aid).
int Measure(const Args& a) {
    for (auto& f : LevelFiles(a.rest)) {
        std::string text, error;
        Level lv;
        if (!ReadText(f, text) || !ReadLevel(text, lv, error)) {
            std::fprintf(stderr, "%s: %s\n", f.string().c_str(), error.c_str());
            continue;
        }
        Solver solver(lv);
        SolverOptions o;
        o.nodeBudget = std::stoi(a.Get("budget", "2500"));
        int deals = std::stoi(a.Get("deals", "200"));
        std::printf("%s:", f.stem().string().c_str());
        for (int stock : {8, 16, 24, 32, 40}) std::printf(" %d:%.3f", stock, solver.Wins(7, deals, stock, o) / double(deals));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

// Dispatches on the first argument; the command's own options start at index 2. A missing or
// unknown command returns 2, like other unusable input.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qb-levelgen generate|check|report ...\n");
        return 2;
    }
    std::string cmd = argv[1];
    if (cmd == "generate") return Generate(Parse(argc, argv, 2, {"verbose"}));
    // The list names the options without a value. Without "solve" in it, "check --solve a.json"
    // would take a.json as the option's value and check no file.
    if (cmd == "check") return Check(Parse(argc, argv, 2, {"fixture", "solve"}));
    if (cmd == "report") return Report(Parse(argc, argv, 2, {}));
    if (cmd == "covers") return Covers(Parse(argc, argv, 2, {}));
    if (cmd == "measure") return Measure(Parse(argc, argv, 2, {}));
    if (cmd == "probe") return Probe(Parse(argc, argv, 2, {"strip"}));
    std::fprintf(stderr, "qb-levelgen: unknown command %s\n", cmd.c_str());
    return 2;
}
