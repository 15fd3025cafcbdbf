/*
 * Splits the licence index into names and headings and tidies the text of a notice, both without
 * touching window state; the window itself only runs the opening and the per-frame work.
 */
#include "windows/Scene_LicenseSC.h"

#include <sstream>

std::vector<Scene_LicenseSC::Component> Scene_LicenseSC::ParseIndex(const std::string& text) {
    std::vector<Component> components;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t space = line.find(' ');
        // Only the first space splits, so "foo Foo Library" gives "foo" and "Foo Library". A space
        // in front means no name.
        if (space == std::string::npos || space == 0 || space + 1 >= line.size()) {
            continue;
        }
        components.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return components;
}

std::string Scene_LicenseSC::Prepare(const std::string& notice) {
    std::string clean;
    clean.reserve(notice.size());
    for (const char c : notice) {
        if (c == '\t') {
            clean += "    ";
        } else if (c != '\r') {
            clean += c;
        }
    }
    // Carriage returns are already gone here, so trailing "\r\n" pairs are dropped too.
    while (!clean.empty() && clean.back() == '\n') {
        clean.pop_back();
    }
    return clean;
}

void Scene_LicenseSC::OnFirstFrame() { Initialize(true); }

void Scene_LicenseSC::Open() { Initialize(true); }

void Scene_LicenseSC::OnFrame() { MainLoop(); }
