#include "engine/ScriptRunner.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"

#include <charconv>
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
        for (SceneObject* object : mEngine.Objects()) {
            const Button* button = object->GetComponent<Button>();
            const HitArea* area = object->GetComponent<HitArea>();
            if (object->Name() == args[0] && object->IsActiveInHierarchy() && button != nullptr &&
                button->IsInteractable() && area != nullptr) {
                Tap(area->WorldRect().center);
                return std::nullopt;
            }
        }
        return "no visible interactable button named " + args[0];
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
