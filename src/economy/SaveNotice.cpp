/*
 * Puts a dark band with a short text over the scene's canvas and has the engine remove it after a
 * set time. The public methods pick the name, text and duration, and the private Show builds the
 * band. The object's name is the only state: while the engine finds one of that name, a further
 * request does nothing.
 */
#include "economy/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/GameText.h"

void SaveNotice::ShowSaveFailed(engine::Engine& engine) {
    Show(engine, cFailedName, GameText("save.failed"), cSeconds);
}

void SaveNotice::ShowLoadReport(engine::Engine& engine, const SaveDataBase::LoadReport& report) {
    // Both outcomes share one name, so only one such band is up; any other state shows nothing.
    if (report.mState == SaveDataBase::eLoad::RESTORED) {
        Show(engine, cRestoredName, GameText("save.restored"), cLoadReportSeconds);
    } else if (report.mState == SaveDataBase::eLoad::LOST) {
        Show(engine, cRestoredName, GameText("save.lost"), cLoadReportSeconds);
    }
}

void SaveNotice::Show(engine::Engine& engine, const char* name, const std::string& text, float seconds) {
    if (engine.FindObject(name) != nullptr) {
        return; // the player is being told already
    }
    engine::SceneObject* canvas = engine.FindObject("Canvas");
    if (canvas == nullptr) {
        return;
    }
    // Made last under the canvas, so it is drawn above everything else on the screen.
    engine::Image& band =
        engine::Layout::Panel(*canvas, name, engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, {0.0f, 0.0f}, {1080.0f, 220.0f});
    engine::Label& line = engine::Layout::Text(band.Object(), "Text", text, 52.0f, engine::Color::White(), {0.0f, 0.0f},
                                               {1000.0f, 190.0f});
    // The text varies in length, so it shrinks to stay inside the band.
    line.mShrinkToFit = true;
    engine.Destroy(band.Object(), seconds);
}
