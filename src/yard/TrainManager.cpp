#include "yard/TrainManager.h"

#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "foundation/CSVReader.h"
#include "hud/SoundManager.h"
#include "yard/Arrows.h"
#include "yard/Train.h"
#include "yard/Zabuton.h"

#include <string>

using engine::SceneObject;

namespace {

/// One tier of the rarity roll: trains up to an identifier, from a rank on, get one 5 % draw.
struct RareTier {
    std::int32_t mMaxID;
    std::int32_t mMinRank;
};
constexpr RareTier cRareTiers[] = {{6, 5}, {13, 10}, {20, 15}, {27, 20}};

} // namespace

void TrainManager::SetLayout(Arrows& arrows, SceneObject& trainRoot, SceneObject& zabutonRoot, SceneObject& ui) {
    mArrows.Reset(&arrows);
    mTrainRoot.Reset(&trainRoot);
    mZabutonRoot.Reset(&zabutonRoot);
    mUI.Reset(&ui);
}

// Start-up ----------------------------------------------------------------------------------

void TrainManager::OnFirstFrame() {
    mIsBoost = false;
    LoadTrainData();
    GetArrows().Init();
    // A saved yard is restored here once saves exist; a new game gets its slots and one box.
    const std::int32_t slots = UserData::Instance()->GetNowUserData().HaveTrainNum();
    for (std::int32_t i = 0; i < slots; ++i) {
        mTrainDic[i] = engine::Ref<Train>();
    }
    InstantiateZabuton();
    CreateTrain(1, eTrainState::BOX);
    mHighestTrain = 1;
    mLeaveTime = 0;
    mIsActive = true;
    mIsLoad = true;
}

void TrainManager::LoadTrainData() {
    const auto table = CSVReader::Instance()->ReadCSV(cCatalogue);
    if (!table) {
        throw TableError(std::string(cCatalogue) + ": table missing");
    }
    for (std::size_t i = 1; i < table->size(); ++i) {
        const CSVReader::Row& row = (*table)[i];
        TrainData data;
        data.ID = CSVReader::ToInt(row, 0, cCatalogue);
        data.TrainName = CSVReader::ToText(row, 1, cCatalogue);
        data.FileName = CSVReader::ToText(row, 2, cCatalogue);
        data.Level = CSVReader::ToInt(row, 3, cCatalogue);
        data.Speed = CSVReader::ToFloat(row, 4, cCatalogue);
        data.Profit = CSVReader::ToU64(row, 5, cCatalogue);
        data.Price = CSVReader::ToU64(row, 6, cCatalogue);
        data.Profile = CSVReader::ToText(row, 7, cCatalogue);
        data.TrainNameEng = CSVReader::ToText(row, 8, cCatalogue);
        data.ProfileEng = CSVReader::ToText(row, 9, cCatalogue);
        if (!mTrainDataDic.emplace(data.ID, data).second) {
            throw TableError(std::string(cCatalogue) + ": train " + std::to_string(data.ID) + " appears twice");
        }
        mCatalogueOrder.push_back(data.ID);

        // Layers made later are drawn above earlier ones: later rows stand above earlier rows.
        SceneObject& layer = GetEngine().CreateObject(std::to_string(data.ID), mTrainRoot.Get());
        layer.Transform().SetAnchoredPosition(mTrainRoot->Transform().AnchoredPosition());
        layer.Transform().SetSize(mTrainRoot->Transform().Size());
        layer.Transform().SetLocalScale(1.0f);
        mLayers[data.ID].Reset(&layer);

        mTrainCountList[data.ID] = 0;
        mRareTrainCount[data.ID] = 0;
    }
}

// Catalogue ---------------------------------------------------------------------------------

const TrainManager::TrainData* TrainManager::GetTrainData(std::int32_t target) const {
    const auto found = mTrainDataDic.find(target);
    return found == mTrainDataDic.end() ? nullptr : &found->second;
}

std::int32_t TrainManager::GetTrainTotalCount(std::int32_t id) const { return mTrainCountList.at(id); }

