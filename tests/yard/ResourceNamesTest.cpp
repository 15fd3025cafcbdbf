// The names the game asks its resources by: every one resolves, and every one lives in its
// folder's assets header (src/<folder>/<Folder>Assets.h), where the test takes them from.

#include "app/AppAssets.h"
#include "book/BookAssets.h"
#include "boosts/BGChange.h"
#include "boosts/BoostsAssets.h"
#include "economy/EconomyAssets.h"
#include "economy/UserData.h"
#include "foundation/FoundationAssets.h"
#include "hud/HudAssets.h"
#include "services/ServicesAssets.h"
#include "shop/ShopAssets.h"
#include "shop/ShopManager.h"
#include "support/GameFixture.h"
#include "support/SourceScan.h"
#include "tutorial/TutorialAssets.h"
#include "windows/Scene_LicenseSC.h"
#include "windows/WindowsAssets.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using Names = std::span<const char* const>;

// The navigator's template is kept, unlike in most tests, so that its name is checked too.
class ResourceNamesTest : public GameFixture {
protected:
    void SetUp() override {
        mWithTutorial = true;
        GameFixture::SetUp();
    }
};

// Every resource the game asks for by name exists, so a typo shows here and not as an empty
// image or a silent sound in play: the names of every assets header, and the names the code
// completes from their folders and prefixes (a train's pictures, an item's, the backgrounds).
TEST_F(ResourceNamesTest, EveryNamedResourceExists) {
    Frames(1);
    engine::Resources& resources = Engine().GetResources();
    auto sprite = [&](const std::string& path) {
        const auto loaded = resources.LoadSprite(path);
        EXPECT_NE(loaded, nullptr) << path;
        if (loaded) {
            EXPECT_GT(loaded->mSize.x, 0.0f) << path;
        }
    };
    auto sound = [&](const std::string& name) {
        EXPECT_NE(resources.LoadAudio(HudAssets::cSoundFolder + name), nullptr) << name;
    };
    auto text = [&](const std::string& path) { EXPECT_NE(resources.LoadText(path), nullptr) << path; };

    for (Names names :
         std::initializer_list<Names>{AppAssets::cSprites, BookAssets::cSprites, BoostsAssets::cSprites,
                                      HudAssets::cSprites, ServicesAssets::cSprites, ShopAssets::cSprites,
                                      TutorialAssets::cSprites, WindowsAssets::cSprites, YardAssets::cSprites}) {
        for (const char* name : names) {
            sprite(name);
        }
    }
    for (Names names : std::initializer_list<Names>{
             BookAssets::cTemplates, BoostsAssets::cTemplates, HudAssets::cTemplates, ServicesAssets::cTemplates,
             ShopAssets::cTemplates, TutorialAssets::cTemplates, WindowsAssets::cTemplates, YardAssets::cTemplates}) {
        for (const char* name : names) {
            EXPECT_NE(Engine().Templates().Find(name), nullptr) << name;
        }
    }
    for (Names names : std::initializer_list<Names>{BookAssets::cSounds, BoostsAssets::cSounds, ServicesAssets::cSounds,
                                                    ShopAssets::cSounds, TutorialAssets::cSounds,
                                                    WindowsAssets::cSounds, YardAssets::cSounds}) {
        for (const char* name : names) {
            sound(name);
        }
    }
    for (const char* path : HudAssets::cMusicPaths) {
        EXPECT_NE(resources.LoadAudio(path), nullptr) << path;
    }
    for (Names names : std::initializer_list<Names>{BoostsAssets::cAnimations, YardAssets::cAnimations}) {
        for (const char* name : names) {
            EXPECT_NE(resources.LoadAnimation(name), nullptr) << name;
        }
    }
    for (const char* name : YardAssets::cMaterials) {
        EXPECT_NE(resources.LoadMaterial(name), nullptr) << name;
    }
    for (Names names : std::initializer_list<Names>{FoundationAssets::cTexts, WindowsAssets::cTexts}) {
        for (const char* name : names) {
            text(name);
        }
    }

    // What the code completes, prefix by prefix; a prefix of a header that is not completed
    // here fails below, so a new one gets its check.
    std::set<std::string> completed;
    auto prefix = [&](const char* folder) {
        completed.insert(folder);
        return std::string(folder);
    };
    for (const char* table : {TrainManager::cCatalogue, ShopManager::cCatalogue, UserData::cRankTable,
                              UserData::cRewardTable, UserData::cBoxTable}) {
        text(prefix(FoundationAssets::cTableFolder) + table);
    }
    prefix(HudAssets::cSoundFolder); // every sound above
    std::vector<std::int32_t> trains;
    for (std::int32_t id = 1; id <= TrainManager::cMaxLevel; ++id) {
        trains.push_back(id);
    }
    for (std::int32_t id = TrainManager::cSpecialID; id <= TrainManager::cLastSpecialID; ++id) {
        trains.push_back(id);
    }
    prefix(YardAssets::cTrainSpriteFolder);
    for (std::int32_t id : trains) {
        const TrainManager::TrainData* data = Yard().GetTrainData(id);
        ASSERT_NE(data, nullptr) << id;
        for (const char* pose : YardAssets::cTrainPoses) {
            sprite(data->Sprite(pose));
        }
    }
    // The effects played by name are templates of that folder.
    const std::string effects = prefix(YardAssets::cEffectFolder);
    EXPECT_NE(Engine().Templates().Find(effects + "Effect_Merge"), nullptr);
    ASSERT_FALSE(ShopManager::Instance()->Items().empty());
    for (const auto& [id, item] : ShopManager::Instance()->Items()) {
        sprite(prefix(EconomyAssets::cItemSpriteFolder) + item.mFileName);
    }
    for (const char* background : EconomyAssets::cBackgrounds) {
        sprite(prefix(EconomyAssets::cBackgroundFolder) + background);
    }
    for (std::int32_t rank = 1; const UserDataInfo* info = UserData::Instance()->GetUserDataInfo(rank); ++rank) {
        sprite(EconomyAssets::cBackgroundFolder + info->BGFile());
    }
    for (int picture = 1; picture <= BookAssets::cHeaderSunPictures; ++picture) {
        sprite(prefix(BookAssets::cHeaderSunFolder) + std::to_string(picture));
    }
    for (int picture = 1; picture <= BookAssets::cHeaderTrainPictures; ++picture) {
        sprite(prefix(BookAssets::cHeaderTrainFolder) + std::to_string(picture));
    }
    // The stage cut-in announces stages 2 to 4, one for each stage announcement.
    for (int stage = 2; stage <= 1 + BGChange::cMaxCount; ++stage) {
        sprite(prefix(TutorialAssets::cStageSpriteFolder) + std::to_string(stage));
    }
    const auto index = resources.LoadText(WindowsAssets::cLicenseIndex);
    ASSERT_NE(index, nullptr);
    for (const Scene_LicenseSC::Component& notice : Scene_LicenseSC::ParseIndex(index->mText)) {
        text(prefix(WindowsAssets::cLicenseFolder) + notice.mName);
    }
    std::set<std::string> prefixes;
    for (Names names : std::initializer_list<Names>{
             BookAssets::cPrefixes, EconomyAssets::cPrefixes, FoundationAssets::cPrefixes, HudAssets::cPrefixes,
             TutorialAssets::cPrefixes, WindowsAssets::cPrefixes, YardAssets::cPrefixes}) {
        prefixes.insert(names.begin(), names.end());
    }
    EXPECT_EQ(completed, prefixes);

    for (const auto& path : Engine().Templates().Paths()) {
        EXPECT_NE(Engine().Instantiate(path), nullptr) << path;
    }
}

