#include "book/guide_anim.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/GameText.h"

#include <string>

void guide_anim::SetLayout(engine::Image& s, engine::Image& t, engine::Label& title) {
    sun.Reset(&s);
    train.Reset(&t);
    rbn.Reset(&title);
}

void guide_anim::OnActivate() {
    suncnt = 1;
    if (engine::Label* title = rbn.Get()) {
        title->mText = GameText("book.title");
    }
}

void guide_anim::OnFrame() {
    if (suncnt > 3) {
        suncnt = 1;
    }
    const int phase = static_cast<int>(GetEngine().FrameCount() % cCycle);
    if (phase % cStep != 0) {
        return;
    }
    // 30, 60, 90 and 0 show the train's pictures 1 to 4.
    const int picture = phase == 0 ? 4 : phase / cStep;
    engine::Resources& resources = GetEngine().GetResources();
    if (engine::Image* s = sun.Get()) {
        s->SetSprite(resources.LoadSprite("sprites/guide/sun_" + std::to_string(suncnt)));
    }
    if (engine::Image* t = train.Get()) {
        t->SetSprite(resources.LoadSprite("sprites/guide/train_" + std::to_string(picture)));
    }
    ++suncnt;
}
