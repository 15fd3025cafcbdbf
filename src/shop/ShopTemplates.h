#pragma once

#include "engine/TemplateLibrary.h"

namespace engine {
class SceneObject;
}

/// Registers the shop's templates: the shop window with its two row templates, the
/// item-received window and the medal exchange panel.
void RegisterShopTemplates(engine::TemplateLibrary& templates);

/// Builds the main screen's shop controls on `parent`: the button that opens the shop
/// ("ShopOpen") and the home buy button ("HomeTrainBuy").
void BuildShopButtons(engine::SceneObject& parent);