std::int32_t TrainManager::GetRareTrainCount(std::int32_t id) const { return mRareTrainCount.at(id); }

SceneObject* TrainManager::Layer(std::int32_t id) const {
    const auto found = mLayers.find(id);
    return found == mLayers.end() ? nullptr : found->second.Get();
}

// Creating trains ---------------------------------------------------------------------------

SceneObject* TrainManager::CreateTrain(std::int32_t train_id, eTrainState pattern) {
    return CreateTrain(train_id, false, pattern);
}

SceneObject* TrainManager::CreateTrain(std::int32_t train_id, bool rare, eTrainState pattern) {
    for (const auto& [slot, train] : mTrainDic) {
        if (!train) {
            return InstantiateTrain(train_id, slot, pattern, rare);
        }
    }
    if (pattern == eTrainState::BOX_BONUS && mTrainStock.size() < cMaxWaitingBoxes) {
        mTrainStock.push_back(train_id);
    }
    return nullptr;
}

SceneObject* TrainManager::CreateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern) {
    if (pos_id < 0) {
        return nullptr;
    }
    return InstantiateTrain(train_id, pos_id, pattern, false);
}

SceneObject* TrainManager::InstantiateTrain(std::int32_t train_id, std::int32_t pos_id, eTrainState pattern,
                                            bool rare) {
    engine::Engine& engine = GetEngine();
    SceneObject* layer = Layer(train_id);
    const TrainData* data = GetTrainData(train_id);
    if (layer == nullptr || data == nullptr) {
        throw TableError(std::string(cCatalogue) + ": no train " + std::to_string(train_id));
    }
    SceneObject* object = engine.Instantiate(Train::cTemplate, layer);
    Train* train = object != nullptr ? object->GetComponent<Train>() : nullptr;
    if (train == nullptr) {
        throw std::runtime_error(std::string(Train::cTemplate) + " does not make a train");
    }
    object->SetTag(Train::cTag);
    mTrainDic[pos_id].Reset(train);
    train->Initialization();
    train->SetID(train_id);
    train->SetRare(rare ? true : RareTrainCheck(train_id, false));
    if (mIsLoad) {
        mTrainCountList[train_id] += 1;
        if (train->Rare()) {
            mRareTrainCount[train_id] += 1;
        }
    }
    train->SetFileName("train/" + data->FileName);
    train->SetLevel(data->Level);
    train->SetSpeed(data->Speed);
    train->SetProfit(data->Profit);
    train->SetKey(pos_id);
    train->SetBasePosition(GetTrainPosition(pos_id));
    train->SetHomeLayer(*layer);
    train->ChangeState(pattern);
    train->SetIsActive(mIsActive);
    train->ChangeBoost(mIsBoost);
    return object;
}

bool TrainManager::RareTrainCheck(std::int32_t id, bool kakutei) {
    if (kakutei) {
        return true;
    }
    const std::int32_t rank = UserData::Instance()->Rank();
    engine::Random& random = GetEngine().GetRandom();
    for (const RareTier& tier : cRareTiers) {
        if (id <= tier.mMaxID && rank >= tier.mMinRank && random.Range(0, 100) % 20 == 0) {
            return true;
        }
    }
    return false;
}

// The yard ----------------------------------------------------------------------------------

engine::Vec3 TrainManager::GetTrainPosition(std::int32_t index) {
    return {-235.0f + 235.0f * static_cast<float>(index % 3), 345.0f - 215.0f * static_cast<float>(index / 3), 0.0f};
}

Train* TrainManager::TrainAt(std::int32_t slot) const {
    const auto found = mTrainDic.find(slot);
    return found == mTrainDic.end() ? nullptr : found->second.Get();
}

SceneObject* TrainManager::ZabutonAt(std::int32_t slot) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(mZabutons.size())) {
        return nullptr;
    }
    return mZabutons[static_cast<std::size_t>(slot)].Get();
}

