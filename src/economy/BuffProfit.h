#pragma once

#include "engine/Component.h"

#include <cstdint>

/// One active income buff on the wallet's object: a timed multiplier that runs out after
/// 3600 ticks (one minute: the wallet ticks buffs once a frame).
class BuffProfit : public engine::Component {
public:
    enum class eBuffKind : std::int32_t { NORMAL = 0, BONUS = 1 };

    static constexpr float cBuffNormal = 2.0f; ///< a bought buff doubles income
    static constexpr float cBuffBonus = 1.5f;  ///< the drone's bonus buff
    static constexpr std::int32_t cBuffTime = 3600;

    void Init(eBuffKind kind) { Init(kind, cBuffTime); }
    void Init(eBuffKind kind, std::int32_t time) {
        mKind = kind;
        mBuffTime = time;
    }
    eBuffKind BuffKind() const { return mKind; }
    std::int32_t BuffTime() const { return mBuffTime; }
    void SetBuffTime(std::int32_t time) { mBuffTime = time; }
    /// The kind's factor: 2 for NORMAL, 1.5 for BONUS, 1 for anything else.
    float GetBuffValue() const;
    /// One tick down; true when the buff has run out.
    bool MainLoop() { return --mBuffTime <= 0; }

private:
    eBuffKind mKind = eBuffKind::NORMAL;
    std::int32_t mBuffTime = cBuffTime; ///< ticks left
};
