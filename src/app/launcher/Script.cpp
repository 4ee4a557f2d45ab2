/*
 * Turns script text into checked steps before any of them runs. ParseScript takes each line
 * through the same stages: cut the comment, split off the verb, find its form in the table, check
 * the number of arguments, then their values. The first mistake throws an error with the line
 * number and the right usage, so a caller gets the whole script or nothing. The help text is made
 * from the same table.
 */
#include "app/launcher/Script.h"

#include "engine/core/Color.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace dustline {
namespace {

// How one verb is written. `least` and `most` are both inclusive and count words separated by
// blanks, without the verb.
struct Form {
    std::string_view verb;
    int least;  // arguments
    int most;
    std::string_view usage;
};

// In effect no upper limit, for the steps that take free text.
constexpr int kAny = 1 << 20;

// A verb without a row here is refused, and the help lists the rows in this order. A new verb
// needs a branch in CheckArguments only if its values are restricted.
constexpr std::array kForms{
    Form{"wait", 1, 1, "wait SECONDS"},
    Form{"until", 1, 2, "until NAME [SECONDS]"},
    Form{"tap", 1, 2, "tap NAME [ARG]"},
    Form{"where", 1, 2, "where NAME [ARG]"},
    Form{"key", 1, 2, "key KEY [down|up]"},
    Form{"type", 1, kAny, "type TEXT"},
    Form{"pointer", 4, 4, "pointer ID down|move|up X Y"},
    Form{"tilt", 1, 1, "tilt X"},
    Form{"focus", 1, 1, "focus on|off"},
    Form{"network", 1, 1, "network on|off"},
    Form{"quality", 1, 1, "quality N"},
    Form{"level", 1, 1, "level N|last"},
    Form{"drive", 0, 2, "drive [finish|checkpoint|off] [SECONDS]"},
    Form{"keydrive", 0, 2, "keydrive [finish|checkpoint|off] [SECONDS]"},
    Form{"expect", 1, kAny, "expect TEXT | expect PATH =|!=|<|<=|>|>= VALUE"},
    Form{"shot", 1, 1, "shot FILE"},
    Form{"size", 1, 1, "size WxH"},
    Form{"paint", 1, 1, "paint RRGGBB"},
    Form{"report", 0, 0, "report"},
    Form{"bench", 1, 1, "bench SECONDS"},
    Form{"relaunch", 0, 1, "relaunch [HOURS]"},
};

std::string_view WithoutComment(std::string_view line) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        // A # inside a word is kept: `tap Button#2` stays whole, while `tap Play # start` ends
        // after Play. This holds for free text too, so `type a #1` types only "a".
        if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t')) return line.substr(0, at);
    }
    return line;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == text.npos) break;
        // The last word has no blank after it; min turns the "not found" position into the end of
        // the text.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), word) != choices.end();
}

