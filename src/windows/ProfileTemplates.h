#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the profile window "prefabs/Scene_PlayerProfile": the main tab with the name field,
/// the settings tab with the two sound switches.
void RegisterProfileTemplates(engine::TemplateLibrary& templates);
