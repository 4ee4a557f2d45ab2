/*
 * Checks how command-line arguments become launch options: the defaults, what a script implies,
 * and that a mistake yields no options and a nonzero exit code.
 */
#include "app/launcher/DevOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace dustline {
namespace {

ParsedOptions Parse(std::vector<const char*> arguments) {
    // The program's name goes in front, as in the `argv` that `main` receives.
    arguments.insert(arguments.begin(), "dustline-dev");
    return ParseDevOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(DevOptionsTest, AScriptRunsOnAFixedStepWithSeedOne) {
    const ParsedOptions played = Parse({"levelEditor", "--size", "800x600"});
    ASSERT_TRUE(played.options);
    EXPECT_EQ(played.options->scene, "levelEditor");
    EXPECT_EQ(played.options->launch.width, 800);
    EXPECT_EQ(played.options->launch.height, 600);
    // Without a script, neither a fixed step nor a seed is set.
    EXPECT_FALSE(played.options->launch.fixedStep);
    EXPECT_FALSE(played.options->launch.seed);

    const ParsedOptions scripted = Parse({"--script", "-", "--headless", "--strict"});
    ASSERT_TRUE(scripted.options);
    EXPECT_EQ(scripted.options->scene, "Main");
    EXPECT_TRUE(scripted.options->launch.fixedStep);
    EXPECT_TRUE(scripted.options->launch.headless);
    EXPECT_TRUE(scripted.options->strict);
    EXPECT_EQ(scripted.options->launch.seed, 1u);
    // A seed given by hand wins over the script's default of 1.
    EXPECT_EQ(Parse({"--script", "-", "--seed", "9"}).options->launch.seed, 9u);
}

TEST(DevOptionsTest, AMistakeEndsWithAnExitCode) {
    // In turn: a size without a height, a width of zero, a seed that is no number, and an unknown
    // option.
    for (const std::vector<const char*>& wrong :
         {std::vector<const char*>{"--size", "800"}, {"--size", "0x600"}, {"--seed", "soon"}, {"--fly"}}) {
        const ParsedOptions parsed = Parse(wrong);
        EXPECT_FALSE(parsed.options) << wrong[0];
        EXPECT_NE(parsed.exitCode, 0) << wrong[0];
    }
    EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace dustline