/// Empty when the arguments are good; else what is wrong with them.
std::string CheckArguments(const ScriptStep& step) {
    const auto& arguments = step.arguments;
    // Reads the argument without a bounds check. ParseScript has compared the count with the form
    // by then, so required arguments exist; optional ones are guarded by a size test in their
    // branch.
    const auto number = [&](std::size_t index) { return ParseFloat(arguments[index]).has_value(); };
    if (step.verb == "wait" || step.verb == "bench" || step.verb == "tilt") {
        if (!number(0)) return "a number was expected";
    } else if (step.verb == "relaunch") {
        // The order matters: the value is taken only once it is known to be a number. No argument
        // at all is fine.
        if (arguments.size() == 1 && (!number(0) || *ParseFloat(arguments[0]) < 0))
            return "the hours are a number from 0";
    } else if (step.verb == "until") {
        if (arguments.size() == 2 && !number(1)) return "the time-out must be a number of seconds";
    } else if (step.verb == "key") {
        if (arguments.size() == 2 && !IsOneOf(arguments[1], {"down", "up"})) return "the key goes down or up";
    } else if (step.verb == "pointer") {
        if (!ParseInt(arguments[0]) || *ParseInt(arguments[0]) < 0) return "the pointer is a number from 0";
        if (!IsOneOf(arguments[1], {"down", "move", "up"})) return "the pointer goes down, moves or goes up";
        if (!number(2) || !number(3)) return "the position is two numbers from 0 to 1";
    } else if (step.verb == "focus" || step.verb == "network") {
        if (!IsOneOf(arguments[0], {"on", "off"})) return "it is on or off";
    } else if (step.verb == "size") {
        if (!ParseSize(arguments[0])) return "the size is two whole numbers of pixels, such as 1280x720";
    } else if (step.verb == "quality") {
        if (!ParseInt(arguments[0])) return "the level is a whole number";
    } else if (step.verb == "level") {
        // "last" is let through before the number is tried; `level 0` is refused because levels
        // count from 1.
        if (arguments[0] != "last" && (!ParseInt(arguments[0]) || *ParseInt(arguments[0]) < 1))
            return "the level is a whole number from 1, or last";
    } else if (step.verb == "paint") {
        try {
            // Parsed only to see whether it throws. The # is added here because, written in the
            // script, it would start a comment.
            Color::Parse("#" + arguments[0]);
        } catch (const std::exception&) {
            return "the colour is written RRGGBB";
        }
    } else if (step.verb == "drive" || step.verb == "keydrive") {
        if (!arguments.empty() && !IsOneOf(arguments[0], {"finish", "checkpoint", "off"}))
            return "it drives to the finish, to the checkpoint or off the road";
        // Unlike the hours of a relaunch, 0 is refused here.
        if (arguments.size() == 2 && (!number(1) || *ParseFloat(arguments[1]) <= 0))
            return "it drives for a number of seconds";
    }
    // Verbs without a branch above, such as `tap`, `type` and `report`, pass with only their
    // number of arguments checked.
    return "";
}

}  // namespace

std::string ScriptStepsHelp() {
    std::string help = "Script steps, one a line (# starts a comment):\n";
    for (const Form& form : kForms) help += fmt::format("  {}\n", form.usage);
    help +=
        "expect with a path into what report prints compares the value there, JSON or a text as it stands "
        "(player.Results.0.StarCount = 3, car.up.1 < 0, screen = HudScreen); else it looks for a visible label "
        "that contains TEXT.\n";
    return help;
}

std::optional<PixelSize> ParseSize(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    // Exactly two sides are needed: "1280x720" gives 1280 and 720, while "1280" and "1x2x3" give
    // nothing. Sides below 1 are refused as well. The `--size` option and the `size` step share
    // this rule.
    const std::optional<int> width = sides.size() == 2 ? ParseInt(sides[0]) : std::nullopt;
    const std::optional<int> height = sides.size() == 2 ? ParseInt(sides[1]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    return PixelSize{*width, *height};
}

std::vector<ScriptStep> ParseScript(std::string_view script) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    for (std::string_view line : Split(script, '\n')) {
        // Counted before blank and comment lines are skipped, so that errors name the line as an
        // editor shows it.
        ++lineNumber;
        // The comment goes first and the blanks after it, so a line with only a comment becomes
        // empty and is skipped.
        line = Trim(WithoutComment(line));
        if (line.empty()) continue;
        // A verb that stands alone, such as `report`, runs to the end of the line and leaves an
        // empty text.
        const std::size_t verbEnd = std::min(line.find_first_of(" \t"), line.size());
        ScriptStep step{lineNumber, std::string(line.substr(0, verbEnd)), {}, ""};
        // The text keeps its inner blanks, which the split into words loses: `type a  b` has the
        // text "a  b" and the arguments "a" and "b".
        step.text = std::string(Trim(line.substr(verbEnd)));
        step.arguments = Words(step.text);

        const auto form =
            std::find_if(kForms.begin(), kForms.end(), [&](const Form& f) { return f.verb == step.verb; });
        if (form == kForms.end()) throw Error("line {}: there is no step \"{}\"", lineNumber, step.verb);
        const int count = static_cast<int>(step.arguments.size());
        // `pointer 0 down 0.5` has three arguments where four are needed, so it stops here, before
        // CheckArguments would reach for the fourth.
        if (count < form->least || count > form->most)
            throw Error("line {}: write it as \"{}\"", lineNumber, form->usage);
        if (std::string wrong = CheckArguments(step); !wrong.empty()) {
            throw Error("line {}: {}: write it as \"{}\"", lineNumber, wrong, form->usage);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace dustline
