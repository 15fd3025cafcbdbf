#pragma once

#include "engine/TemplateLibrary.h"

/// Height at which the buff sparkles start, near the bottom of the screen; the wallet picks x.
inline constexpr float cBuffSparkleY = -820.0f;

/// Registers the floating income text and the experience orb.
void RegisterHudTemplates(engine::TemplateLibrary& templates);
