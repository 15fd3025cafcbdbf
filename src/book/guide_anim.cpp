/*
 * Animates the book's header by loading sprites with numbered names. OnActivate writes the title
 * and restarts the sun; OnFrame acts on every 30th global frame, taking the train's picture from
 * the frame count and the sun's from its own counter.
 */
#include "book/guide_anim.h"

#include "book/BookAssets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"

#include <string>

void guide_anim::SetLayout(engine::Image& s, engine::Image& t, engine::Label& title) {
    mSun.Reset(&s);
    mTrain.Reset(&t);
    mRbn.Reset(&title);
}

void guide_anim::OnActivate() {
    mSunCount = 1;
    if (engine::Label* title = mRbn.Get()) {
        title->mText = GameText("book.title");
    }
}

void guide_anim::OnFrame() {
    // The counter is raised after use, so after picture 3 it stands at 4; wrapping it before the
    // load keeps the sprite's number in range.
    if (mSunCount > BookAssets::cHeaderSunPictures) {
        mSunCount = 1;
    }
    const int phase = static_cast<int>(GetEngine().FrameCount() % cCycle);
    if (phase % cStep != 0) {
        return;
    }
    // 30, 60, 90 and 0 show the train's pictures 1 to 4.
    const int picture = phase == 0 ? BookAssets::cHeaderTrainPictures : phase / cStep;
    engine::Resources& resources = GetEngine().GetResources();
    if (engine::Image* s = mSun.Get()) {
        s->SetSprite(resources.LoadSprite(BookAssets::cHeaderSunFolder + std::to_string(mSunCount)));
    }
    if (engine::Image* t = mTrain.Get()) {
        t->SetSprite(resources.LoadSprite(BookAssets::cHeaderTrainFolder + std::to_string(picture)));
    }
    ++mSunCount;
}
