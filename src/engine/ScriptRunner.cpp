#include "engine/ScriptRunner.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/SessionRecorder.h"
#include "engine/TextInput.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

namespace engine {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : mEngine(engine), mOut(out) {}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) { mCommands[name] = std::move(handler); }

namespace {

/// How a line ended up being read.
enum class LineRead { Line, End, TooLong, Failed };

/// Reads up to the next line break, never holding more than cMaxLineBytes: a longer line stops
/// the reading there.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') {
            return LineRead::Line;
        }
        if (line.size() == ScriptRunner::cMaxLineBytes) {
            return LineRead::TooLong;
        }
        line.push_back(c);
    }
    if (in.bad()) {
        return LineRead::Failed;
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

template <class Number> std::optional<Number> ParseNumber(const std::string& text) {
    // One leading '+' is allowed ("clock +474"), but not before a sign ("+-5").
    const bool plus = text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+';
    const char* begin = text.data() + (plus ? 1 : 0);
    const char* end = text.data() + text.size();
    Number value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// The length of the UTF-8 sequence starting at `at` when it is a valid, printable character of
/// two bytes or more, else 0 (plain ASCII is the caller's).
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
    const auto [code, length] = DecodeUtf8(text, at);
    // C1 controls, and marks that are invisible or turn the text around on a terminal.
    const bool hidden = code <= 0x9F || code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
                        (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
    return length < 2 || hidden ? 0 : length;
}

/// The text of a `type` line: everything after the command word and the one space or tab that
/// follows it, as it stands; or, when that starts with a double quote, the quoted text, in which
/// \" stands for a quote and \\ for a backslash. Empty for a line with no text or a bad quote.
std::optional<std::string> TypedText(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t") + 4; // past "type"
    if (at >= line.size()) {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(at + 1);
    if (!rest.starts_with('"')) {
        return std::string(rest);
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            if (i + 1 != rest.size()) {
                return std::nullopt; // something after the closing quote
            }
            return text;
        }
        if (c == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) {
                return std::nullopt;
            }
            text.push_back(rest[++i]);
            continue;
        }
        text.push_back(c);
    }
    return std::nullopt; // no closing quote
}

/// The object's name with those of its parents, "Window/Panel/Button".
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const RectTransform* up = object.Transform().Parent(); up != nullptr; up = up->Parent()) {
        path = up->Object().Name() + "/" + path;
    }
    return path;
}

} // namespace

std::optional<int> ScriptRunner::ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ScriptRunner::ParseFloat(const std::string& text) { return ParseNumber<float>(text); }

std::optional<double> ScriptRunner::ParseDouble(const std::string& text) { return ParseNumber<double>(text); }

std::optional<float> ScriptRunner::ParseCoordinate(const std::string& text) {
    const auto value = ParseFloat(text);
    if (!value || std::fabs(*value) > cMaxCoordinate) {
        return std::nullopt;
    }
    return value;
}

std::string ScriptRunner::Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            shown.push_back(static_cast<char>(c));
            ++at;
        } else if (const std::size_t length = PrintableSequence(text, at); length > 0) {
            shown.append(text.substr(at, length));
            at += length;
        } else {
            constexpr char cHex[] = "0123456789abcdef";
            shown += "\\x";
            shown.push_back(cHex[c >> 4]);
            shown.push_back(cHex[c & 0x0Fu]);
            ++at;
        }
    }
    return shown;
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& error) {
        mOut.flush();
        std::cerr << "line " << number << ": " << Printable(error) << '\n';
        return 2;
    };
    for (;;) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) {
            break;
        }
        ++number;
        if (read == LineRead::TooLong) {
            return fail("longer than " + std::to_string(cMaxLineBytes) + " bytes");
        }
        if (read == LineRead::Failed) {
            return fail("the script could not be read further");
        }
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.erase(0, 3); // the byte order mark some editors write
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty() || words.front().starts_with('#')) {
            continue;
        }
        bool quit = false;
        mLine = line;
        if (const auto error = Execute(words, quit)) {
            return fail(*error);
        }
        if (quit) {
            break;
        }
    }
    mOut.flush();
    return 0;
}

