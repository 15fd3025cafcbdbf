#include "engine/ScriptRunner.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/ScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

namespace engine {

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : mEngine(engine), mOut(out) {}

void ScriptRunner::AddCommand(const std::string& name, Handler handler) { mCommands[name] = std::move(handler); }

std::optional<int> ScriptRunner::ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ScriptRunner::ParseFloat(const std::string& text) {
    const std::string digits = !text.empty() && text.front() == '+' ? text.substr(1) : text;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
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
        if (const auto error = Execute(words, quit)) {
            mOut.flush();
            std::cerr << "line " << number << ": " << *error << '\n';
            return 2;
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
    auto point = [&](std::size_t at, Vec2& out) -> bool {
        const auto x = ParseFloat(args[at]);
        const auto y = ParseFloat(args[at + 1]);
        if (!x || !y) {
            return false;
        }
        out = {*x, *y};
        return true;
    };
    auto usage = [&](const char* form) { return std::optional<std::string>(std::string("usage: ") + form); };

    if (command == "frames") {
        const auto count = args.size() == 1 ? ParseInt(args[0]) : std::nullopt;
        if (!count || *count < 0) {
            return usage("frames N (N >= 0)");
        }
        Frames(*count);
    } else if (command == "down" || command == "move" || command == "up" || command == "tap") {
        Vec2 at;
        if (args.size() != 2 || !point(0, at)) {
            return usage((command + " X Y").c_str());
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
        Vec2 from;
        Vec2 to;
        const auto steps = args.size() == 5 ? ParseInt(args[4]) : std::optional<int>(10);
        if ((args.size() != 4 && args.size() != 5) || !point(0, from) || !point(2, to) || !steps || *steps < 1) {
            return usage("drag X1 Y1 X2 Y2 [STEPS >= 1]");
        }
        Drag(from, to, *steps);
    } else if (command == "press") {
        if (args.size() != 1) {
            return usage("press NAME");
        }
        std::optional<std::string> hidden;
        for (SceneObject* object : mEngine.Objects()) {
            const Button* button = object->GetComponent<Button>();
            const HitArea* area = object->GetComponent<HitArea>();
            if (object->Name() == args[0] && object->IsActiveInHierarchy() && button != nullptr &&
                button->IsInteractable() && area != nullptr) {
                // A button clipped by its list, even in part, is not pressed where the player
                // cannot see it; nor while its list still moves under the finger.
                if (!ScrollView::IsFullyVisible(*object, area->WorldRect())) {
                    hidden = hidden.value_or("button " + args[0] + " is not visible (scroll it into view with show " +
                                             args[0] + ")");
                    continue;
                }
                if (const ScrollView* view = ScrollView::Enclosing(*object); view != nullptr && view->IsMoving()) {
                    hidden =
                        hidden.value_or("button " + args[0] + " is in a list that is still moving (wait a few frames)");
                    continue;
                }
                Tap(area->WorldRect().center);
                return std::nullopt;
            }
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
    } else if (command == "clock") {
        const auto seconds = args.size() == 1 ? ParseFloat(args[0]) : std::nullopt;
        if (!seconds) {
            return usage("clock +SECONDS");
        }
        mEngine.Clock().Advance(*seconds);
    } else if (command == "screenshot") {
        if (args.size() != 1) {
            return usage("screenshot FILE");
        }
        if (!mEngine.SaveScreenshot(args[0])) {
            return "could not write the screenshot " + args[0];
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
