#include "hud/Toast.h"
#include "support/GameFixture.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

using ResourceNamesTest = GameFixture;

// Every resource the game asks for by name exists, so a typo shows here and not as an empty
// image in play.
TEST_F(ResourceNamesTest, EveryNamedResourceExists) {
    Frames(1);
    engine::Resources& resources = Engine().GetResources();
    std::vector<std::string> sprites = {"sprites/train/train_box",
                                        "sprites/train/train_box_shop",
                                        "sprites/train/train_box_bonus",
                                        "sprites/icon_arrow_on",
                                        "sprites/icon_arrow_off",
                                        "sprites/zabuton",
                                        "sprites/start_area",
                                        "sprites/trash",
                                        "sprites/track",
                                        "sprites/ui/label_plate",
                                        Toast::cSprite,
                                        "sprites/ui/button_start",
                                        "sprites/title/title_bg",
                                        "sprites/title/logo_base",
                                        "sprites/NavChar/navi_a1",
                                        "sprites/NavChar/navi_a2",
                                        "sprites/NavChar/navi_eye"};
    for (const char* stage : {"bg01", "bg02", "bg03", "bg04"}) {
        sprites.push_back(std::string("sprites/background/") + stage);
    }
    for (const char* guide : {"zukan",
                              "zukan_eng",
                              "zukan_new",
                              "book_panel",
                              "header",
                              "page",
                              "page_plate",
                              "page_rail",
                              "arrow_next",
                              "arrow_back",
                              "zukan_sitajiki",
                              "zukan_sitajiki_rare",
                              "zukan_rareget_icon",
                              "zukan_rareget_icon_eng",
                              "zukan_sikaku",
                              "zukan_sikaku_rare",
                              "zukan_rare_memo",
                              "zukan_rare_memo_eng",
                              "detail_panel",
                              "rare_button",
                              "rare_icon",
                              "sun_1",
                              "sun_2",
                              "sun_3",
                              "train_1",
                              "train_2",
                              "train_3",
                              "train_4"}) {
        sprites.push_back(std::string("sprites/guide/") + guide);
    }
    for (const char* effect : {"star", "spark", "glow", "puff", "dust", "confetti", "coin", "ring"}) {
        sprites.push_back(std::string("sprites/effect/") + effect);
    }
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= TrainManager::cMaxLevel; ++id) {
        ids.push_back(id);
    }
    for (std::int32_t id = TrainManager::cSpecialID; id < TrainManager::cSpecialID + 4; ++id) {
        ids.push_back(id);
    }
    for (std::int32_t id : ids) {
        const auto* data = Yard().GetTrainData(id);
        ASSERT_NE(data, nullptr) << id;
        for (const char* pose : {"1", "2", "1r", "2r", "3"}) {
            sprites.push_back("sprites/train/" + data->mFileName + pose);
        }
    }
    for (const auto& path : sprites) {
        const auto sprite = resources.LoadSprite(path);
        EXPECT_NE(sprite, nullptr) << path;
        if (sprite) {
            EXPECT_GT(sprite->mSize.x, 0.0f) << path;
        }
    }
    for (int i = 1; i <= 15; ++i) {
        const std::string name = "Sound/SE/train_se" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_NE(resources.LoadAudio(name), nullptr) << name;
    }
    EXPECT_NE(resources.LoadAudio("Sound/BGM/train01_bgm01"), nullptr);
    EXPECT_NE(resources.LoadAnimation("animations/train"), nullptr);
    EXPECT_NE(resources.LoadMaterial("Effect/hikari_wh"), nullptr);
    for (const auto& path : Engine().Templates().Paths()) {
        EXPECT_NE(Engine().Instantiate(path), nullptr) << path;
    }
}

} // namespace
