#pragma once

#include "windows/SceneBase.h"

#include <string>
#include <vector>

/// The notices window of the developer tools: the licence notices of the libraries and fonts the
/// game is built with, one heading per component, in a scrolling list. Its whole content is in
/// its template, which reads the notices shipped under "licenses/".
class Scene_LicenseSC : public SceneBase {
public:
    /// One component of the index: the notice's resource name and its heading.
    struct Component {
        std::string mName;
        std::string mHeading;
    };
    /// The components of an index text: one a line, the notice's name, a space and the heading;
    /// blank lines and lines starting with "#" are skipped, as is a line with no heading.
    static std::vector<Component> ParseIndex(const std::string& text);
    /// A notice as the window shows it, before it is broken into lines as wide as the list: tabs
    /// as spaces, carriage returns and the line breaks at its end dropped.
    static std::string Prepare(const std::string& notice);

    /// Plays the opening again: the sound, and the pop-up from the panel's current size.
    void Open();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};
