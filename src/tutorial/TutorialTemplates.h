#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the navigator's tutorial window (`tutorial`).
void RegisterTutorialTemplates(engine::TemplateLibrary& templates);
