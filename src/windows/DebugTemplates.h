#pragma once

#include "engine/TemplateLibrary.h"

namespace engine {
class SceneObject;
}

/// Registers the developer tools' windows: the debug window "prefabs/Scene_DebugWindow" and the
/// notices window "prefabs/Scene_LicenseSC".
void RegisterDebugTemplates(engine::TemplateLibrary& templates);

/// The main screen's opener of the debug window, `DebugOpen`; the scene makes it only in
/// developer mode.
void BuildDebugOpener(engine::SceneObject& canvas);
