/*
 * Stores window descriptions by name and works out what an opened window's object is called.
 */
#include "windows/WindowRegistry.h"

#include "engine/TemplateLibrary.h"

std::string WindowDesc::InstanceName() const {
    return !mInstance.empty() ? mInstance : engine::TemplateLibrary::CloneName(mTemplate);
}

void WindowRegistry::Add(WindowDesc window) {
    // Copied first, because the next line moves the window, name included.
    const std::string name = window.mName;
    mWindows.insert_or_assign(name, std::move(window));
}

const WindowDesc* WindowRegistry::Find(const std::string& name) const {
    const auto found = mWindows.find(name);
    return found != mWindows.end() ? &found->second : nullptr;
}