std::optional<std::string> ScriptRunner::Execute(const std::vector<std::string>& words, bool& quit) {
    const std::string& command = words.front();
    const std::vector<std::string> args(words.begin() + 1, words.end());
    // Reads the point at args[at], args[at + 1]: empty when both are coordinates, else what is wrong.
    auto point = [&](std::size_t at, Vec2& out) -> std::optional<std::string> {
        const auto x = ParseCoordinate(args[at]);
        const auto y = ParseCoordinate(args[at + 1]);
        if (!x || !y) {
            return command + ": " + args[!x ? at : at + 1] + " is not a coordinate (a number from -" +
                   std::to_string(static_cast<int>(cMaxCoordinate)) + " to " +
                   std::to_string(static_cast<int>(cMaxCoordinate)) + "; the screen spans x -540..540, y -960..960)";
        }
        out = {*x, *y};
        return std::nullopt;
    };
    auto usage = [&](const std::string& form) { return std::optional<std::string>("usage: " + form); };
    // A count written in digits but beyond its ceiling (or beyond int) gets its own line.
    auto digitsOnly = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };

    if (command == "queue") {
        // The same command without its frame: what it delivers waits for the next frame, with
        // whatever else is queued for it.
        const bool application =
            !args.empty() && (args[0] == "background" || args[0] == "foreground" || args[0] == "quit");
        if (args.empty() || (args[0] != "key" && args[0] != "type" && args[0] != "enter" && !application) || mQueued ||
            (application && args.size() != 1)) {
            return usage("queue key NAME | queue type TEXT | queue enter | queue background|foreground|quit");
        }
        if (application) {
            mEngine.QueueInput(InputEvent{args[0] == "background"   ? InputEvent::Type::Pause
                                          : args[0] == "foreground" ? InputEvent::Type::Resume
                                                                    : InputEvent::Type::Quit,
                                          {}});
            return std::nullopt;
        }
        const std::size_t at = mLine.find("queue") + 5;
        mLine = mLine.substr(mLine.find_first_not_of(" \t", at));
        mQueued = true;
        const auto error = Execute(args, quit);
        mQueued = false;
        return error;
    }
    if (command == "skip") {
        const auto seconds = args.size() == 1 ? ParseDouble(args[0]) : std::nullopt;
        if (!seconds || *seconds <= 0.0 || *seconds > cMaxClockSeconds) {
            return usage("skip SECONDS (more than 0, at most " +
                         std::to_string(static_cast<long long>(cMaxClockSeconds)) + ")");
        }
        if (!mEngine.Clock().Advance(*seconds)) {
            return "skip: the wall clock would leave the years 1800..2250";
        }
        mEngine.SkipTime(*seconds);
    } else if (command == "frames") {
        const auto count = args.size() == 1 ? ParseInt(args[0]) : std::nullopt;
        if (count && *count >= 0 && *count <= cMaxFrames) {
            // The engine counts frames in 64 bits, which no script fills from a counter that started
            // at 0; one that was started late (Engine::Options) is still refused before it wraps.
            if (*count > std::numeric_limits<std::int64_t>::max() - mEngine.FrameCount()) {
                return "frames: the frame counter would pass " +
                       std::to_string(std::numeric_limits<std::int64_t>::max());
            }
            Frames(*count);
        } else if (args.size() == 1 && digitsOnly(args[0])) {
            return "frames: at most " + std::to_string(cMaxFrames) +
                   " a command (one simulated day); repeat the command for a longer run";
        } else {
            return usage("frames N (0 <= N <= " + std::to_string(cMaxFrames) + ")");
        }
    } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
        Vec2 at;
        if (args.size() != 2) {
            return usage(command + " X Y");
        }
        if (auto error = point(0, at)) {
            return error;
        }
        if (command == "down") {
            Down(at);
        } else if (command == "move") {
            Move(at);
        } else if (command == "up") {
            Up(at);
        } else {
            Tap(at);
        }
    } else if (command == "drag") {
        const std::string form = "drag X1 Y1 X2 Y2 [STEPS, 1 to " + std::to_string(cMaxDragSteps) + ", default 10]";
        if (args.size() != 4 && args.size() != 5) {
            return usage(form);
        }
        Vec2 from;
        Vec2 to;
        if (auto error = point(0, from)) {
            return error;
        }
        if (auto error = point(2, to)) {
            return error;
        }
        const auto steps = args.size() == 5 ? ParseInt(args[4]) : std::optional<int>(10);
        if (!steps || *steps < 1 || *steps > cMaxDragSteps) {
            return usage(form);
        }
        Drag(from, to, *steps);
    } else if (command == "press") {
        if (args.size() != 1) {
            return usage("press NAME");
        }
        // Only what a finger could reach: a button under a window's veil or another window is
        // not pressed through it (a tap there would touch the cover), and a button clipped by
        // its list, even in part, is not pressed where the player cannot see it; nor while its
        // list still moves under the finger.
        const SceneObject* covered = nullptr;
        const SceneObject* cover = nullptr;
        std::optional<std::string> hidden;
        for (SceneObject* object : mEngine.Objects()) {
            if (object->Name() != args[0]) {
                continue;
            }
            const Button::Reach reach = Button::ReachOf(*object);
            if (reach.mEnabled) {
                const Rect area = object->GetComponent<HitArea>()->WorldRect();
                if (!ScrollView::IsFullyVisible(*object, area)) {
                    hidden = hidden.value_or("button " + args[0] + " is not visible (scroll it into view with show " +
                                             args[0] + ")");
                    continue;
                }
                if (const ScrollView* view = ScrollView::Enclosing(*object); view != nullptr && view->IsMoving()) {
                    hidden =
                        hidden.value_or("button " + args[0] + " is in a list that is still moving (wait a few frames)");
                    continue;
                }
            }
            if (reach.mReachable) {
                Tap(object->GetComponent<HitArea>()->WorldRect().center);
                return std::nullopt;
            }
            if (covered == nullptr && reach.mEnabled) {
                covered = object;
                cover = reach.mCover;
            }
        }
        if (covered != nullptr && cover != nullptr) {
            return "button " + args[0] + " is covered by " + PathOf(*cover);
        }
        if (covered != nullptr) {
            return "button " + args[0] + " has no area a tap can reach";
        }
        return hidden.value_or("no visible interactable button named " + args[0]);
    } else if (command == "show") {
        if (args.size() != 1) {
            return usage("show NAME");
        }
        return Show(args[0]);
    } else if (command == "background" || command == "foreground" || command == "quit") {
        if (!args.empty()) {
            return usage(command.c_str());
        }
        const InputEvent::Type type = command == "background"   ? InputEvent::Type::Pause
                                      : command == "foreground" ? InputEvent::Type::Resume
                                                                : InputEvent::Type::Quit;
        mEngine.Deliver(InputEvent{type, {}});
        quit = type == InputEvent::Type::Quit;
    } else if (command == "key") {
        // A key name is one word of printable ASCII, as a keyboard labels its keys ("P", "Space").
        const bool named = args.size() == 1 && args[0].size() <= cMaxKeyNameBytes &&
                           std::all_of(args[0].begin(), args[0].end(), [](char c) { return c > ' ' && c < 0x7f; });
        if (!named) {
            return usage("key NAME (one word of at most " + std::to_string(cMaxKeyNameBytes) + " letters, e.g. P)");
        }
        if (TextInput* keyboard = mEngine.GetPlatform().GetTextInput(); keyboard != nullptr && keyboard->IsEditing()) {
            // As in the window: while a field takes text the keys are the keyboard's.
            std::string name = args[0];
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name == "backspace") {
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::BACKSPACE);
                keyboard->Backspace();
            } else if (name == "return" || name == "enter") {
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::DONE);
                keyboard->Finish();
            } else if (name == "escape") {
                SessionRecorder::NoteTyping(SessionRecorder::eTyping::CANCEL);
                keyboard->Cancel();
            }
            if (!mQueued) {
                Frames(1);
            }
        } else if (mQueued) {
            mEngine.QueueInput(InputEvent::KeyDownOf(args[0]));
        } else {
            Key(args[0]);
        }
    } else if (command == "clock") {
        const auto seconds = args.size() == 1 ? ParseDouble(args[0]) : std::nullopt;
        if (!seconds) {
            return usage("clock +SECONDS (a finite number; negative moves the clock back)");
        }
        if (std::fabs(*seconds) > cMaxClockSeconds) {
            return "clock: at most " + std::to_string(static_cast<long long>(cMaxClockSeconds)) +
                   " seconds (ten years) either way";
        }
        if (!mEngine.Clock().Advance(*seconds)) {
            return "clock: the wall clock would leave the years 1800..2250";
        }
    } else if (command == "screenshot") {
        if (args.size() != 1) {
            return usage("screenshot FILE");
        }
        if (!mEngine.SaveScreenshot(args[0])) {
            return "could not write the screenshot " + args[0];
        }
    } else if (command == "type" || command == "enter") {
        // The platform's keyboard, as the player's typing and the done key would feed it.
        TextInput* keyboard = mEngine.GetPlatform().GetTextInput();
        if (keyboard == nullptr || !keyboard->IsEditing()) {
            return command + ": no keyboard is open (a text field opens it)";
        }
        if (command == "enter") {
            if (!args.empty()) {
                return usage("enter");
            }
            SessionRecorder::NoteTyping(SessionRecorder::eTyping::DONE);
            keyboard->Finish();
        } else {
            const auto text = args.empty() ? std::nullopt : TypedText(mLine);
            if (!text) {
                return usage("type TEXT (the rest of the line, or \"TEXT\" with \\\" and \\\\ inside)");
            }
            SessionRecorder::NoteTyping(SessionRecorder::eTyping::INSERT, *text);
            keyboard->Insert(*text);
        }
        if (!mQueued) {
            Frames(1);
        }
    } else if (const auto custom = mCommands.find(command); custom != mCommands.end()) {
        return custom->second(args);
    } else {
        return "unknown command " + command;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Show(const std::string& name) {
    // The first active button of that name; none to do when one of that name is visible already.
    Ref<SceneObject> target;
    for (SceneObject* object : mEngine.Objects()) {
        const HitArea* area = object->GetComponent<HitArea>();
        if (object->Name() != name || !object->IsActiveInHierarchy() || object->GetComponent<Button>() == nullptr ||
            area == nullptr) {
            continue;
        }
        if (ScrollView::IsFullyVisible(*object, area->WorldRect())) {
            return std::nullopt;
        }
        if (!target) {
            target.Reset(object);
        }
    }
    if (!target) {
        return "no active button named " + name;
    }
    const Ref<ScrollView> view(ScrollView::Enclosing(*target));
    const Rect screen{{0.0f, 0.0f}, {cReferenceWidth, cReferenceHeight}};
    for (int stroke = 0; stroke < cShowMaxStrokes; ++stroke) {
        for (int frame = 0; frame < cShowSettleFrames && view && view->IsMoving(); ++frame) {
            Frames(1);
        }
        const HitArea* area = target ? target->GetComponent<HitArea>() : nullptr;
        if (area == nullptr || !view || !target->IsActiveInHierarchy()) {
            return "button " + name + " went away while its list was scrolled";
        }
        if (view->IsMoving()) {
            return "the list of button " + name + " does not come to rest";
        }
        const Rect rect = area->WorldRect();
        if (ScrollView::IsFullyVisible(*target, rect)) {
            return std::nullopt;
        }
        const std::optional<float> distance = view->RevealDistance(rect);
        if (!distance) {
            return "button " + name + " cannot be scrolled fully into view (larger than its list or beyond its ends)";
        }
        // Drag inside the part of the viewport that is on screen, a little away from its edges.
        const Rect viewport = view->Viewport();
        const float bottom = std::max(viewport.Bottom(), screen.Bottom());
        const float top = std::min(viewport.Top(), screen.Top());
        const float margin = std::min(40.0f, (top - bottom) * 0.1f);
        const float span = (top - bottom) - 2.0f * margin;
        const float least = 2.0f * ScrollView::cTapSlop + 1.0f; // a shorter drag would be a tap
        if (span < least) {
            return "the list of button " + name + " is too small on screen to drag";
        }
        const float direction = *distance > 0.0f ? 1.0f : -1.0f;
        const float length = std::min(std::fabs(*distance), span);
        const Vec2 from{std::clamp(viewport.center.x, screen.Left() + 1.0f, screen.Right() - 1.0f),
                        direction > 0.0f ? bottom + margin : top - margin};
        const Vec2 to = from + Vec2{0.0f, direction * length};
        // A short distance is dragged past and back, so that the touch still becomes a drag; the
        // list follows the finger, so only where it ends counts.
        const Vec2 reach = from + Vec2{0.0f, direction * std::max(length, least)};
        const float before = view->ScrollOffset();
        Down(from);
        Frames(1);
        for (const auto& [start, end] : {std::pair{from, reach}, std::pair{reach, to}}) {
            const float way = std::fabs(end.y - start.y);
            const int steps = static_cast<int>(std::ceil(way / cShowStepUnits));
            for (int i = 1; i <= steps; ++i) {
                Move(start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps)));
                Frames(1);
            }
        }
        // Held still before lifting, so the list does not glide on.
        Frames(cShowHoldFrames);
        Up(to);
        Frames(1);
        if (view && std::fabs(view->ScrollOffset() - before) < 0.25f && !view->IsMoving()) {
            return "the list of button " + name + " did not follow the drag (is something covering it?)";
        }
    }
    return "button " + name + " is still not fully visible after " + std::to_string(cShowMaxStrokes) + " drags";
}

void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !mEngine.QuitRequested(); ++i) {
        mEngine.Step();
    }
}

void ScriptRunner::Down(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchDown, at}); }

void ScriptRunner::Move(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchMove, at}); }

void ScriptRunner::Up(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchUp, at}); }

void ScriptRunner::Key(const std::string& name) {
    mEngine.QueueInput(InputEvent::KeyDownOf(name));
    Frames(1);
}

void ScriptRunner::Tap(Vec2 at) {
    Down(at);
    Frames(1);
    Up(at);
    Frames(1);
}

void ScriptRunner::Drag(Vec2 from, Vec2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
        Frames(1);
    }
    Up(to);
    Frames(1);
}

} // namespace engine
