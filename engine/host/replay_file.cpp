/*
 * Writes and reads a replay as text, one JSON object per line: a header, numbered frames with
 * checks between them, and an end carrying the run's report. The line functions return a line
 * without its newline; the caller has to add it, because the reader takes a last line without one
 * as cut off. readReplayFile goes through the lines in order and hands each to the reader for its
 * kind. Those throw Bad at the first wrong field, which it turns into an error naming the file and
 * the line. reportDifferences compares two reports field by field.
 */
#include "engine/host/replay_file.hpp"

#include <charconv>
#include <fstream>

#include "engine/core/content_hash.hpp"
#include "engine/host/control_bindings.hpp"

namespace sb {
namespace {

using json = nlohmann::json;
// Lines keep their fields in the order written: the kind of record first.
using line_json = nlohmann::ordered_json;

// The position in this list is the value of PointerPhase: the writer indexes it with the phase and
// phaseByName casts the index back, so the order must follow the enum. Renaming an entry makes
// existing recordings unreadable.
constexpr const char* kPhaseNames[] = {"down", "move", "up", "cancel"};

// A float widened to double prints with enough digits to give the same float when vec2 narrows it
// again, so positions and sticks come back exactly.
line_json pair(glm::vec2 v) {
    return line_json::array({v.x, v.y});
}

line_json checkpointFields(const char* kind, const ReplayCheckpoint& c) {
    return {{kind, c.frame}, {"t", c.realTime}, {"game_t", c.gameTime}, {"hash", hexHash(c.hash)}};
}

// Reads one line's fields; every reader throws a Bad with what was expected at which field.
struct Bad {
    std::string text;
};

const json& field(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) throw Bad{"no field \"" + std::string(name) + "\""};
    return object.at(name);
}

// The type is checked before the conversion, so a wrong one ends in Bad, the one exception
// readReplayFile catches, and not in the JSON library's own.
double number(const json& value, const std::string& what) {
    if (!value.is_number()) throw Bad{what + ": expected a number, got " + value.dump()};
    return value.get<double>();
}

// The JSON parser marks a whole number without a minus sign as unsigned, so 3 passes while -1 and
// 3.0 are refused.
uint64_t count(const json& value, const std::string& what) {
    if (!value.is_number_unsigned())
        throw Bad{what + ": expected a whole number of 0 or more, got " + value.dump()};
    return value.get<uint64_t>();
}

bool flag(const json& value, const std::string& what) {
    if (!value.is_boolean()) throw Bad{what + ": expected true or false, got " + value.dump()};
    return value.get<bool>();
}

const std::string& text(const json& value, const std::string& what) {
    if (!value.is_string()) throw Bad{what + ": expected a text, got " + value.dump()};
    return value.get_ref<const std::string&>();
}

glm::vec2 vec2(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2) throw Bad{what + ": expected [x, y], got " + value.dump()};
    return {static_cast<float>(number(value[0], what)), static_cast<float>(number(value[1], what))};
}

const json& list(const json& value, const std::string& what) {
    if (!value.is_array()) throw Bad{what + ": expected a list, got " + value.dump()};
    return value;
}

uint64_t hashOf(const json& value, const std::string& what) {
    const std::string& hex = text(value, what);
    uint64_t hash = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), hash, 16);
    // from_chars stops without an error at the first character that is no hex digit, so the end is
    // checked too: "12g4" would otherwise read as hex 12. The length test refuses a shortened hash
    // such as "ff".
    if (ec != std::errc() || end != hex.data() + hex.size() || hex.size() != 16)
        throw Bad{what + ": expected 16 hex digits, got " + value.dump()};
    return hash;
}

ReplayCheckpoint readCheckpoint(const json& line, const char* kind) {
    ReplayCheckpoint c;
    c.frame = count(field(line, kind), kind);
    c.realTime = number(field(line, "t"), "t");
    c.gameTime = number(field(line, "game_t"), "game_t");
    c.hash = hashOf(field(line, "hash"), "hash");
    return c;
}

