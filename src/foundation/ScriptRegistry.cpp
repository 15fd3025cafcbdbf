/*
 * Passes commands straight to the runner but keeps state sections, which each State call filters
 * by scene, sorts and runs on one shared JSON object.
 */
#include "foundation/ScriptRegistry.h"

#include "engine/Engine.h"

#include <algorithm>

void ScriptRegistry::AddCommand(const std::string& name, engine::ScriptRunner::Handler handler) {
    mRunner.AddCommand(name, std::move(handler));
}

void ScriptRegistry::AddStateSection(const std::string& scene, const std::string& name, StateSection section) {
    mSections.push_back(Section{scene, name, std::move(section)});
}

ScriptRegistry::Json ScriptRegistry::State() const {
    const engine::Engine& engine = engine::Engine::Current();
    Json state;
    state["frame"] = engine.FrameCount();
    state["scene"] = engine.SceneName();

    // A name not in mOrder ranks as mOrder.size(), after the listed ones: with two names listed,
    // they rank 0 and 1, any other 2.
    auto rank = [this](const Section& section) {
        const auto found = std::find(mOrder.begin(), mOrder.end(), section.mName);
        return static_cast<std::size_t>(found - mOrder.begin());
    };
    std::vector<const Section*> sections;
    for (const Section& section : mSections) {
        if (section.mScene == engine.SceneName()) {
            sections.push_back(&section);
        }
    }
    // Must be stable: unlisted sections tie, and only stability keeps their registration order.
    std::stable_sort(sections.begin(), sections.end(),
                     [&](const Section* a, const Section* b) { return rank(*a) < rank(*b); });
    for (const Section* section : sections) {
        section->mWrite(state);
    }
    return state;
}
