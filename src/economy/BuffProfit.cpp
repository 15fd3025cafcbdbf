/*
 * Maps a buff's kind to its factor on income.
 */
#include "economy/BuffProfit.h"

float BuffProfit::GetBuffValue() const {
    switch (mKind) {
    case eBuffKind::NORMAL:
        return cBuffNormal;
    case eBuffKind::BONUS:
        return cBuffBonus;
    }
    return 1.0f;
}
