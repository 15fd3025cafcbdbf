#pragma once

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"

#include <string>

/// Filling the parts a book entry or card keeps: a part that is gone is left alone.
namespace BookParts {

inline void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) {
        l->mText = text;
    }
}

inline void SetPicture(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (engine::Image* i = image.Get()) {
        i->SetSprite(i->GetEngine().GetResources().LoadSprite(path));
    }
}

} // namespace BookParts
