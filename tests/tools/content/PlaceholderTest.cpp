// Atlas placeholders show their inventory label, so a picture such as a
// fertile-field target ("red K") can be read before its art exists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PaintFont.h"
#include "tools/content/Placeholder.h"

TEST(Placeholder, ALabelledBlockCarriesItsTextAndKeepsSizeAndRim) {
    if (!eng::render::PaintFont::Available()) GTEST_SKIP() << "no font installed";
    std::vector<unsigned char> plain, labelled;
    content::PaintBlock("red-K", 90, 120, false, plain);
    content::PaintBlock("red-K", 90, 120, false, labelled, "red K");
    ASSERT_EQ(labelled.size(), 90u * 120u * 4u);
    int changed = 0;
    for (size_t i = 0; i < plain.size(); i += 4)
        if (plain[i] != labelled[i] || plain[i + 1] != labelled[i + 1] || plain[i + 2] != labelled[i + 2]) ++changed;
    EXPECT_GT(changed, 100);
    // The text stays inside the block: the rim row is untouched.
    for (size_t x = 0; x < 90 * 4; ++x) EXPECT_EQ(plain[x], labelled[x]);
}
