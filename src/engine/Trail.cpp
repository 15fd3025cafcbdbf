/*
 * Keeps a queue of past world positions, newest first, and turns it into one strip item when
 * drawn. Advance ages the points and drops expired ones before it adds the current position, so
 * the oldest stay at the back. Draw changes none of them and emits two triangles for each pair of
 * neighbouring points.
 */
#include "engine/Trail.h"

#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/RenderList.h"

#include <cmath>

namespace engine {

void Trail::Advance(float seconds) {
    for (Point& p : mPoints) {
        p.mAge += seconds;
    }
    while (!mPoints.empty() && mPoints.back().mAge > mTime) {
        mPoints.pop_back();
    }
    const Vec2 here = Transform().WorldPosition().xy();
    // A new point needs a move of more than one world unit from the newest, so a resting object
    // adds none and its ribbon ages away to a single point.
    if (mPoints.empty() ||
        std::hypot(here.x - mPoints.front().mPosition.x, here.y - mPoints.front().mPosition.y) > 1.0f) {
        mPoints.push_front({here, 0.0f});
    }
}

void Trail::Draw(RenderList& frame) const {
    if (mPoints.size() < 2 || mTime <= 0.0f) {
        return;
    }
    const float scale = std::fabs(Transform().WorldScale().x);
    const Color tint = mMaterial ? mMaterial->mColor : Color::White();
    DrawItem item;
    item.kind = DrawItem::Kind::Strip;
    item.strip.blend = mMaterial ? mMaterial->mBlend : BlendMode::Alpha;
    auto edge = [&](std::size_t i, Vec2& left, Vec2& right, Color& color) {
        const Point& p = mPoints[i];
        // The last point has no older neighbour, so it takes the newer one with the difference
        // reversed. Either way the direction runs from older to newer, which keeps left and right
        // on their own sides.
        const Point& q = mPoints[i + 1 < mPoints.size() ? i + 1 : i - 1];
        Vec2 dir = i + 1 < mPoints.size() ? p.mPosition - q.mPosition : q.mPosition - p.mPosition;
        const float len = std::hypot(dir.x, dir.y);
        dir = len > 0.0f ? dir * (1.0f / len) : Vec2{1.0f, 0.0f};
        const float t = Clamp01(p.mAge / mTime);
        // With widths 1 to 0, mTime 0.5 and an age of 0.25, t is 0.5 and half is 0.25 at scale 1.
        const float half = Lerp(mStartWidth, mEndWidth, t) * scale * 0.5f;
        const Vec2 normal{-dir.y * half, dir.x * half};
        left = p.mPosition + normal;
        right = p.mPosition - normal;
        color = Color{Lerp(mStartColor.r, mEndColor.r, t), Lerp(mStartColor.g, mEndColor.g, t),
                      Lerp(mStartColor.b, mEndColor.b, t), Lerp(mStartColor.a, mEndColor.a, t)} *
                tint;
    };
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
        Vec2 l0, r0, l1, r1;
        Color c0, c1;
        edge(i, l0, r0, c0);
        edge(i + 1, l1, r1, c1);
        item.strip.vertices.push_back({l0, c0});
        item.strip.vertices.push_back({r0, c0});
        item.strip.vertices.push_back({l1, c1});
        item.strip.vertices.push_back({r0, c0});
        item.strip.vertices.push_back({r1, c1});
        item.strip.vertices.push_back({l1, c1});
    }
    frame.items.push_back(std::move(item));
}

} // namespace engine
