#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the stage cut-in.
void RegisterCutinTemplates(engine::TemplateLibrary& templates);
