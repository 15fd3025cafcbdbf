#pragma once

namespace engine {
class Engine;
}

/// Builds the title scene: artwork, the game's name and the start button.
void BuildTitleScene(engine::Engine& engine);
/// Builds the game scene "SampleScene": the managers, the yard, the track and its areas.
void BuildMainScene(engine::Engine& engine);
