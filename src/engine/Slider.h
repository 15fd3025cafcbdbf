#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Image;

/// A horizontal gauge: a fill image stretched from the left edge of the slider's rectangle to
/// the share of its width that the value gives within [mMinValue, mMaxValue]. It shows values;
/// dragging it is not needed by the game.
class Slider : public Component {
public:
    float mMinValue = 0.0f;
    float mMaxValue = 1.0f;
    /// Reads the range on a logarithmic scale (both ends above 0): each doubling of the value
    /// fills the same width, for amounts that span many orders of magnitude.
    bool mLogarithmic = false;
    /// The share of the width the minimum value fills, so that nothing in range reads empty.
    float mFloor = 0.0f;

    void SetFill(Image& fill);
    float Value() const { return mValue; }
    /// Sets the value, kept within the range, and lays the fill out at once.
    void SetValue(float value);
    /// The filled share of the width, 0..1.
    float NormalizedValue() const;

protected:
    void OnActivate() override { Layout(); }

private:
    void Layout();

    Ref<Image> mFill;
    float mValue = 0.0f;
};

} // namespace engine
