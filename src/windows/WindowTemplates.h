#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the windows of the game screen: the rank-up window, the new-train reveal, the
/// congratulation card, the caution dialog, the offline income window and the rewarded video's card.
void RegisterWindowTemplates(engine::TemplateLibrary& templates);
