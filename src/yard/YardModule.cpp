/*
 * Hooks the yard into the engine: its templates go into the template library, and two save
 * sections look up their manager only when a save runs, so a save without that manager skips the
 * section.
 */
#include "yard/YardModule.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "foundation/SaveSections.h"
#include "yard/TrainManager.h"
#include "yard/YardTemplates.h"

void YardModule::Register(engine::Engine& engine) {
    RegisterYardTemplates(engine.Templates());
    SaveSections& sections = engine.Registry<SaveSections>();
    sections.Add({.mName = "player", .mOrder = 20, .mSave = [] {
                      if (UserData* user = UserData::Instance()) {
                          user->Save();
                      }
                  }});
    sections.Add({.mName = "yard", .mOrder = 30, .mSave = [] {
                      if (TrainManager* yard = TrainManager::Instance()) {
                          yard->Save();
                      }
                  }});
}
