#pragma once

#include "engine/TemplateLibrary.h"

namespace engine {
class SceneObject;
}

/// Registers the train book's templates: the book window, its page, its entry and the detail card.
void RegisterBookTemplates(engine::TemplateLibrary& templates);

/// The book button of the main screen with its "new" badge (hidden), under `canvas`.
void BuildGuideButton(engine::SceneObject& canvas);
