#pragma once

#include "engine/Routine.h"
#include "foundation/SceneSingleton.h"

#include <filesystem>
#include <string>
#include <vector>

/// Shares a screenshot of the screen with a short text and the link to the game's store page:
/// the screen is captured into "image.png" in the data folder and, once the file is there,
/// handed with the text and the link to the platform's share sheet. The routine runs on this
/// controller, so it carries on when the window it was started from closes. The player sees a
/// short confirmation (or that it failed) at the bottom of the screen.
class ShareController : public SceneSingleton<ShareController> {
public:
    static constexpr const char* cImageFile = "image.png";
    static constexpr const char* cNoticeName = "ShareNotice";
    static constexpr float cNoticeSeconds = 2.5f; ///< how long the confirmation stays

    /// The data folder followed by "/image.png".
    std::string imagePath() const;
    /// The text by device language; it ends with a line break.
    std::string ShareText() const;
    /// The short link to the game's store page (a build setting).
    std::string ShareURL() const;

    /// Starts the screenshot-and-share routine on this controller.
    void Share();
    /// Deletes the last screenshot, captures the screen and shares once the file exists,
    /// checking once a frame.
    engine::Routine _Share();
    /// Only captures the screen into "image.png".
    void B_Take();
    /// Shares the text and the link, without a picture.
    void B_Share();
    /// Shares the text, the link and whatever the file at imagePath holds.
    void B_ShareImage();

    /// Files the share sheet wrote so far in this scene, relative to the data folder, in order.
    const std::vector<std::string>& Written() const { return mWritten; }
    /// Shares the sheet took so far in this scene.
    int Shares() const { return mShares; }

private:
    void Open(const std::filesystem::path& image);
    void ShowNotice(bool shared);

    std::vector<std::string> mWritten;
    int mShares = 0;
};
