/*
 * Checks the benchmark report's arithmetic on small hand-made inputs: which level stands for an
 * environment, which figure stands for a line and measure, and how percentiles, means and units
 * come out.
 */
#include <gtest/gtest.h>

#include "app/launcher/BenchCases.h"
#include "app/launcher/BenchFigures.h"

namespace dustline {
namespace {

using Benchmarks::Figure;

TEST(BenchTest, TheHeaviestLevelOfEachEnvironmentInTheOrderTheyAppear) {
    const std::vector<LevelWeight> levels = {
        {1, "Desert", 120}, {2, "Canyon", 80},  {3, "Desert", 300},
        {4, "Canyon", 80},  {5, "Desert", 300}, {6, "Snow", 10},
    };
    // Levels 3 and 5 tie at 300, and 2 and 4 at 80; the earlier one wins each time. Desert appears
    // first, so its level leads.
    EXPECT_EQ(HeaviestPerEnvironment(levels), (std::vector<int>{3, 2, 6}));
    EXPECT_TRUE(HeaviestPerEnvironment({}).empty());
}

TEST(BenchTest, EachLineAndMeasureShowsItsWorstFigure) {
    const std::vector<Figure> figures = {
        {"Editor undo", "", 0.3, "s", 0.1, "1,000 pieces"},     {"Frame at quality 1", "mean", 12, "ms", 13, "level 1"},
        {"Frame at quality 1", "p99", 25, "ms", 20, "level 1"}, {"Frame at quality 1", "mean", 14, "ms", 13, "level 7"},
        {"Frame at quality 1", "p99", 18, "ms", 20, "level 7"}, {"Peak memory", "", 150, "MiB", 0, "load 1"},
    };
    const std::vector<TableRow> rows = Summarise(figures, {"Frame at quality 1", "Level load", "Peak memory"});
    // Two rows for the frame line (mean and p99), one for memory and one for undo; "Level load"
    // has no figures and gets no row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].worst.where, "level 7");  // the worse mean
    EXPECT_EQ(rows[0].runs, 2);
    // 14 ms against a target of 13.
    EXPECT_FALSE(rows[0].Met());
    EXPECT_EQ(rows[1].worst.measure, "p99");
    EXPECT_EQ(rows[1].worst.value, 25);
    EXPECT_FALSE(rows[1].Met());
    EXPECT_EQ(rows[2].worst.line, "Peak memory");
    EXPECT_TRUE(rows[2].Met()) << "a figure without a target is never missed";
    EXPECT_EQ(rows[3].worst.line, "Editor undo");  // lines of other cases follow the table's own
    EXPECT_FALSE(rows[3].Met());
}

TEST(BenchTest, PercentilesAndMeans) {
    std::vector<double> hundred;
    // Pushed in falling order, so `Percentile` cannot rely on sorted input.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(Percentile(hundred, 0.99), 99);
    EXPECT_EQ(Percentile(hundred, 1), 100);
    EXPECT_EQ(Percentile({7}, 0.99), 7);
    EXPECT_EQ(Percentile({}, 0.99), 0);
    EXPECT_EQ(Mean({1, 2, 6}), 3);
    EXPECT_EQ(Mean({}), 0);
    EXPECT_EQ(FormatValue(0.19, "ms"), "0.190 ms");
    EXPECT_EQ(FormatValue(152.4, "MiB"), "152 MiB");
}

}  // namespace
}  // namespace dustline