void TrainManager::TrainChangePosition(std::int32_t before, std::int32_t after) {
    if (before < 0 || after < 0) {
        return;
    }
    Train* moving = TrainAt(before);
    Train* standing = TrainAt(after);
    if (moving == nullptr || !mTrainDic.contains(after)) {
        return;
    }
    if (standing == nullptr) {
        mTrainDic[after].Reset(moving);
        mTrainDic[before].Reset();
        moving->SetBasePosition(GetTrainPosition(after));
        moving->SetKey(after);
        return;
    }
    if (standing->State() != eTrainState::STOP) {
        return;
    }
    mTrainDic[after].Reset(moving);
    mTrainDic[before].Reset(standing);
    moving->SetBasePosition(GetTrainPosition(after));
    moving->SetKey(after);
    standing->SetBasePosition(GetTrainPosition(before));
    standing->SetKey(before);
}

void TrainManager::RankUpProcess() {
    const UserDataInfo& info = UserData::Instance()->GetNowUserData();
    GetArrows().InstantiateArrow(info.RunTrainNum());
    GetArrows().SetArrowCount();
    if (SlotCount() >= info.HaveTrainNum()) {
        return;
    }
    while (SlotCount() < info.HaveTrainNum()) {
        AddHaveTrain();
    }
    SoundManager::Instance()->PlaySE("train_se09");
}

void TrainManager::AddHaveTrain() {
    const std::int32_t index = SlotCount();
    InstantiateZabuton(index);
    mTrainDic[index] = engine::Ref<Train>();
}

void TrainManager::ChangeBoost() {
    mIsBoost = !mIsBoost;
    for (const auto& [slot, train] : mTrainDic) {
        if (Train* t = train.Get()) {
            t->ChangeBoost(mIsBoost);
        }
    }
}

void TrainManager::ChangeActive(bool active) {
    mIsActive = active;
    for (const auto& [slot, train] : mTrainDic) {
        if (Train* t = train.Get()) {
            t->SetIsActive(active);
        }
    }
}

void TrainManager::TouchScreen() { mLeaveTime = 0; }

void TrainManager::InstantiateZabuton() {
    for (std::int32_t i = 0; i < SlotCount(); ++i) {
        InstantiateZabuton(i);
    }
}

void TrainManager::InstantiateZabuton(std::int32_t index) {
    SceneObject* marker = GetEngine().Instantiate(Zabuton::cTemplate, mZabutonRoot.Get());
    if (marker == nullptr) {
        return;
    }
    marker->Transform().SetAnchoredPosition(GetTrainPosition(index) + engine::Vec3{0.0f, -50.0f, 0.0f});
    Zabuton* zabuton = marker->GetComponent<Zabuton>();
    if (zabuton != nullptr) {
        zabuton->SetIndex(index);
        mTrainLevelList.emplace_back(zabuton->LevelLabel());
    }
    if (static_cast<std::size_t>(index) >= mZabutons.size()) {
        mZabutons.resize(static_cast<std::size_t>(index) + 1);
    }
    mZabutons[static_cast<std::size_t>(index)].Reset(marker);
}

void TrainManager::AllDestoroy() {
    for (SceneObject* object : GetEngine().FindObjectsWithTag(Train::cTag)) {
        GetEngine().Destroy(*object);
    }
    for (auto& [slot, train] : mTrainDic) {
        train.Reset();
    }
    GetArrows().ResetArrow();
}

// Every frame -------------------------------------------------------------------------------

void TrainManager::OnFrame() {
    PlaceWaitingBoxes();
    ++mLeaveTime;
}

void TrainManager::PlaceWaitingBoxes() {
    // A box that still finds no slot goes to the back of the list (CreateTrain re-appends it).
    for (std::size_t i = 0; i < mTrainStock.size(); ++i) {
        const std::int32_t id = mTrainStock.front();
        SceneObject* created = CreateTrain(id, eTrainState::BOX_BONUS);
        mTrainStock.erase(mTrainStock.begin());
        if (created == nullptr) {
            break;
        }
    }
}
