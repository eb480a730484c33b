/*
 * Turns the program's arguments into an Options value, or into an error text naming what was
 * wrong, and holds the help text. parseCommandLine walks the arguments once from left to right: an
 * option is checked and stored as it is met, an unfamiliar one is offered to takeServiceArgument,
 * and the first problem ends the walk. Accepted arguments are also copied into runArguments, apart
 * from a short list of exceptions. The rules about which options go together wait until the walk
 * is over, so they don't depend on the order in which the options were typed.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <charconv>

#include "app/bots/bot.hpp"

namespace sb::app {
namespace {

// Succeeds only when the digits fill the whole text: "12" gives 12, while "12x", "" and a number
// too big for 64 bits are refused. For "12x" `out` has already been set to 12 when false comes
// back, so a caller must not use it after a failure.
bool parseCount(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The defaults and ranges quoted in this text are plain words, not taken from the code that
// applies them, so a change to one of them has to be made here as well. The service arguments
// bring their own help, which is appended at the end.
std::string usage() {
    return std::string(
               "usage:\n"
               "  streetbrawl                                  play, from the start-up scene\n"
               "  streetbrawl --headless [--scene NAME] [--frames N] [--seed S] [--report FILE|-] [--trace "
               "FILE]\n"
               "  streetbrawl --level N                        play level N yourself, in a window\n"
               "  streetbrawl [--headless] [--scene NAME | --level N] --input FILE [--frames N] [--report "
               "FILE|-]\n"
               "  streetbrawl --headless --level N --bot brawler|idle [--seed S] [--prefs FILE] [--report "
               "FILE|-]\n"
               "              [--trace FILE] [--frames N] [--then restart]\n"
               "  streetbrawl --headless --bot brawler|idle [--levels K] [--seed S] [--prefs FILE] [--report "
               "FILE|-]\n"
               "  streetbrawl [any of the above] --record FILE\n"
               "  streetbrawl --replay FILE [--replay-window] [--report FILE|-] [--trace FILE] [--content "
               "DIR]\n"
               "options:\n"
               "  --headless        run without a window, sound or GPU, on a virtual clock\n"
               "  --scene NAME      start in content/scenes/NAME.json instead of the start-up scene\n"
               "  --frames N        stop after N frames (headless default: 600; with --level: 36000)\n"
               "  --level N         play level N (1 and above) as if chosen in the menu; with --bot until\n"
               "                    its results screen shows, without one you play it in a window\n"
               "  --bot NAME        who plays the level: brawler (fights) or idle (taps start, then waits);\n"
               "                    without --level from the start-up scene, through the menus\n"
               "  --levels K        with --bot and no --level: end after the results of K levels (default "
               "1)\n"
               "  --then restart    after the results screen the bot presses restart; the run ends when\n"
               "                    the level has loaded again\n"
               "  --seed S          seed of the random numbers (default 1)\n"
               "  --report FILE|-   write the run's JSON report to FILE, or to standard output with -\n"
               "  --trace FILE      write one JSON line per observable event to FILE\n"
               "  --content DIR     read scene data from DIR instead of the project's content folder\n"
               "  --screenshot FILE write the last frame as a PNG (in a window; --frames sets when)\n"
               "  --input FILE      play the JSON list of steps in FILE (tap, hold, drag, key, wait, "
               "until);\n"
               "                    a control a step cannot press ends the run with exit code 3\n"
               "  --record FILE     write the run into a replay file as it goes (frame steps and input)\n"
               "  --replay FILE     play a replay file back headless, to the state it recorded; with\n"
               "                    only --report, --trace and --content beside it\n"
               "  --replay-window   with --replay: play it back in a window\n"
               "  --help            show this text\n") +
           serviceArgumentsUsage();
}

// Reads from args[0] on, so the program's own name must already be taken off. Look at `error`
// before using `options`: after a failure the options hold whatever was read up to that point, and
// the checks at the end have not all run.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Remembers where this option began, because reading its value moves `i` forward; the copy
        // into runArguments needs both ends.
        const size_t first = i;
        auto value = [&](std::string& out) {
            // A following word that starts with "--" counts as the next option, not as a value, so
            // "--trace --headless" reports that --trace needs a value. A single dash passes:
            // "--seed -5" gets through here and is then refused by parseCount.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag and reads on, so a bad argument after --help still ends in an
            // error.
            o.help = true;
        } else if (a == "--has-window-host") {
            o.hasWindowHostQuery = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Zero is refused because Options uses 0 frames to mean that none were given and the
            // run's default applies.
            if (!parseCount(v, o.frames) || o.frames == 0) {
                r.error = "--frames needs a whole number above 0, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!parseCount(v, o.seed)) {
                r.error = "--seed needs a whole number, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--report") {
            if (i + 1 < args.size() && args[i + 1] == "-") {
                o.report = args[++i];
            } else {
                if (!value(v)) return r;
                o.report = v;
            }
        } else if (a == "--trace") {
            if (!value(v)) return r;
            o.trace = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--input") {
            if (!value(v)) return r;
            o.input = v;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--level") {
            if (!value(v)) return r;
            uint64_t level = 0;
            // The lower bound keeps 0 free to mean "no level given", which the checks after the
            // loop rely on; the upper bound keeps the cast to int below within range.
            if (!parseCount(v, level) || level < 1 || level > 9999) {
                r.error = "--level needs a level number from 1 to 9999, not \"" + v + "\"";
                return r;
            }
            o.level = static_cast<int>(level);
        } else if (a == "--levels") {
            if (!value(v)) return r;
            uint64_t levels = 0;
            // Has the same bounds as --level for the same reasons: 0 in Options means that
            // --levels was not given.
            if (!parseCount(v, levels) || levels < 1 || levels > 9999) {
                r.error = "--levels needs a count of levels from 1 to 9999, not \"" + v + "\"";
                return r;
            }
            o.levels = static_cast<int>(levels);
        } else if (a == "--bot") {
            if (!value(o.bot)) return r;
            // The name is checked while parsing, so a misspelt bot is reported with the list of
            // known ones before anything is loaded.
            if (!bots::isBotName(o.bot)) {
                r.error = "--bot needs one of " + bots::botNames() + ", not \"" + o.bot + "\"";
                return r;
            }
        } else if (a == "--then") {
            if (!value(v)) return r;
            if (v != "restart") {
                r.error = "--then knows only \"restart\", not \"" + v + "\"";
                return r;
            }
            o.restartAfterResults = true;
        } else if (a == "--record") {
            if (!value(v)) return r;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return r;
            o.replay = v;
        } else if (a == "--replay-window") {
            o.replayWindow = true;
        } else {
            // Comes last, so an option handled above never reaches the service arguments. On Error
            // the message is expected in r.error, which is passed in for that; on No the argument
            // belongs to nobody and the message is written here.
            switch (takeServiceArgument(args, i, o.services, r.error)) {
                case ArgumentTaken::Yes:
                    break;
                case ArgumentTaken::Error:
                    return r;
                case ArgumentTaken::No:
                    r.error = "unknown argument \"" + a + "\"";
                    return r;
            }
        }
        // Options that a replay file does not keep. An option added to the parser lands in
        // runArguments unless it is listed here, and is then also refused beside --replay.
        static const std::vector<std::string_view> kNotOfTheRun = {
            "--headless", "--content",       "--report", "--trace", "--screenshot",     "--record",
            "--replay",   "--replay-window", "--help",   "-h",      "--has-window-host"};
        // Copies the option together with the value it consumed: for "--level 3" `first` stands on
        // "--level" and `i` on "3", so both words go in. The + 1 is there because the end of an
        // iterator range is exclusive.
        if (std::find(kNotOfTheRun.begin(), kNotOfTheRun.end(), a) == kNotOfTheRun.end())
            o.runArguments.insert(o.runArguments.end(), args.begin() + static_cast<std::ptrdiff_t>(first),
                                  args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // A replay takes its run from the file, so an argument that would describe another run is an
    // error: "--replay FILE --seed 2" is refused with "--seed" in the message. --record,
    // --screenshot and --headless are not in runArguments and so need the second test. The return
    // skips the checks below, which concern runs that are not replays.
    if (o.replay) {
        if (!o.runArguments.empty())
            r.error = "--replay plays the recorded run as it was; \"" + o.runArguments.front() +
                      "\" cannot go with it (only --report, --trace, --content and --replay-window can)";
        else if (o.record || o.screenshot || o.headless)
            r.error = std::string("--replay cannot go with ") +
                      (o.record       ? "--record"
                       : o.screenshot ? "--screenshot"
                                      : "--headless (it plays headless unless --replay-window is given)");
        return r;
    }
    if (o.replayWindow) {
        r.error = "--replay-window needs --replay FILE";
        return r;
    }
    // The first rule that matches gives the message, so at most one conflict is reported at a
    // time. "--headless --level 3" stops here because nobody would play the level, while adding
    // --bot idle or --input FILE lets it through.
    if (o.level > 0 && o.bot.empty() && o.headless && !o.input) {
        r.error =
            "--level without --bot is played by a person, in a window; --headless needs --bot "
            "brawler or --bot idle (who plays the level), or --input FILE";
    } else if (o.levels > 0 && (o.bot.empty() || o.level > 0)) {
        r.error = "--levels needs --bot and no --level (the bot plays from the start-up scene)";
    } else if (o.restartAfterResults && o.level == 0) {
        r.error = "--then restart needs --level N and --bot";
    } else if (o.restartAfterResults && o.bot.empty()) {
        r.error = "--then restart needs --bot (a person presses restart themselves)";
    } else if (o.level > 0 && !o.scene.empty()) {
        r.error = "--level and --scene cannot be used together (a level always plays in scene \"1\")";
    }
    return r;
}

}  // namespace sb::app