json storeJson(const PrefMap& store) {
    json out = json::object();
    for (const auto& [key, value] : store)
        std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
    return out;
}

PrefMap readStore(const json& store) {
    if (!store.is_object()) throw Bad{"store: expected an object of stored values, got " + store.dump()};
    PrefMap out;
    for (const auto& [key, value] : store.items()) {
        if (value.is_number_integer())
            out[key] = value.get<int>();
        else if (value.is_number_float())
            out[key] = value.get<float>();
        else if (value.is_string())
            out[key] = value.get<std::string>();
        else
            throw Bad{"store/" + key + ": expected a whole number, a number with a point or a text, got " +
                      value.dump()};
    }
    return out;
}

ReplayHeader readHeader(const json& line) {
    ReplayHeader h;
    h.version = static_cast<int>(count(field(line, "streetbrawl_replay"), "streetbrawl_replay"));
    // Tested before the other fields are read, so a file of another format gets this message and
    // not a complaint about some missing field.
    if (h.version != kReplayFormatVersion)
        throw Bad{"the file is a replay of format " + std::to_string(h.version) +
                  "; this program reads format " + std::to_string(kReplayFormatVersion)};
    h.build = text(field(line, "build"), "build");
    h.seed = count(field(line, "seed"), "seed");
    h.content = text(field(line, "content"), "content");
    h.store = readStore(field(line, "store"));
    const glm::vec2 screen = vec2(field(line, "screen"), "screen");
    h.screen = glm::ivec2(screen);
    h.host = text(field(line, "host"), "host");
    if (h.host != "window" && h.host != "headless")
        throw Bad{"host: expected \"window\" or \"headless\", got \"" + h.host + "\""};
    h.date = text(field(line, "date"), "date");
    h.network = flag(field(line, "network"), "network");
    h.run = field(line, "run");
    return h;
}

PointerPhase phaseByName(const std::string& name) {
    for (size_t i = 0; i < std::size(kPhaseNames); ++i)
        if (name == kPhaseNames[i]) return static_cast<PointerPhase>(i);
    throw Bad{"phase: expected down, move, up or cancel, got \"" + name + "\""};
}

// Leaves input.screenSize alone, since a line carries the size only when it changes;
// readReplayFile fills it in from the last one seen. An absent list means no such events in this
// frame, as the writer leaves empty ones out.
ReplayFrame readFrame(const json& line) {
    ReplayFrame f;
    f.seconds = number(field(line, "dt"), "dt");
    if (!(f.seconds >= 0.0)) throw Bad{"dt: expected seconds of 0 or more"};
    InputEvents& in = f.input;
    if (line.contains("pointers"))
        for (const json& p : list(line["pointers"], "pointers"))
            in.pointers.push_back({static_cast<int>(number(field(p, "id"), "pointers/id")),
                                   phaseByName(text(field(p, "phase"), "pointers/phase")),
                                   vec2(field(p, "at"), "pointers/at")});
    if (line.contains("keys"))
        for (const json& k : list(line["keys"], "keys")) {
            const std::string& name = text(field(k, "key"), "keys/key");
            const auto key = keyByName(name);
            if (!key) throw Bad{"keys/key: no key is named \"" + name + "\""};
            in.keys.push_back(
                {*key, flag(field(k, "down"), "keys/down"), flag(field(k, "repeat"), "keys/repeat")});
        }
    if (line.contains("pad_buttons"))
        for (const json& b : list(line["pad_buttons"], "pad_buttons")) {
            const std::string& name = text(field(b, "button"), "pad_buttons/button");
            const auto button = padButtonByName(name);
            if (!button) throw Bad{"pad_buttons/button: no gamepad button is named \"" + name + "\""};
            in.gamepadButtons.push_back({static_cast<int>(count(field(b, "pad"), "pad_buttons/pad")), *button,
                                         flag(field(b, "down"), "pad_buttons/down")});
        }
    if (line.contains("pads"))
        for (const json& p : list(line["pads"], "pads")) {
            const glm::vec2 triggers = vec2(field(p, "triggers"), "pads/triggers");
            // The values land in GamepadState by position: pad, left stick, right stick, left
            // trigger, right trigger. Swapping two members of one type there would mix them up
            // without a compile error.
            in.gamepads.push_back({static_cast<int>(count(field(p, "pad"), "pads/pad")),
                                   vec2(field(p, "left"), "pads/left"), vec2(field(p, "right"), "pads/right"),
                                   triggers.x, triggers.y});
        }
    if (line.contains("focus_lost")) in.focusLost = flag(line["focus_lost"], "focus_lost");
    return f;
}

