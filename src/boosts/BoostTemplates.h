#pragma once

#include "engine/TemplateLibrary.h"

namespace engine {
class SceneObject;
}

class SpeedUpManager;

/// Registers the double-speed window ("speedup") and the speed x2 cut-in ("speedup_cut").
void RegisterBoostTemplates(engine::TemplateLibrary& templates);

/// The main screen's double-speed button (named SpeedUpOpen) with its countdown, and the
/// speed-up manager that shows its state on it. Built under `canvas` before the window root, so
/// that windows cover it.
SpeedUpManager& BuildSpeedUpButton(engine::SceneObject& canvas);
