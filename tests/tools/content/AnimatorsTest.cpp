/*
 * Runs the animator controller check over a scratch folder of small JSON files, once with the
 * methods.json inventory beside the controllers and once after deleting it, and compares the
 * accepted output and the error lines with what each file deserves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/io/TempDir.h"
#include "tools/content/Animators.h"

namespace {

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(Animators, ControllersAreCheckedAgainstTheirStatesAndTheRegisteredMethods) {
    eng::testing::TempDir dir;
    const std::string f = dir.Path();
    Put(f + "/methods.json", R"({"methods": ["ChangeCardBg", "FallAni"]})");
    Put(f + "/Mirror.json", R"({"name": "Mirror", "states": [
        {"name": "fall", "duration": 1, "events": [{"time": 0.5, "method": "FallAni"},
                                                  {"time": 1, "method": "ChangeCardBg", "int": 2}]}]})");
    // Two faults in one controller: idle leads to the undefined state1, and Puff is not in
    // methods.json. Both must be reported, so the first may not end the check.
    Put(f + "/Slot.json", R"({"name": "Slot", "defaultState": "idle", "parameters": [{"name": "isPlay"}], "states": [
        {"name": "idle", "transitions": [{"to": "state1", "bool": "isPlay"}]},
        {"name": "state2", "duration": 0.5, "events": [{"time": 0.1, "method": "Puff"}]}]})");
    Put(f + "/Broken.json", R"({"states": [)");

    std::map<std::string, std::string> out;
    std::vector<std::string> errors;
    content::CheckAnimators(f, out, errors);
    ASSERT_EQ(errors.size(), 3u);
    // Broken comes first although it was written last, so the lines follow file names.
    EXPECT_NE(errors[0].find("animators/Broken.json: animator controller: JSON"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "animators/Slot.json: animator controller 'Slot' state 'idle': transition to missing state 'state1'");
    EXPECT_EQ(errors[2], "animators/Slot.json: animator controller 'Slot' state 'state2': event method 'Puff' is not registered");
    // A controller with any fault yields no output, and methods.json itself is not taken for a
    // controller.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out.count("Animators/Mirror"));

    // Controllers without the inventory cannot be checked.
    std::filesystem::remove(f + "/methods.json");
    // Only the errors are emptied, so front() belongs to the second run; out still holds Mirror.
    errors.clear();
    content::CheckAnimators(f, out, errors);
    EXPECT_EQ(errors.front(), "animators/methods.json: missing (the event methods the game registers)");
}