// Walks both trees together, a being the new run and b the recording, and adds one text per
// difference with its path. {"hp": {"p1": 3}} against {"hp": {"p1": 4}} goes down two objects and
// adds "/hp/p1: 3 here, 4 recorded".
void collectDifferences(const json& a, const json& b, const std::string& path,
                        std::vector<std::string>& out) {
    if (a.is_object() && b.is_object()) {
        for (const auto& [key, value] : a.items()) {
            // Fields of this name are skipped in both loops; the second test is needed for one
            // that only the recording has.
            if (key == "wall_seconds") continue;
            if (!b.contains(key))
                out.push_back(path + "/" + key + ": " + value.dump() + " here, not in the recording");
            else
                collectDifferences(value, b[key], path + "/" + key, out);
        }
        for (const auto& [key, value] : b.items())
            if (key != "wall_seconds" && !a.contains(key))
                out.push_back(path + "/" + key + ": not here, " + value.dump() + " in the recording");
        return;
    }
    // Lists of equal length are compared entry by entry. Those of different lengths fall through
    // to the last test and are reported once, both in full.
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            collectDifferences(a[i], b[i], path + "/" + std::to_string(i), out);
        return;
    }
    // Also reached when the kinds differ, such as an object against a number. Numbers must match
    // exactly, with no tolerance, though 1 equals 1.0.
    if (a != b)
        out.push_back((path.empty() ? "/" : path) + ": " + a.dump() + " here, " + b.dump() + " recorded");
}

}  // namespace

std::string replayHeaderLine(const ReplayHeader& h) {
    return line_json{{"streetbrawl_replay", h.version},
                     {"build", h.build},
                     {"seed", h.seed},
                     {"content", h.content},
                     {"store", line_json::parse(storeJson(h.store).dump())},
                     {"screen", {h.screen.x, h.screen.y}},
                     {"host", h.host},
                     {"date", h.date},
                     {"network", h.network},
                     {"run", line_json::parse(h.run.dump())}}
        .dump();
}

// screenBefore belongs to the caller, who passes the same variable for each frame, starting at 0
// by 0 as the reader does. With sizes 1280x720, 1280x720 and 800x600, the first and third frames
// carry a screen field and the second has none.
std::string replayFrameLine(uint64_t frame, const ReplayFrame& data, glm::ivec2& screenBefore) {
    const InputEvents& in = data.input;
    line_json line = {{"frame", frame}, {"dt", data.seconds}};
    if (in.screenSize != screenBefore) line["screen"] = {in.screenSize.x, in.screenSize.y};
    screenBefore = in.screenSize;
    for (const PointerInput& p : in.pointers)
        line["pointers"].push_back(
            {{"id", p.id}, {"phase", kPhaseNames[static_cast<int>(p.phase)]}, {"at", pair(p.position)}});
    for (const KeyEvent& k : in.keys)
        line["keys"].push_back({{"key", keyName(k.key)}, {"down", k.pressed}, {"repeat", k.repeat}});
    for (const GamepadButtonEvent& b : in.gamepadButtons)
        line["pad_buttons"].push_back(
            {{"pad", b.pad}, {"button", padButtonName(b.button)}, {"down", b.pressed}});
    for (const GamepadState& p : in.gamepads)
        line["pads"].push_back({{"pad", p.pad},
                                {"left", pair(p.leftStick)},
                                {"right", pair(p.rightStick)},
                                {"triggers", {p.leftTrigger, p.rightTrigger}}});
    if (in.focusLost) line["focus_lost"] = true;
    return line.dump();
}

