/*
 * Registers the HUD templates and a save section whose callback looks up the SoundManager only
 * when it runs, so without an instance at that moment it stores nothing.
 */
#include "hud/HudModule.h"

#include "engine/Engine.h"
#include "foundation/SaveSections.h"
#include "hud/HudTemplates.h"
#include "hud/SoundManager.h"

void HudModule::Register(engine::Engine& engine) {
    RegisterHudTemplates(engine.Templates());
    engine.Registry<SaveSections>().Add({.mName = "sound", .mOrder = 50, .mSave = [] {
                                             if (SoundManager* sound = SoundManager::Instance()) {
                                                 sound->Save();
                                             }
                                         }});
}
