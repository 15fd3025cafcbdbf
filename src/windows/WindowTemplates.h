#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the windows of the game screen: the rank-up window, the new-train reveal, the
/// congratulation card and the caution dialog.
void RegisterWindowTemplates(engine::TemplateLibrary& templates);