std::string replayCheckpointLine(const ReplayCheckpoint& checkpoint) {
    return checkpointFields("check", checkpoint).dump();
}

std::string replayEndLine(const ReplayEnd& end) {
    line_json line = checkpointFields("end", end.state);
    line["report"] = line_json::parse(end.report.dump());
    return line.dump();
}

// Returns nothing and sets error at the first line it can't accept. A file without an end line
// still succeeds, so the caller has to look at end and cutOff to know whether the recording is
// complete.
std::optional<ReplayFile> readReplayFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplayFile out;
    glm::ivec2 screen{0};
    size_t lineNumber = 0;
    for (size_t start = 0; start < all.size();) {
        const size_t newline = all.find('\n', start);
        ++lineNumber;
        const std::string_view text(all.data() + start,
                                    (newline == std::string::npos ? all.size() : newline) - start);
        start = newline == std::string::npos ? all.size() : newline + 1;
        const std::string where = file.string() + ": line " + std::to_string(lineNumber);
        if (newline == std::string::npos) {
            // Lines are written whole with their newline; one without it was cut off while written.
            if (lineNumber == 1) {
                error = where + ": the header is cut off, so there is nothing to replay";
                return std::nullopt;
            }
            // What came before the torn line is kept: a header, frame 1 and half of frame 2 give
            // one frame, with cutOff set and no error.
            out.cutOff = true;
            break;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value, which the test
        // below reports like a wrong field. A blank line fails the same way.
        const json line = json::parse(text, nullptr, false);
        try {
            if (line.is_discarded() || !line.is_object()) throw Bad{"expected one JSON object"};
            if (lineNumber == 1) {
                if (!line.contains("streetbrawl_replay")) throw Bad{"this is not a streetbrawl replay file"};
                out.header = readHeader(line);
            } else if (out.end) {
                // Tested before the kinds below, so no frame, check or second end can follow the
                // end.
                throw Bad{"a line after the end of the recording"};
            } else if (line.contains("frame")) {
                const uint64_t frame = count(line["frame"], "frame");
                // Frames count from 1 without gaps: once two are stored only 3 is accepted, so
                // frame n is found at frames[n - 1].
                if (frame != out.frames.size() + 1)
                    throw Bad{"frame " + std::to_string(frame) + " where frame " +
                              std::to_string(out.frames.size() + 1) + " comes next"};
                ReplayFrame f = readFrame(line);
                if (line.contains("screen")) screen = glm::ivec2(vec2(line["screen"], "screen"));
                f.input.screenSize = screen;
                out.frames.push_back(std::move(f));
            } else if (line.contains("check")) {
                ReplayCheckpoint c = readCheckpoint(line, "check");
                // A check belongs to the frame just read, so its number equals the count of frames
                // stored: 120 after frame 120, and 0 before the first.
                if (c.frame != out.frames.size())
                    throw Bad{"a check of frame " + std::to_string(c.frame) + " after frame " +
                              std::to_string(out.frames.size())};
                out.checkpoints.push_back(c);
            } else if (line.contains("end")) {
                ReplayEnd end{readCheckpoint(line, "end"), field(line, "report")};
                if (end.state.frame != out.frames.size())
                    throw Bad{"the end at frame " + std::to_string(end.state.frame) + " after frame " +
                              std::to_string(out.frames.size())};
                out.end = std::move(end);
            } else {
                throw Bad{"expected a frame, a check or the end"};
            }
        } catch (const Bad& bad) {
            error = where + ": " + bad.text;
            return std::nullopt;
        }
    }
    if (lineNumber == 0) {
        error = file.string() + ": the file is empty";
        return std::nullopt;
    }
    return out;
}

// An empty result means the reports agree, wall_seconds aside. The order of the arguments decides
// the wording: "here" is the replayed run.
std::vector<std::string> reportDifferences(const nlohmann::json& replayed, const nlohmann::json& recorded) {
    std::vector<std::string> out;
    collectDifferences(replayed, recorded, "", out);
    return out;
}

}  // namespace sb
