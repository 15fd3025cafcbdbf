#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

/// What the developer tools' buttons do in parts of the game above the windows (the drone, double
/// speed), registered by those parts: the debug window knows the buttons, not the managers. A
/// button whose action nobody registered does nothing but say so.
class DebugActions {
public:
    static constexpr const char* cDrone = "drone";                 ///< a drone at once
    static constexpr const char* cSpeedUpOff = "speedUpOff";       ///< double speed ends on the next frame
    static constexpr const char* cAddBonusCount = "addBonusCount"; ///< the drone prize count set high
    static constexpr std::int32_t cBonusCount = 100;               ///< what that sets it to

    static DebugActions& Of(engine::Engine& engine) { return engine.Registry<DebugActions>(); }

    void Add(const std::string& name, std::function<void()> action) { mActions[name] = std::move(action); }
    /// Runs the action; false (and one error line) when none is registered under that name.
    bool Run(const std::string& name) const;

private:
    std::map<std::string, std::function<void()>> mActions;
};
