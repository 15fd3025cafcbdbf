#pragma once

#include "engine/Component.h"

#include <cstdint>

/// The entry builder of one book page: the first time its page is shown it creates the page's
/// seven levels in a grid of two columns, then the page's special train beside the seventh.
class guideController : public engine::Component {
public:
    static constexpr const char* cInstance = "guide(Clone)";
    static constexpr float cColumnStep = 400.0f; ///< x of column c is 400 c - 600: -200 and 200
    static constexpr float cTopRow = 270.0f;     ///< y of the first row, in the builder's frame
    static constexpr float cRowStep = 260.0f;    ///< rows go down by this much

    /// The page this builder lies on (1 to 4), from its page's name; 1 when the name is none of them.
    std::int32_t PageNumber() const;

protected:
    void OnActivate() override;

private:
    void Place(std::int32_t id, float x, float y);
};
