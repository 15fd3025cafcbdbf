#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the floating income text and the experience orb.
void RegisterHudTemplates(engine::TemplateLibrary& templates);
