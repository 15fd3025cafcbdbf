#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the drone bonus's templates: the drone, its window and the gold glow of a bonus box.
void RegisterBonusTemplates(engine::TemplateLibrary& templates);
