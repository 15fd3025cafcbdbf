#include "windows/Title.h"

#include "engine/Engine.h"
#include "hud/SoundManager.h"

void Title::Push() {
    SoundManager::Instance()->PlaySE("train_se01");
    GameStart();
}

void Title::GameStart() { GetEngine().LoadScene(cGameScene); }
