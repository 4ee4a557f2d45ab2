/*
 * Checks ParseScript on its own, with no engine: the first test reads a good script into steps,
 * the second goes through a table of bad ones and expects an exception whose message holds the
 * line and the reason.
 */
#include "app/launcher/Script.h"

#include <gtest/gtest.h>

#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

TEST(ScriptTest, ReadsStepsWithTheirLinesAndLeavesCommentsOut) {
    const std::vector<ScriptStep> steps = ParseScript(
        "# a first launch\n"
        "until PrivacyPolicyController\n"
        "\n"
        "wait 1            # the car arrives\n"
        "type  Route #7 \r\n"
        "pointer 1 down 0.25 0.75\n"
        "key Keypad_# up\n");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[0].arguments, (std::vector<std::string>{"PrivacyPolicyController"}));
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].arguments, (std::vector<std::string>{"1"}));
    EXPECT_EQ(steps[2].verb, "type");
    // The #7 follows a space and so begins a comment. The spaces about the word and the carriage
    // return are dropped too.
    EXPECT_EQ(steps[2].text, "Route");
    EXPECT_EQ(steps[3].arguments, (std::vector<std::string>{"1", "down", "0.25", "0.75"}));
    // Here the # stands inside a word and stays part of the key's name.
    EXPECT_EQ(steps[4].arguments, (std::vector<std::string>{"Keypad_#", "up"}));
}

TEST(ScriptTest, AWrongStepIsNamedByItsLineBeforeAnythingRuns) {
    // Each error is a fragment that the message must contain, so the full text may say more.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3", "line 2: there is no step \"jump\""},
        {"\n\nwait", "line 3: write it as \"wait SECONDS\""},
        {"wait soon", "line 1: a number was expected"},
        {"until Hud later", "line 1: the time-out must be a number"},
        {"key W sideways", "line 1: the key goes down or up"},
        {"pointer 0 hover 0.5 0.5", "line 1: the pointer goes down"},
        {"pointer -1 down 0.5 0.5", "line 1: the pointer is a number from 0"},
        {"focus maybe", "line 1: it is on or off"},
        {"quality high", "line 1: the level is a whole number"},
        {"size 1280*720", "line 1: the size is two whole numbers of pixels, such as 1280x720"},
        {"size 0x720", "line 1: the size is two whole numbers of pixels, such as 1280x720"},
        {"report now", "line 1: write it as \"report\""},
        {"level 0", "line 1: the level is a whole number from 1, or last"},
        {"level first", "line 1: the level is a whole number from 1, or last"},
        {"drive home", "line 1: it drives to the finish, to the checkpoint or off the road"},
        {"drive off now", "line 1: it drives for a number of seconds"},
        {"drive off 1 2", "line 1: write it as \"drive [finish|checkpoint|off] [SECONDS]\""},
        {"relaunch tomorrow", "line 1: the hours are a number from 0"},
    };
    for (const auto& [script, error] : cases) {
        try {
            ParseScript(script);
            // Records the failure and lets the loop go on to the remaining cases.
            ADD_FAILURE() << script << " was accepted";
        } catch (const std::exception& raised) {
            EXPECT_TRUE(Contains(raised.what(), error)) << raised.what();
        }
    }
}

}  // namespace
}  // namespace dustline