// A resource path or a sound name is written once, in its folder's assets header, and each
// name there is in one of the header's lists, so the test above checks it.
TEST(ResourceNamesSourceTest, ResourceNamesAreWrittenOnlyInTheAssetsHeaders) {
    static const std::regex resource(
        R"(^(sprites|prefabs|Prefabs|animations|Effect|Sound|csv|text|licenses)/.*|^train_se.*)");
    static const std::regex scalar(R"(inline constexpr const char\* (c\w+) = ")");
    static const std::regex list(R"(inline constexpr const char\* c\w+\[\] = \{([^}]*)\})");
    static const std::regex name(R"(c\w+)");
    std::vector<std::string> scattered;
    std::vector<std::string> unlisted;
    const std::vector<SourceScan::SourceFile> sources = SourceScan::Sources();
    ASSERT_GT(sources.size(), 100u) << "the sources are read from RAILYARD_SOURCE_DIR";
    int headers = 0;
    for (const SourceScan::SourceFile& file : sources) {
        if (file.mPath.starts_with("engine/")) {
            continue; // the engine names no resource of the game
        }
        if (file.mPath.ends_with("Assets.h")) {
            ++headers;
            std::set<std::string> listed;
            for (auto it = std::sregex_iterator(file.mText.begin(), file.mText.end(), list);
                 it != std::sregex_iterator(); ++it) {
                const std::string items = (*it)[1].str();
                for (auto n = std::sregex_iterator(items.begin(), items.end(), name); n != std::sregex_iterator();
                     ++n) {
                    listed.insert(n->str());
                }
            }
            for (auto it = std::sregex_iterator(file.mText.begin(), file.mText.end(), scalar);
                 it != std::sregex_iterator(); ++it) {
                if (!listed.contains((*it)[1].str())) {
                    unlisted.push_back(file.mPath + ": " + (*it)[1].str());
                }
            }
            continue;
        }
        for (const SourceScan::Literal& literal : SourceScan::Literals(file.mText)) {
            if (std::regex_match(literal.mText, resource)) {
                scattered.push_back(file.mPath + ":" + std::to_string(literal.mLine) + ": \"" + literal.mText + "\"");
            }
        }
    }
    EXPECT_GT(headers, 0);
    EXPECT_EQ(scattered, std::vector<std::string>{});
    EXPECT_EQ(unlisted, std::vector<std::string>{});
}

} // namespace
