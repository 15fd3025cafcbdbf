/*
 * Draws one train, from the side (pose 1) or from above (pose 2), by turning a TrainLook into
 * layers of shapes in an Svg document. The entry points at the end make a Painter, whose
 * constructor settles the variant: a rare look is recoloured and a silhouette puts the document
 * into flat mode. DrawSide() and DrawTop() then pick a method by build, and that method paints
 * from back to front, so moving a call changes what covers what. Bodies are polygons joined from a
 * front profile and a mirrored rear one, and bands, lamps and windscreens are cut out of them.
 * Coordinates are canvas pixels, y grows downwards and trains are centred on x = 100.
 */
#include "TrainArtist.h"

#include "Shapes.h"
#include "Svg.h"
#include "Text.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr double cPi = 3.14159265358979323846;
constexpr double cGround = 128.0;     ///< bottom of the wheels in pose 1, pixels
constexpr double cUnderframe = 110.0; ///< bottom edge of a car body above its bogies
constexpr double cWheelR = 9.0;       ///< bogie wheel radius
constexpr double cTopCentre = 70.0;   ///< centre line of pose 2
constexpr double cTopHalfWidth = 30.0;

// The one colour of every silhouette, set on the document by the Painter constructor.
const Colour cSlate = Colour::Hex(0x3b4252);
const Colour cGear = Colour::Hex(0x474c5a);
const Colour cWhite = Colour::Hex(0xffffff);
const Colour cLamp = Colour::Hex(0xfff2a8);
const Colour cTailLamp = Colour::Hex(0xff6650);
const Colour cGlassTop = Colour::Hex(0xd2f0ff);
const Colour cGlassMid = Colour::Hex(0x6ea5da);
const Colour cGlassLow = Colour::Hex(0x34568f);
const Colour cGlassLine = Colour::Hex(0x2b3a5c);
// Palette.h declares cGold and cGoldDeep in artgen as well, the second with another value.
// RareLook() uses these names outside the unnamed namespace, where including Palette.h here would
// make them ambiguous.
const Colour cGold = Colour::Hex(0xf2c23e);
const Colour cGoldDeep = Colour::Hex(0xa8741a);
const Colour cGoldPale = Colour::Hex(0xfff2b0);
const Colour cPearl = Colour::Hex(0xf7f3fb);
const Colour cPearlShade = Colour::Hex(0xd9cfe6);

/// The profile of a front end from the roof point (xs, yTop) round to the bottom edge, xs = x1 - n.
void AppendFront(Poly& p, double x1, double yTop, double yBot, Nose nose, double n) {
    // The points run forwards along the roof, round the nose and down to the floor. Angles follow
    // the downward y axis: -90 is up, 0 is forwards and 90 is down. CarOutline() relies on this
    // order, both for the front and, mirrored, for the rear.
    const double h = yBot - yTop;
    const double xs = x1 - n;
    switch (nose) {
    // The nose length only limits the roof corner here: 12 gives a radius of 12, anything above 14
    // gives 14. The profile therefore starts at x1 - r and not at xs.
    case Nose::eFlat: {
        const double r = std::min(n, 14.0);
        geom::AppendArc(p, {x1 - r, yTop + r}, r, -90, 0, 6);
        geom::AppendArc(p, {x1 - 4, yBot - 4}, 4, 0, 90, 4);
        break;
    }
    // The curve reaches the front edge rv below the roof, capped so that a long nose on a low car
    // still leaves an upright face: n = 40 and h = 50 give 30. The bottom corner's arc then closes
    // the straight drop.
    case Nose::eRounded: {
        const double rv = std::min(n, 0.6 * h);
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.55 * n, yTop}, {x1, yTop + rv * 0.45}, {x1, yTop + rv});
        geom::AppendArc(p, {x1 - 4, yBot - 4}, 4, 0, 90, 4);
        break;
    }
    // Two curves that share the point at 0.56 h: a long sloping screen, then a short bend that
    // meets the upright front at 0.76 h. Change that shared point in both calls or the outline
    // gets a step.
    case Nose::eSlant: {
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.3 * n, yTop + 0.03 * h}, {x1 - 0.22 * n, yTop + 0.36 * h},
                          {x1 - 0.05 * n, yTop + 0.56 * h});
        geom::AppendCubic(p, {x1 - 0.05 * n, yTop + 0.56 * h}, {x1 - 0.01 * n, yTop + 0.62 * h}, {x1, yTop + 0.68 * h},
                          {x1, yTop + 0.76 * h}, 5);
        geom::AppendArc(p, {x1 - 4, yBot - 4}, 4, 0, 90, 4);
        break;
    }
    // The foremost point lies 0.64 h below the roof, 32 px on a 50 px body. Below it the chin
    // curves back and meets the floor 0.3 n behind the tip, so this profile does not end at x1.
    case Nose::eBullet: {
        const double tipY = yTop + 0.64 * h;
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.62 * n, yTop}, {x1, yTop + 0.28 * h}, {x1, tipY});
        geom::AppendCubic(p, {x1, tipY}, {x1, tipY + 0.2 * h}, {x1 - 0.1 * n, yBot}, {x1 - 0.3 * n, yBot}, 8);
        break;
    }
    // The roof curve stops 3 px short of x1, and the second curve is pulled out to x1 + 2 before
    // it turns under. That rounds the tip instead of leaving a needle point where the outline
    // stroke would spike.
    case Nose::ePointed: {
        const double tipY = yBot - 0.22 * h;
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.42 * n, yTop}, {x1 - 0.3 * n, tipY - 0.16 * h}, {x1 - 3, tipY}, 18);
        geom::AppendCubic(p, {x1 - 3, tipY}, {x1 + 2, tipY + 0.04 * h}, {x1, yBot - 0.02 * h}, {x1 - 0.16 * n, yBot},
                          8);
        break;
    }
    // Built like the pointed nose, but the tip sits lower, at 0.18 h above the floor instead of
    // 0.22 h, and the control points make the roof fall away sooner, which gives a long flat
    // snout.
    case Nose::eLong: {
        const double tipY = yBot - 0.18 * h;
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.3 * n, yTop}, {x1 - 0.55 * n, tipY - 0.1 * h}, {x1 - 3, tipY}, 20);
        geom::AppendCubic(p, {x1 - 3, tipY}, {x1 + 2, tipY + 0.04 * h}, {x1, yBot - 0.02 * h}, {x1 - 0.14 * n, yBot},
                          8);
        break;
    }
    case Nose::eBeak: {
        // Airliner nose: a high rounded crown, the tip just below the middle, a chin swept far back.
        const double tipY = yTop + 0.62 * h;
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.55 * n, yTop - 0.01 * h}, {x1, tipY - 0.42 * h}, {x1, tipY}, 16);
        geom::AppendCubic(p, {x1, tipY}, {x1, tipY + 0.22 * h}, {x1 - 0.3 * n, yBot}, {x1 - 0.6 * n, yBot}, 10);
        break;
    }
    // Two quarter ellipses that mirror each other about half height. A control distance of 0.55 of
    // the half-axis is the usual cubic approximation of a quarter ellipse, so changing it makes
    // the end bulge or flatten.
    case Nose::eCapsule: {
        const double mid = yTop + 0.5 * h;
        p.push_back({xs, yTop});
        geom::AppendCubic(p, {xs, yTop}, {xs + 0.55 * n, yTop}, {x1, mid - 0.5 * h * 0.55}, {x1, mid});
        geom::AppendCubic(p, {x1, mid}, {x1, mid + 0.5 * h * 0.55}, {xs + 0.55 * n, yBot}, {xs, yBot});
        break;
    }
    // Straight facets down to 0.22 h above the floor; only the chin is curved.
    case Nose::eWedge: {
        p.push_back({xs, yTop});
        p.push_back({x1 - 0.3 * n, yTop + 0.05 * h});
        p.push_back({x1 - 0.03 * n, yTop + 0.6 * h});
        p.push_back({x1, yBot - 0.22 * h});
        geom::AppendCubic(p, {x1, yBot - 0.22 * h}, {x1, yBot - 0.06 * h}, {x1 - 0.04 * n, yBot}, {x1 - 0.12 * n, yBot},
                          5);
        break;
    }
    }
}

/// The rear end matching a front: shaped trains get a shorter copy of their nose, the rest a rounded corner.
void RearFor(Nose front, double n, Nose& rear, double& rearN) {
    // Both outputs are set in every case. A pointed nose of 100 px gets a 42 px tail of the same
    // kind, and a capsule gets its full nose again so that both ends match. Flat, slanted and
    // wedge fronts fall to the default, a flat rear with 12 px corners.
    switch (front) {
    case Nose::eCapsule:
        rear = front;
        rearN = n;
        break;
    case Nose::ePointed:
    case Nose::eLong:
    case Nose::eBeak:
    case Nose::eBullet:
        rear = front;
        rearN = n * 0.42;
        break;
    case Nose::eRounded:
        rear = Nose::eRounded;
        rearN = std::min(n, 16.0);
        break;
    default:
        rear = Nose::eFlat;
        rearN = 12;
        break;
    }
}

/// Closed side outline of a car body from x0 to x1, built clockwise from the rear bottom.
Poly CarOutline(double x0, double x1, double yTop, double yBot, Nose front, double n, Nose rear, double rearN) {
    // The rear is made as a front whose tip lies at -x0; negating x puts it at x0 facing
    // backwards. Walking it in reverse makes it run from floor to roof, where the front profile
    // takes over. So body.front() is the rear bottom and body.back() the front bottom, which
    // SideSteam() counts on when it adds points along the hem.
    Poly rearProfile;
    AppendFront(rearProfile, -x0, yTop, yBot, rear, rearN);
    Poly body;
    for (auto it = rearProfile.rbegin(); it != rearProfile.rend(); ++it) {
        body.push_back({-it->x, it->y});
    }
    AppendFront(body, x1, yTop, yBot, front, n);
    return body;
}

/// Where the windscreen of a nose sits (a convex region, cut against the body); empty for flat fronts.
Poly WindscreenRegion(Nose nose, double x1, double n, double yTop, double h) {
    // The regions overshoot the body on purpose, for example by 5 px past x1. Callers cut them
    // against an inset copy of the body, and only the overlap becomes glass, so the pane follows
    // the curve of the nose. Each region must stay convex for that cut.
    const double xs = x1 - n;
    auto quad = [](double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
        return Poly{{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}};
    };
    switch (nose) {
    case Nose::eFlat:
        // SideCar() takes the empty result as the sign to draw a driver's side window instead.
        return {};
    case Nose::eRounded:
        return quad(xs - 10, yTop + 0.16 * h, x1 + 5, yTop + 0.16 * h, x1 + 5, yTop + 0.5 * h, xs - 10, yTop + 0.5 * h);
    case Nose::eSlant:
        return quad(xs - 4, yTop + 0.12 * h, x1 + 5, yTop + 0.12 * h, x1 + 5, yTop + 0.54 * h, xs - 4, yTop + 0.54 * h);
    case Nose::eBullet:
        return quad(xs - 6, yTop + 0.1 * h, xs + 0.56 * n, yTop + 0.1 * h, xs + 0.74 * n, yTop + 0.44 * h, xs - 6,
                    yTop + 0.44 * h);
    case Nose::ePointed:
        return quad(xs - 8, yTop, xs + 0.34 * n, yTop, xs + 0.48 * n, yTop + 0.5 * h, xs - 8, yTop + 0.5 * h);
    case Nose::eLong:
        return quad(xs - 8, yTop, xs + 0.26 * n, yTop, xs + 0.36 * n, yTop + 0.5 * h, xs - 8, yTop + 0.5 * h);
    case Nose::eBeak:
        // The pane begins 0.3 n beyond the root of the nose, well forward of where the other
        // shapes start theirs, so the cockpit sits out on the nose itself.
        return quad(xs + 0.3 * n, yTop, xs + 0.74 * n, yTop, xs + 0.84 * n, yTop + 0.36 * h, xs + 0.3 * n,
                    yTop + 0.36 * h);
    case Nose::eCapsule:
        return quad(xs + 0.12 * n, yTop + 0.12 * h, x1 + 5, yTop + 0.12 * h, x1 + 5, yTop + 0.48 * h, xs + 0.12 * n,
                    yTop + 0.48 * h);
    case Nose::eWedge:
        return quad(xs - 6, yTop, x1 - 0.28 * n, yTop, x1 - 0.02 * n, yTop + 0.56 * h, xs - 6, yTop + 0.56 * h);
    }
    return {};
}

/// Plan (pose 2) outline of a front end from (xs, cy - hw) round the nose to (xs, cy + hw).
void AppendPlanFront(Poly& p, double x1, double hw, Nose nose, double n) {
    // The points run from the upper edge of the picture round the tip to the lower edge. Each
    // shape is symmetrical about cy, which is what lets PlanOutline() reuse it for the rear by
    // flipping x alone.
    const double cy = cTopCentre;
    switch (nose) {
    case Nose::eFlat:
    case Nose::eRounded:
    case Nose::eSlant: {
        // These three take a fixed corner radius and ignore n, so the straight edges run on to x1
        // - r.
        const double r = nose == Nose::eFlat ? 8.0 : (nose == Nose::eRounded ? 18.0 : 14.0);
        geom::AppendArc(p, {x1 - r, cy - hw + r}, r, -90, 0, 6);
        geom::AppendArc(p, {x1 - r, cy + hw - r}, r, 0, 90, 6);
        break;
    }
    case Nose::eBullet:
    case Nose::eCapsule:
    case Nose::eBeak: {
        // From above the curve is a little shorter than the side view's nose: a 60 px bullet nose
        // curves over 54 px here.
        const double len = nose == Nose::eBullet ? n * 0.9 : n * 0.85;
        const double xs = x1 - len;
        p.push_back({xs, cy - hw});
        geom::AppendCubic(p, {xs, cy - hw}, {xs + 0.55 * len, cy - hw}, {x1, cy - 0.55 * hw}, {x1, cy});
        geom::AppendCubic(p, {x1, cy}, {x1, cy + 0.55 * hw}, {xs + 0.55 * len, cy + hw}, {xs, cy + hw});
        break;
    }
    case Nose::ePointed:
    case Nose::eLong: {
        const double xs = x1 - n;
        // The tip is blunt: 14 px across for the pointed nose and 10 px for the long one. The
        // smaller pull makes the long nose narrow sooner. Of the three curves the first and last
        // are mirror images about cy, so a change to one belongs in the other too.
        const double tip = nose == Nose::ePointed ? 7.0 : 5.0;
        const double pull = nose == Nose::ePointed ? 0.5 : 0.35;
        p.push_back({xs, cy - hw});
        geom::AppendCubic(p, {xs, cy - hw}, {xs + pull * n, cy - hw}, {x1 - 0.3 * n, cy - tip - 3}, {x1 - 4, cy - tip},
                          16);
        geom::AppendCubic(p, {x1 - 4, cy - tip}, {x1 + 1.5, cy - tip + 1}, {x1 + 1.5, cy + tip - 1}, {x1 - 4, cy + tip},
                          6);
        geom::AppendCubic(p, {x1 - 4, cy + tip}, {x1 - 0.3 * n, cy + tip + 3}, {xs + pull * n, cy + hw}, {xs, cy + hw},
                          16);
        break;
    }
    case Nose::eWedge: {
        const double xs = x1 - n;
        p.push_back({xs, cy - hw});
        p.push_back({x1 - 0.18 * n, cy - 0.62 * hw});
        p.push_back({x1, cy - 0.3 * hw});
        p.push_back({x1, cy + 0.3 * hw});
        p.push_back({x1 - 0.18 * n, cy + 0.62 * hw});
        p.push_back({xs, cy + hw});
        break;
    }
    }
}

Poly PlanOutline(double x0, double x1, double hw, Nose front, double n, Nose rear, double rearN) {
    // Unlike in CarOutline(), the front comes first here, because its profile begins at the upper
    // edge and ends at the lower one.
    Poly body;
    AppendPlanFront(body, x1, hw, front, n);
    Poly rearProfile;
    AppendPlanFront(rearProfile, -x0, hw, rear, rearN);
    // Mirrored, the rear profile runs from the bottom edge round to the top edge: exactly what follows.
    for (auto it = rearProfile.rbegin(); it != rearProfile.rend(); ++it) {
        body.push_back({-it->x, it->y});
    }
    return body;
}

/// Columns of the plan where the windscreen shows from above.
void PlanWindscreen(Nose nose, double x1, double n, double& g0, double& g1) {
    // The results are x positions for ClipColumns(), so the glass takes its curved ends from the
    // plan outline. Flat and rounded fronts measure from x1, since their corners ignore n; the
    // others scale with it. A wedge with n = 50 and x1 = 188 gives 142 to 163.
    const double xs = x1 - n;
    switch (nose) {
    case Nose::eFlat:
        g0 = x1 - 10;
        g1 = x1 - 4;
        break;
    case Nose::eRounded:
        g0 = x1 - 18;
        g1 = x1 - 7;
        break;
    case Nose::eSlant:
    case Nose::eWedge:
        g0 = xs + 0.08 * n;
        g1 = xs + 0.5 * n;
        break;
    case Nose::eBullet:
        g0 = xs + 0.12 * n;
        g1 = xs + 0.5 * n;
        break;
    case Nose::ePointed:
        g0 = xs + 0.02 * n;
        g1 = xs + 0.34 * n;
        break;
    case Nose::eLong:
        g0 = xs;
        g1 = xs + 0.25 * n;
        break;
    case Nose::eBeak:
        g0 = xs + 0.38 * n;
        g1 = xs + 0.74 * n;
        break;
    case Nose::eCapsule:
        g0 = xs + 0.2 * n;
        g1 = xs + 0.72 * n;
        break;
    }
}

/// Draws one train pose. The painter keeps the look, the variant and the document together so the
/// pieces (wheels, windows, pantographs) share one set of rules.
class Painter {
public:
    // The look is copied and recoloured once, so every method below reads final colours from mLook
    // and needs no test for rare trains when it picks one. The document is only referenced and
    // must outlive the painter.
    Painter(Svg& svg, const TrainLook& look, Variant variant)
        : mSvg(svg), mLook(variant == Variant::eRare ? TrainArtist::RareLook(look) : look), mVariant(variant) {
        if (variant == Variant::eSilhouette) {
            // The setting belongs to the document and not to the painter, so it stays on for
            // whatever is drawn into the same Svg afterwards.
            mSvg.SetFlat(cSlate);
        }
    }

    void DrawSide();
    void DrawTop();

private:
    // Guards marks that live by transparency or contrast. Flat mode drops gradients and opacity,
    // so a soft glow or a white highlight would come out as a solid slate patch. Parts that shape
    // the outline are drawn without this test.
    bool Detailed() const { return mVariant != Variant::eSilhouette; }
    bool Rare() const { return mVariant == Variant::eRare; }
    /// Rare trains get stronger highlights so they read as polished metal and pearl.
    double Shine() const { return Rare() ? 1.7 : 1.0; }

    // The test picks near-white colours with plenty of blue. The pearl body passes with a blue of
    // 251/255 = 0.98; pale gold fails with 176/255 = 0.69 and gets the normal shading.
    Paint Lit(Colour c, double y0, double y1) {
        if (Rare() && c.Luminance() > 0.78 && c.b > 0.85) {
            // Pearl: white crown, then a faint pink-to-blue sheen towards the bottom.
            return Paint::Fill(mSvg.Linear(
                0, y0, 0, y1, {{0.0, cWhite}, {0.35, c}, {0.7, Colour::Hex(0xf2dcef)}, {1.0, Colour::Hex(0xd5e2f6)}}));
        }
        return Paint::Fill(mSvg.TopLit(c, y0, y1, Shine()));
    }
    /// Iron parts: dark slate, or deep gold on a rare train.
    Colour Iron() const { return Rare() ? cGoldDeep : Colour::Hex(0x3a3f4c); }
    // Gradients use canvas coordinates, so y0 and y1 have to be the top and bottom of the shape
    // being painted. With other values the shape shows only a part of the light-to-dark run. The
    // call adds a gradient to the document each time, even when the arguments repeat.
    Paint LitLined(Colour c, double y0, double y1, double w = 3.0) { return mSvg.Shaded(c, y0, y1, w, Shine()); }
    // Has no fill. Drawing the body polygon a second time with this paint puts the outline back
    // over the colour bands, which were cut right up to the body's edge.
    Paint Edge(Colour c, double w = 3.0) const { return Paint::Line(c.Outline(), w); }
    /// Pose 2 shading: the roof is lit along its crown and falls off to both sides.
    Paint Crown(Colour c, double y0, double y1) {
        // The brightest stop lies on the centre line. The lower edge is darkened a little more
        // than the upper one, 0.2 against 0.16, which keeps the light coming from the top of the
        // picture. There is no stroke in this paint, so callers add one where they need it.
        const double s = Shine();
        return Paint::Fill(mSvg.Linear(0, y0, 0, y1,
                                       {{0.0, c.Darker(0.16 * s)},
                                        {0.35, c.Lighter(0.12 * s)},
                                        {0.5, c.Lighter(0.22 * s)},
                                        {0.65, c.Lighter(0.1 * s)},
                                        {1.0, c.Darker(0.2 * s)}}));
    }

    // Shared pieces.
    void Window(const Poly& poly);
    void WindowRect(double x, double y, double w, double h, double r);
    void Wheel(double cx, double cy, double r, Colour hub, int spokes);
    void Bogie(double cx, int wheels, double r = cWheelR, double spacing = 0.0);
    void Pantograph(double x, double roofY);
    void RoofUnit(double x, double roofY, double w);
    void Shadow(double cx, double halfLength);
    void Streaks();
    void RareAura(bool top);
    void RareSparkles(bool top);
    void PlanPantograph(double x);
    void PlanRoofUnit(double x, double w);

    // Pose 1 builds.
    void SideTrolley();
    void SideSteam();
    void SideCar();
    void SideHood();
    void SideBoxLoco();
    void SideFreight();
    void SideCandy();
    void SideWindows(const Poly& body, double xa, double xb, double yTop, double h, double beltY);
    void Wisps(bool top);

    // Pose 2 builds.
    void TopTrolley();
    void TopSteam();
    void TopCar();
    void TopHood();
    void TopFreight();
    void TopCandy();

    Svg& mSvg;
    // For a rare train this already holds the premium colours, not those of the catalogue.
    TrainLook mLook;
    Variant mVariant;
};

// ---------------------------------------------------------------------------------------------------------
// Shared pieces

void Painter::Window(const Poly& poly) {
    // Cutting a windscreen region against a body can leave nothing, and callers pass the result on
    // unchecked. Such a pane is simply not drawn.
    if (poly.size() < 3) {
        return;
    }
    // The order is left, top, right, bottom. Running the gradient over the pane's own height gives
    // small and large windows the same bright top and dark foot.
    const auto b = geom::Bounds(poly);
    if (mLook.Has(eTranslucent)) {
        // Phantom windows shine with a cold light from inside.
        const Colour ghost = Colour::Hex(0x9fe8ff);
        mSvg.Shape(
            poly,
            Paint::Fill(mSvg.Linear(0, b[1], 0, b[3], {{0.0, cWhite}, {1.0, ghost}})).Stroked(ghost.Darker(0.3), 2.0));
        return;
    }
    mSvg.Shape(poly, Paint::Fill(mSvg.Linear(0, b[1], 0, b[3], {{0.0, cGlassTop}, {0.42, cGlassMid}, {1.0, cGlassLow}}))
                         .Stroked(cGlassLine, 2.0));
    if (!Detailed()) {
        return;
    }
    // A slanted glint across the upper left of the pane.
    const double w = b[2] - b[0];
    const double h = b[3] - b[1];
    // Takes the smaller limit so the glint stays inside narrow panes. On a pane 20 wide and 30
    // high the skew is min(18, 10) = 10; the strip is 4 px wide and its upper right corner lies at
    // 2.4 + 10 + 4 = 16.4 px.
    const double skew = std::min(h * 0.6, w * 0.5);
    const Poly glint{{b[0] + w * 0.12 + skew, b[1]},
                     {b[0] + w * 0.12 + skew + std::max(4.0, w * 0.16), b[1]},
                     {b[0] + w * 0.12 + std::max(4.0, w * 0.16), b[3]},
                     {b[0] + w * 0.12, b[3]}};
    // Insetting by 1.5 keeps the glint off the frame line, which is 2 px wide and so reaches 1 px
    // into the pane.
    mSvg.Shape(geom::ClipConvex(geom::Inset(poly, 1.5), glint), Paint::Fill(cWhite, 0.4));
}

void Painter::WindowRect(double x, double y, double w, double h, double r) { Window(geom::RoundRect(x, y, w, h, r)); }

void Painter::Wheel(double cx, double cy, double r, Colour hub, int spokes) {
    // The tyre is the only part a silhouette needs; hub, spokes and cap lie inside it.
    mSvg.Circle(cx, cy, r, Paint::Fill(mSvg.TopLit(cGear, cy - r, cy + r, Shine())).Stroked(cGear.Outline(), 2.5));
    if (!Detailed()) {
        return;
    }
    mSvg.Circle(cx, cy, r * 0.68, Paint::Fill(mSvg.TopLit(hub, cy - r, cy + r, Shine())).Stroked(hub.Outline(), 1.5));
    for (int i = 0; i < spokes; ++i) {
        // The turn of 15 degrees keeps the spokes off the exact horizontal and vertical: eight of
        // them stand at 15, 60, 105 and so on. Bogie() passes 0 spokes and the loop does not run.
        const double a = (i * 360.0 / spokes + 15.0) * cPi / 180.0;
        mSvg.Line(cx, cy, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, Paint::Line(hub.Outline(), 1.8));
    }
    // The floor of 1.8 keeps the cap visible on small wheels, where r * 0.2 would give 1.6 at r =
    // 8.
    mSvg.Circle(cx, cy, std::max(1.8, r * 0.2), Paint::Fill(hub.Lighter(0.35)).Stroked(hub.Outline(), 1.2));
}

void Painter::Bogie(double cx, int wheels, double r, double spacing) {
    // A spacing of 0 or less means "choose one": 2.35 radii, which for 9 px wheels is 21.15 px and
    // leaves about 3 px between the tyres.
    if (spacing <= 0) {
        spacing = r * 2.35;
    }
    // The radius is taken off the ground line, so wheels of any size stand on the rail at y = 128.
    const double cy = cGround - r;
    const double span = spacing * (wheels - 1);
    for (int i = 0; i < wheels; ++i) {
        // A dark wheel colour would vanish against the dark tyre, so below a luminance of 0.3 the
        // hub turns light grey.
        Wheel(cx - span / 2 + i * spacing, cy, r, mLook.mWheel.Luminance() < 0.3 ? Colour::Hex(0x8d95a3) : mLook.mWheel,
              0);
    }
    // Side frame across the axles, with axle boxes.
    const double fw = span + r * 2.2;
    mSvg.RoundRect(cx - fw / 2, cy - 4.5, fw, 9, 4.5, LitLined(cGear.Lighter(0.12), cy - 5, cy + 5, 2.0));
    if (Detailed()) {
        for (int i = 0; i < wheels; ++i) {
            const double wx = cx - span / 2 + i * spacing;
            mSvg.RoundRect(wx - 3.5, cy - 3, 7, 6, 1.5, Paint::Fill(cGear.Lighter(0.35)));
        }
    }
}

// x is the middle of the foot and roofY the roof line there. The foot goes 1 px below roofY, and
// callers draw the body afterwards, which hides that edge. The collector bar is 24 px above the
// roof; a tall body has to leave that much room on the canvas.
void Painter::Pantograph(double x, double roofY) {
    const Colour metal = Colour::Hex(0x5a6172);
    mSvg.RoundRect(x - 10, roofY - 4, 20, 5, 2, LitLined(metal, roofY - 4, roofY + 1, 1.5));
    mSvg.Polyline({{x - 6, roofY - 3}, {x + 9, roofY - 13}, {x - 3, roofY - 23}}, Paint::Line(metal, 2.6));
    mSvg.Line(x - 14, roofY - 24, x + 7, roofY - 24, Paint::Line(metal, 3.2));
}

// The box is 10 px high but only 7 px rise above roofY. The body is painted later and covers the
// rest, so no gap shows on a curved roof.
void Painter::RoofUnit(double x, double roofY, double w) {
    const Colour c = mLook.mRoof.Lighter(0.18);
    mSvg.RoundRect(x - w / 2, roofY - 7, w, 10, 3.5, LitLined(c, roofY - 7, roofY + 3, 2.0));
}

void Painter::Shadow(double cx, double halfLength) {
    // Has to be called before the wheels, which then stand on top of it. A silhouette leaves it
    // out, as it would join the wheels in one solid bar.
    if (Detailed()) {
        shapes::Glow(mSvg, cx, cGround - 1, halfLength, 6, Colour::Hex(0x1d2038), 0.28);
    }
}

void Painter::Streaks() {
    if (!Detailed()) {
        return;
    }
    // Each streak takes its height and length from the same index of these two tables. They end at
    // x = 16 or 22 in turn and begin left of the canvas, the first at 16 - 34 = -18.
    const double ys[] = {44, 56, 84, 96};
    const double lengths[] = {34, 24, 26, 36};
    for (int i = 0; i < 4; ++i) {
        // The fade is fixed to the canvas from x = 0 to 48 rather than to the streak, so a streak
        // ending at 16 reaches only a third of the full 0.75, an opacity of 0.25.
        const std::string g = mSvg.Linear(0, 0, 48, 0, {{0.0, cWhite, 0.0}, {1.0, cWhite, 0.75}});
        Paint p;
        p.mStroke = g;
        p.mStrokeWidth = 3.0;
        const double x1 = 16 + (i % 2) * 6;
        Paint line = p;
        mSvg.Path(Cat("M", (x1 - lengths[i]), " ", (ys[i]), " L", (x1), " ", (ys[i])), line);
    }
}

// Called first in both poses, so the glow lies behind the whole train.
void Painter::RareAura(bool top) {
    if (!Rare()) {
        return;
    }
    if (top) {
        shapes::Glow(mSvg, 100, cTopCentre, 100, 50, cGoldPale, 0.55);
    } else {
        shapes::Glow(mSvg, 100, 80, 100, 62, cGoldPale, 0.6);
    }
}

// Called last in both poses, so the sparkles lie over the train. The places are fixed and sit
// mostly round the edge of the picture, whatever the size of the train.
void Painter::RareSparkles(bool top) {
    if (!Rare()) {
        return;
    }
    struct Spot {
        double mX, mY, mR;
    };
    const Spot sideSpots[] = {{22, 30, 11}, {178, 22, 8}, {120, 14, 6}, {62, 20, 5}, {186, 96, 6}};
    const Spot topSpots[] = {{30, 30, 9}, {172, 28, 7}, {112, 18, 6}, {150, 112, 8}, {58, 114, 5}};
    for (const Spot& s : top ? topSpots : sideSpots) {
        shapes::Sparkle(mSvg, s.mX, s.mY, s.mR, cGold);
    }
}

// The same gear as Pantograph() seen from above: the collector bar lies across the track, so here
// it runs along y.
void Painter::PlanPantograph(double x) {
    const Colour metal = Colour::Hex(0x5a6172);
    const double cy = cTopCentre;
    mSvg.RoundRect(x - 9, cy - 9, 18, 18, 3, Paint::Fill(metal.Lighter(0.25)).Stroked(metal.Outline(), 1.5));
    mSvg.Line(x - 6, cy, x + 11, cy, Paint::Line(metal, 3.0));
    mSvg.Line(x + 11, cy - 17, x + 11, cy + 17, Paint::Line(metal, 3.5));
}

void Painter::PlanRoofUnit(double x, double w) {
    const double cy = cTopCentre;
    const Colour c = mLook.mRoof.Lighter(0.2);
    mSvg.RoundRect(x - w / 2, cy - 12, w, 24, 4, Crown(c, cy - 12, cy + 12).Stroked(c.Outline(), 2.0));
    // The fan inside the box is left out of silhouettes, where it could not be told from the box.
    if (Detailed()) {
        mSvg.Circle(x, cy, 7, Paint::Fill(c.Darker(0.25)).Stroked(c.Outline(), 1.2));
        mSvg.Line(x - 5, cy, x + 5, cy, Paint::Line(c.Darker(0.45), 1.5));
        mSvg.Line(x, cy - 5, x, cy + 5, Paint::Line(c.Darker(0.45), 1.5));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pose 1

void Painter::DrawSide() {
    RareAura(false);
    // There is no default on purpose of order: every build in use is named, so a build added later
    // needs its own case here or nothing is drawn between aura and sparkles.
    switch (mLook.mBuild) {
    case Build::eTrolley:
        SideTrolley();
        break;
    case Build::eSteam:
        SideSteam();
        break;
    case Build::eHood:
        SideHood();
        break;
    case Build::eBoxLoco:
        SideBoxLoco();
        break;
    case Build::eFreight:
        SideFreight();
        break;
    case Build::eCandy:
        SideCandy();
        break;
    // These four differ only in floor height and in what they ride on; SideCar() looks at the
    // build again to settle that.
    case Build::eCar:
    case Build::eMonorail:
    case Build::eMaglev:
    case Build::eTube:
        SideCar();
        break;
    }
    RareSparkles(false);
}

void Painter::SideTrolley() {
    // The order is pump, crate, wheels, frame and deck, so that the deck hides the feet of the
    // pump and the tops of the wheels. Heights are fixed, while the length of the deck comes from
    // the look.
    const TrainLook& k = mLook;
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    const double deckTop = 90;
    Shadow(100, k.mLength / 2);
    // Pump handle first so the deck covers its feet.
    const Colour iron = k.mAccent;
    mSvg.Polyline({{84, deckTop + 2}, {100, 56}, {116, deckTop + 2}}, Paint::Line(iron.Outline(), 7));
    // The same line again, narrower: 4 px of colour over 7 px of dark leaves an outline of 1.5 px
    // on both sides, which a single stroke cannot have.
    mSvg.Polyline({{84, deckTop + 2}, {100, 56}, {116, deckTop + 2}}, Paint::Line(iron, 4));
    // Positive SVG angles turn clockwise on screen, so -9 lifts the front end of the handle. The
    // pivot (100, 54) is the middle of the beam and level with the middle of both grips; move them
    // together or the see-saw swings off its bearing.
    mSvg.BeginGroup("rotate(-9 100 54)");
    mSvg.RoundRect(44, 50, 112, 8, 4, LitLined(k.mRoof, 50, 58, 2.5));
    mSvg.RoundRect(38, 44, 9, 20, 4, LitLined(k.mStripe, 44, 64, 2.5));
    mSvg.RoundRect(153, 44, 9, 20, 4, LitLined(k.mStripe, 44, 64, 2.5));
    mSvg.EndGroup();
    mSvg.Circle(100, 55, 6, LitLined(iron.Lighter(0.2), 49, 61, 2));
    // A crate of tools riding at the back.
    mSvg.RoundRect(x0 + 12, deckTop - 20, 26, 20, 3, LitLined(k.mStripe, deckTop - 20, deckTop, 2.5));
    if (Detailed()) {
        mSvg.Line(x0 + 12, deckTop - 10, x0 + 38, deckTop - 10, Paint::Line(k.mStripe.Outline(), 1.5));
    }
    // Wheels and frame.
    const double wr = 15;
    // The centre is at 128 - 15 = 113 and the tyre's top at 98, so the deck, which reaches down to
    // 102, and the frame below it cover the upper part.
    Wheel(x0 + 30, cGround - wr, wr, k.mWheel.Lighter(0.35), 6);
    Wheel(x1 - 30, cGround - wr, wr, k.mWheel.Lighter(0.35), 6);
    mSvg.RoundRect(x0 + 4, deckTop + 10, k.mLength - 8, 8, 3, LitLined(k.mLower, deckTop + 10, deckTop + 18, 2.5));
    // Deck planks.
    mSvg.RoundRect(x0, deckTop, k.mLength, 12, 4, LitLined(k.mBody, deckTop, deckTop + 12));
    if (Detailed()) {
        // Joints come every 18 px and stop 8 px short of the front end, where the lamp stands.
        for (double x = x0 + 18; x < x1 - 8; x += 18) {
            mSvg.Line(x, deckTop + 2, x, deckTop + 10, Paint::Line(k.mBody.Darker(0.3), 1.5));
        }
        mSvg.Line(x0 + 4, deckTop + 3.5, x1 - 4, deckTop + 3.5, Paint::Line(k.mBody.Lighter(0.4), 1.5, 0.8));
        // Brass lamp on the front.
        mSvg.RoundRect(x1 - 8, deckTop - 13, 10, 13, 3, LitLined(k.mStripe, deckTop - 13, deckTop, 2));
        mSvg.Circle(x1 + 2, deckTop - 7, 3.5, Paint::Fill(cLamp).Stroked(k.mStripe.Outline(), 1.5));
    } else {
        // The housing sticks out above the deck and belongs to the outline, so a silhouette keeps
        // it and drops only the lens.
        mSvg.RoundRect(x1 - 8, deckTop - 13, 10, 13, 3, Paint::Fill(cSlate));
    }
}

void Painter::SideSteam() {
    const TrainLook& k = mLook;
    // Two flags make three engines: a little one, a big one, and a streamlined one whose shroud
    // replaces boiler, cab and chimney and leaves the method early.
    const bool little = k.Has(eLittle);
    const bool shroud = k.Has(eStreamlined);
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    const double boilerBot = little ? 96 : 92;
    // mHeight is the height of the boiler, not of the whole engine; cab and chimney are placed
    // separately.
    const double boilerTop = boilerBot - k.mHeight;
    const double cabX0 = x0 + (little ? 4 : 10);
    const double cabX1 = cabX0 + (little ? 50 : 48);
    const double cabTop = little ? 40 : 40;
    const double deckY = boilerBot;
    const Colour dark = Iron();

    Shadow(100, k.mLength / 2);
    if (k.Has(eWisps) && Detailed()) {
        shapes::Glow(mSvg, 100, 78, 100, 56, k.mAccent, 0.45);
    }
    // The group opened here has to be closed on both ways out, in the shroud branch and at the end
    // of the method. A missed one makes Svg::Text() throw.
    const bool ghost = k.Has(eTranslucent) && Detailed();
    if (ghost) {
        mSvg.BeginGroup("", 0.78);
    }

    // Wheels: drive wheels, then small pilot and trailing wheels.
    const int drivers = std::max(2, k.mWindows);
    const double dr = little ? 14.0 : 15.5;
    // Wheel diameter plus a gap of 3 px: 31 + 3 = 34 on the big engines and 31 on the little ones.
    const double spacing = dr * 2.0 + 3.0;
    const double driveX0 = little ? x0 + 40 : x0 + 78;
    std::vector<double> driveX;
    for (int i = 0; i < drivers; ++i) {
        driveX.push_back(driveX0 + i * spacing);
    }
    const Colour hub = k.mWheel;
    // Frame behind the wheels so the engine sits on something.
    mSvg.RoundRect(x0 + 8, deckY + 2, k.mLength - 26, 13, 4, LitLined(dark, deckY + 2, deckY + 15, 2.5));
    // Only big engines have the small trailing and pilot wheels. They are drawn before the driving
    // wheels, which come out on top where they meet.
    if (!little) {
        Wheel(x0 + 36, cGround - 9, 9, hub, 5);
        Wheel(x1 - 22, cGround - 9, 9, hub, 5);
    }
    for (double wx : driveX) {
        Wheel(wx, cGround - dr, dr, hub, 8);
    }
    // Coupling rod over the crank pins.
    const double pinY = cGround - dr + 5;
    if (!shroud) {
        // The rod is drawn as a wide dark line under a narrow light one to give it an outline. The
        // pins lie 5 px below the axles, at 128 - 15.5 + 5 = 117.5 on a big engine, and all at the
        // same angle, so the rod stays level.
        mSvg.Line(driveX.front(), pinY, driveX.back(), pinY, Paint::Line(Colour::Hex(0x9aa2b0).Outline(), 6));
        mSvg.Line(driveX.front(), pinY, driveX.back(), pinY, Paint::Line(Colour::Hex(0xc3c9d3), 3));
        for (double wx : driveX) {
            mSvg.Circle(wx, pinY, 2.6, Paint::Fill(Colour::Hex(0xe4e8ee)).Stroked(Colour::Hex(0x6b7280), 1.2));
        }
    }
    // Cylinder and main rod at the front.
    const double cylX = little ? x1 - 30 : x1 - 40;
    if (!shroud) {
        // driveX runs from rear to front, so back() is the driving wheel nearest the cylinder. The
        // rod is drawn first and starts inside the cylinder, which then covers its end.
        mSvg.Line(cylX + 4, deckY + 12, driveX.back(), pinY, Paint::Line(Colour::Hex(0xb9c0cc), 3.5));
        mSvg.RoundRect(cylX - 2, deckY + 2, 24, 16, 5, LitLined(k.mLower, deckY + 2, deckY + 18, 2.5));
    }

    // Pilot (cow catcher) and buffer beam.
    const Colour beam = k.mAccent;
    // Widens towards the rail: 12 px at the top and 20 px at the bottom.
    mSvg.Shape({{x1 - 14, deckY + 8}, {x1 - 2, deckY + 8}, {x1 + 6, cGround - 2}, {x1 - 14, cGround - 2}},
               LitLined(dark.Lighter(0.15), deckY + 8, cGround, 2.5));
    if (Detailed()) {
        for (int i = 1; i < 4; ++i) {
            // The bars spread with the shape, 14 t along the top and 20 t along the bottom. The
            // middle one, t = 0.5, goes from x1 - 7 down to x1 - 4.
            const double t = i / 4.0;
            mSvg.Line(x1 - 14 + t * 14, deckY + 10, x1 - 14 + t * 20, cGround - 4,
                      Paint::Line(dark.Lighter(0.45), 1.5));
        }
    }
    mSvg.RoundRect(x1 - 16, deckY + 1, 14, 10, 2.5, LitLined(beam, deckY, deckY + 11, 2.5));

    if (shroud) {
        // Streamlined shroud: one smooth bullet body from cab to nose with a valance over the wheels.
        const double top = boilerTop - 6;
        // The floor is at 128 - 14 = 114, so the valance hides the upper part of the wheels and
        // leaves 14 px of them showing.
        Poly body = CarOutline(x0 + 8, x1 - 2, top, cGround - 14, Nose::eBullet, 52, Nose::eFlat, 10);
        if (k.Has(eWisps)) {
            // A ghost's hem: the valance ends in soft scallops instead of a straight edge.
            const double hemY = cGround - 14;
            // The outline ends at the front bottom and closes to its first point at the rear
            // bottom. The scallops are appended between those two, walking backwards, so they
            // replace the straight closing edge. This holds only while CarOutline() keeps its
            // point order.
            const double from = body.back().x;
            const double to = body.front().x;
            for (double x = from - 4; x > to + 4; x -= 3) {
                // The hem swings between 1 px above and 7 px below the straight edge. At 0.28
                // radians per pixel one scallop is about 22 px long, sampled every 3 px.
                body.push_back({x, hemY + 3 + 4 * std::sin((x - to) * 0.28)});
            }
        }
        mSvg.Shape(body, Lit(k.mBody, top, cGround - 14));
        // The band reaches to cGround and not just to the straight hem at 114, so the scallops,
        // which hang down to 121, get the lower colour as well.
        mSvg.Shape(geom::ClipBand(body, deckY + 2, cGround), Lit(k.mLower, deckY, cGround - 14));
        mSvg.Shape(geom::ClipBand(body, deckY - 3, deckY + 2), Paint::Fill(k.mStripe));
        mSvg.Shape(geom::ClipBand(body, deckY + 9, deckY + 11.5), Paint::Fill(k.mStripe, 0.8));
        // Cab windows and a lantern eye at the nose.
        WindowRect(x0 + 18, top + 10, 22, 18, 5);
        WindowRect(x0 + 46, top + 10, 14, 18, 5);
        // Cut from the body inset by 3, so the lamp takes the curve of the nose and leaves a rim
        // of body colour in front.
        const Poly lamp = geom::ClipConvex(
            geom::Inset(body, 3), {{x1 - 18, top + 26}, {x1 + 4, top + 26}, {x1 + 4, top + 34}, {x1 - 18, top + 34}});
        if (Detailed()) {
            shapes::Glow(mSvg, x1 - 6, top + 30, 18, 12, cLamp, 0.7);
        }
        mSvg.Shape(lamp, Paint::Fill(cLamp).Stroked(k.mBody.Outline(), 1.5));
        // Chimney with a flared cap on the crown of the shroud.
        mSvg.RoundRect(x1 - 66, top - 14, 16, 16, 3, LitLined(k.mRoof, top - 14, top + 2, 2.5));
        mSvg.RoundRect(x1 - 70, top - 18, 24, 7, 3, LitLined(k.mRoof.Lighter(0.2), top - 18, top - 11, 2.5));
        if (Detailed()) {
            mSvg.Shape(geom::ClipBand(geom::Inset(body, 3.5), top + 3.5, top + 7), Paint::Fill(cWhite, 0.5));
        }
        mSvg.Shape(body, Edge(k.mBody));
        // The group closes before the wisps are drawn, so they keep their own opacity and are not
        // dimmed along with the engine.
        if (ghost) {
            mSvg.EndGroup();
        }
        if (k.Has(eWisps) && Detailed()) {
            Wisps(false);
        }
        return;
    }

    // Running board along the whole engine.
    mSvg.RoundRect(x0 + 4, deckY - 2, k.mLength - 10, 8, 3, LitLined(beam, deckY - 2, deckY + 6, 2.5));

    // Boiler with its smoke box.
    const double boilerX0 = cabX1 - 8;
    // The boiler begins 8 px inside the cab. The cab is drawn later and covers that end, so the
    // two never show a gap.
    const double boilerX1 = x1 - (little ? 10 : 18);
    mSvg.RoundRect(boilerX0, boilerTop, boilerX1 - boilerX0, boilerBot - boilerTop, little ? 12 : 9,
                   LitLined(k.mBody, boilerTop, boilerBot));
    // The smoke box is the front 16 or 20 px of the boiler, drawn over it and 2 px larger above
    // and below. It takes the roof colour only if that is dark and otherwise falls back to iron.
    const double smokeX0 = boilerX1 - (little ? 16 : 20);
    mSvg.RoundRect(smokeX0, boilerTop - 2, boilerX1 - smokeX0 + 4, boilerBot - boilerTop + 4, 7,
                   LitLined(k.mRoof.Luminance() < 0.5 ? k.mRoof : dark, boilerTop - 2, boilerBot + 2));
    if (Detailed()) {
        // Brass bands and the lit crown of the boiler.
        if (k.Has(eGoldBands)) {
            // Three bands at a quarter, a half and three quarters of the way to the smoke box: on
            // an 80 px stretch at 20, 40 and 60.
            for (int i = 1; i <= 3; ++i) {
                const double bx = boilerX0 + (smokeX0 - boilerX0) * i / 4.0;
                mSvg.Rect(bx - 1.5, boilerTop + 1, 3, boilerBot - boilerTop - 2, Paint::Fill(k.mStripe));
            }
        }
        mSvg.Line(boilerX0 + 8, boilerTop + 5, smokeX0 - 6, boilerTop + 5, Paint::Line(cWhite, 2.5, 0.45));
    }

    // Chimney: a big flared funnel on the little engines, a straight stack with a cap on the big ones.
    const double chX = smokeX0 + (boilerX1 - smokeX0) / 2;
    // Equal lower and body colours mean that the look has no second colour. The same test is used
    // for the cab below and in SideCar().
    const Colour stack = k.mLower == k.mBody ? dark : (little ? k.mLower : dark);
    // Ornate is tested before little, so a little show engine gets the balloon stack. All three
    // chimneys reach 2 px below the boiler's top line, which closes the joint.
    if (k.Has(eOrnate)) {
        // Balloon stack: a tall flared chimney crowned with a rim, the pride of a show engine.
        mSvg.Shape({{chX - 6, boilerTop + 2},
                    {chX + 6, boilerTop + 2},
                    {chX + 16, boilerTop - 22},
                    {chX + 12, boilerTop - 32},
                    {chX - 12, boilerTop - 32},
                    {chX - 16, boilerTop - 22}},
                   LitLined(k.mRoof, boilerTop - 32, boilerTop + 2));
        mSvg.RoundRect(chX - 15, boilerTop - 37, 30, 7, 3.5, LitLined(k.mStripe, boilerTop - 37, boilerTop - 30, 2.5));
    } else if (little) {
        mSvg.Shape({{chX - 7, boilerTop + 2},
                    {chX + 7, boilerTop + 2},
                    {chX + 15, boilerTop - 26},
                    {chX - 15, boilerTop - 26}},
                   LitLined(stack, boilerTop - 26, boilerTop + 2));
        mSvg.RoundRect(chX - 17, boilerTop - 32, 34, 8, 4, LitLined(k.mStripe, boilerTop - 32, boilerTop - 24, 2.5));
    } else {
        mSvg.RoundRect(chX - 7, boilerTop - 22, 14, 24, 2, LitLined(dark, boilerTop - 22, boilerTop + 2));
        mSvg.RoundRect(
            chX - 10, boilerTop - 26, 20, 7, 3,
            LitLined(k.mRoof.Luminance() < 0.5 ? dark.Lighter(0.1) : k.mStripe, boilerTop - 26, boilerTop - 19, 2.5));
    }
    // Domes on the boiler crown.
    const double domeX = boilerX0 + (smokeX0 - boilerX0) * 0.55;
    // Only 11 of the 16 px rise above the boiler; the rest overlaps it, so the rounded lower
    // corners do not look detached.
    mSvg.RoundRect(domeX - 10, boilerTop - 11, 20, 16, 8,
                   LitLined(k.Has(eGoldBands) ? k.mStripe : k.mBody, boilerTop - 11, boilerTop + 5));
    if (k.Has(eOrnate)) {
        // Bell on a little yoke between dome and chimney, and a star on the smoke box.
        const double bellX = domeX + (chX - domeX) * 0.5;
        mSvg.Rect(bellX - 1.5, boilerTop - 14, 3, 14, Paint::Fill(k.mAccent));
        // Two quadratic curves from the lip up to the crown and back, closed along the flat mouth.
        // The bell hangs halfway between dome and chimney, so it moves along with either.
        mSvg.Path(Cat("M", bellX - 8, " ", boilerTop - 8, " Q", bellX - 7, " ", boilerTop - 22, " ", bellX, " ",
                      boilerTop - 22, " Q", bellX + 7, " ", boilerTop - 22, " ", bellX + 8, " ", boilerTop - 8, "Z"),
                  LitLined(k.mStripe, boilerTop - 22, boilerTop - 8, 2));
        mSvg.Shape(shapes::Star((smokeX0 + boilerX1) / 2, (boilerTop + boilerBot) / 2 + 2, 8, 3.5),
                   Paint::Fill(k.mStripe).Stroked(k.mStripe.Outline(), 1.5));
    }
    // The second, smaller dome needs the longer boiler of a big engine.
    if (!little) {
        const double sandX = boilerX0 + (smokeX0 - boilerX0) * 0.2;
        mSvg.RoundRect(sandX - 7, boilerTop - 7, 14, 11, 6, LitLined(k.mBody, boilerTop - 7, boilerTop + 4));
    }
    // Headlamp on the front of the smoke box.
    const double lampY = boilerTop + 9;
    mSvg.RoundRect(boilerX1 - 2, lampY - 6, 9, 12, 3, LitLined(dark.Lighter(0.2), lampY - 6, lampY + 6, 2));
    if (Detailed()) {
        shapes::Glow(mSvg, boilerX1 + 8, lampY, 11, 8, cLamp, 0.8);
    }
    mSvg.Circle(boilerX1 + 6, lampY, 3.2, Paint::Fill(cLamp).Stroked(dark, 1.2));

    // Cab with an overhanging roof.
    const Colour cab = k.mLower == k.mBody ? k.mBody : k.mLower;
    const Colour cabColour = little ? cab : k.mBody;
    // Comes after the boiler to hide the boiler's rear end, and before roof and bunker, which
    // overlap it in turn.
    mSvg.RoundRect(cabX0, cabTop, cabX1 - cabX0, deckY - cabTop + 2, 5, LitLined(cabColour, cabTop, deckY));
    if (little) {
        // A ring of radius 11 under a 16 px pane with 8 px corners, which is a circle, leaves a
        // rim of 3 px.
        mSvg.Circle((cabX0 + cabX1) / 2, cabTop + 22, 11, Paint::Fill(k.mStripe).Stroked(k.mStripe.Outline(), 2));
        Window(geom::RoundRect((cabX0 + cabX1) / 2 - 8, cabTop + 14, 16, 16, 8));
    } else {
        WindowRect(cabX0 + 10, cabTop + 10, cabX1 - cabX0 - 20, 20, 4);
        if (Detailed()) {
            mSvg.Line(cabX0 + 4, cabTop + 40, cabX1 - 4, cabTop + 40, Paint::Line(k.mStripe, 3));
        }
    }
    // The roof is 10 px wider than the cab, an overhang of 5 px at both ends, and its lower edge
    // covers the top 2 px of the wall.
    mSvg.RoundRect(cabX0 - 5, cabTop - 8, cabX1 - cabX0 + 10, 10, 4, LitLined(k.mRoof, cabTop - 8, cabTop + 2));
    // Coal bunker behind the cab on the big engines.
    if (!little) {
        // Runs from x0 + 2 to cabX0 + 2, so it overlaps the back wall of the cab by 2 px.
        mSvg.RoundRect(x0 + 2, cabTop + 24, cabX0 - x0, deckY - cabTop - 22, 3,
                       LitLined(cabColour.Darker(0.1), cabTop + 24, deckY));
    }
    if (k.Has(eWindKey)) {
        // Wind-up key sticking out of the cab roof: stem and two round lobes.
        const double kx = (cabX0 + cabX1) / 2;
        const Colour metal = Colour::Hex(0xc9ced8);
        // The foot of the stem ends 2 px inside the roof, which has its upper edge at cabTop - 8.
        mSvg.RoundRect(kx - 3, cabTop - 22, 6, 16, 2, LitLined(metal, cabTop - 22, cabTop - 6, 2));
        mSvg.Ellipse(kx - 11, cabTop - 28, 11, 8, LitLined(metal, cabTop - 36, cabTop - 20, 2.5));
        mSvg.Ellipse(kx + 11, cabTop - 28, 11, 8, LitLined(metal, cabTop - 36, cabTop - 20, 2.5));
        mSvg.Circle(kx, cabTop - 28, 4.5, LitLined(metal.Darker(0.1), cabTop - 33, cabTop - 23, 2));
        if (Detailed()) {
            // Toy rivets and a big star on the boiler.
            mSvg.Shape(shapes::Star(boilerX0 + (smokeX0 - boilerX0) * 0.3, (boilerTop + boilerBot) / 2, 9, 4),
                       Paint::Fill(k.mStripe).Stroked(k.mStripe.Outline(), 1.5));
        }
    }
    // One catalogue entry sparkles in its normal colours too. Its rare form is left out here
    // because RareSparkles() adds a set of its own.
    if (k.mId == 50 && Detailed() && !Rare()) {
        shapes::Sparkle(mSvg, 26, 34, 9, cGold);
        shapes::Sparkle(mSvg, 178, 24, 7, cGold);
    }
    // Closes the translucent group for engines without a shroud; the shroud branch has closed its
    // own already.
    if (ghost) {
        mSvg.EndGroup();
    }
}

void Painter::Wisps(bool top) {
    // Ghostly trails curling back from the engine; only drawn where detail is shown.
    const Colour wisp = Colour::Hex(0xe6f4ff);
    // Callers test for detail before they call, because flat mode would turn these fading trails
    // into solid shapes.
    if (top) {
        for (int i = 0; i < 3; ++i) {
            const double y = cTopCentre - 22 + i * 22;
            const std::string g = mSvg.Linear(0, 0, 60, 0, {{0.0, wisp, 0.0}, {1.0, wisp, 0.7}});
            // Goes out along the upper edge to x = 0 and returns along the lower one. The trail
            // has its full strength at x = 60, by the engine, and fades to nothing at the edge of
            // the canvas.
            mSvg.Path(Cat("M60 ", (y - 6), " C40 ", (y - 14), " 22 ", (y + 6), " 0 ", (y - 2), " C22 ", (y + 10),
                          " 40 ", (y + 2), " 60 ", (y + 6), "Z"),
                      Paint::Fill(g));
        }
        return;
    }
    // Trails streaming back from the rear and curling up from the chimney.
    for (int i = 0; i < 3; ++i) {
        const double y = 62 + i * 18;
        // Lower trails are shorter: they start at x + 10 = 54, 48 and 42. The gradient ends at the
        // same x, so all three begin equally bright.
        const double x = 44 - i * 6;
        const std::string g = mSvg.Linear(0, 0, x + 10, 0, {{0.0, wisp, 0.0}, {1.0, wisp, 0.85}});
        mSvg.Path(Cat("M", x + 10, " ", y - 6, " C", x - 14, " ", y - 16, " ", x - 26, " ", y + 8, " 0 ", y - 4, " C",
                      x - 22, " ", y + 14, " ", x - 8, " ", y + 4, " ", x + 10, " ", y + 6, "Z"),
                  Paint::Fill(g));
    }
    const std::string up = mSvg.Linear(0, 4, 0, 40, {{0.0, wisp, 0.0}, {1.0, wisp, 0.8}});
    // This trail rises, so its gradient runs upwards, from 0.8 at y = 40 to clear at y = 4. The
    // path is fixed and does not follow the chimney of the engine drawn.
    mSvg.Path("M134 36 C120 26 138 18 116 8 C104 3 94 10 84 2 C94 18 110 14 110 24 C110 30 118 34 126 38Z",
              Paint::Fill(up));
}

void Painter::SideWindows(const Poly& body, double xa, double xb, double yTop, double h, double beltY) {
    const TrainLook& k = mLook;
    // At least one window, so the divisions by n below are always defined. The caller gives the
    // free stretch from xa to xb, and the belt line limits the panes from below in most styles.
    const int n = std::max(1, k.mWindows);
    const double gap = 7;
    switch (k.mGlazing) {
    case Glazing::eRow:
    case Glazing::eTram: {
        const double wy0 = yTop + (k.mGlazing == Glazing::eTram ? 0.14 : 0.2) * h;
        const double wy1 = beltY - 4;
        const bool doors = k.Has(eDoors);
        // Doors stand after the first window and before the last one.
        std::vector<bool> items; // true for a door
        for (int i = 0; i < n; ++i) {
            // Five windows with doors give window, door, window, window, window, door, window.
            // With two windows both conditions name the same place, so there is one door; with one
            // window there is none.
            items.push_back(false);
            if (doors && (i == 0 || i == n - 2) && n >= 2) {
                items.push_back(true);
            }
        }
        const double doorW = 17;
        const int doorCount = static_cast<int>(std::count(items.begin(), items.end(), true));
        // The windows share what gaps and doors leave over. On 150 px with five windows and two
        // doors that is (150 - 6 * 7 - 2 * 17) / 5 = 14.8 px each.
        const double winW = (xb - xa - gap * (items.size() - 1) - doorW * doorCount) / n;
        double x = xa;
        for (bool door : items) {
            if (door) {
                const double dy0 = yTop + 0.1 * h;
                // The door leaf reaches down to 3 px above cUnderframe and crosses the belt, while
                // its pane keeps the top and bottom of the window row.
                mSvg.RoundRect(x, dy0, doorW, cUnderframe - 3 - dy0, 2.5,
                               Paint::Fill(k.mBody.Darker(0.05)).Stroked(k.mBody.Outline(), 2.0));
                WindowRect(x + 3.5, wy0, doorW - 7, wy1 - wy0, 2.5);
                x += doorW + gap;
            } else {
                WindowRect(x, wy0, winW, wy1 - wy0, k.mGlazing == Glazing::eTram ? 5 : 4);
                x += winW + gap;
            }
        }
        break;
    }
    case Glazing::eTilted: {
        const double slope = -0.12; // rises towards the front, built for the climb
        // Measured from the middle of the car: a corner at x = 150 moves up by 6 px and one at x =
        // 50 down by 6. SideCar() uses the same slope of -0.12 for the stripe below; change both
        // or they stop being parallel.
        auto lift = [slope](double x) { return (x - 100) * slope; };
        const double wy0 = yTop + 0.18 * h;
        const double wy1 = beltY - 5;
        const double w = (xb - xa - gap * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            const double a = xa + i * (w + gap);
            const double b = a + w;
            // Only the top and bottom edges lean; the sides stay upright, as both corners on one
            // side get the same lift.
            Window({{a, wy0 + lift(a)}, {b, wy0 + lift(b)}, {b, wy1 + lift(b)}, {a, wy1 + lift(a)}});
        }
        break;
    }
    case Glazing::eBig: {
        const double wy0 = yTop + 0.13 * h;
        const double wy1 = beltY - 4;
        const double w = (xb - xa - 6 * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            WindowRect(xa + i * (w + 6), wy0, w, wy1 - wy0, 6);
        }
        break;
    }
    case Glazing::eDoubleDeck: {
        // The width is what the gaps leave: five windows on 120 px get (120 - 28) / 5 = 18.4 px.
        // The decks are placed by the body height and not by the belt: on a 60 px body they cover
        // 6 to 21 and 28.2 to 43.2 below the roof.
        const double w = (xb - xa - gap * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            WindowRect(xa + i * (w + gap), yTop + 0.1 * h, w, 0.25 * h, 4);
            WindowRect(xa + i * (w + gap), yTop + 0.47 * h, w, 0.25 * h, 4);
        }
        break;
    }
    case Glazing::eArched: {
        const double wy0 = yTop + 0.16 * h;
        const double wy1 = beltY - 4;
        const double w = (xb - xa - gap * (n - 1)) / n;
        for (int i = 0; i < n; ++i) {
            const double a = xa + i * (w + gap);
            Poly arch;
            // The half circle has the width of the window as its diameter, so the arch always
            // meets the straight sides. It runs from the left shoulder over the top to the right
            // one, and the two points after it add the sill.
            geom::AppendArc(arch, {a + w / 2, wy0 + w / 2}, w / 2, 180, 360, 10);
            arch.push_back({a + w, wy1});
            arch.push_back({a, wy1});
            Window(arch);
        }
        break;
    }
    case Glazing::eSleeper: {
        const double wy0 = yTop + 0.2 * h;
        const double wy1 = beltY - 8;
        const double w = 15;
        // Panes keep their 15 px and the spacing stretches, so the first touches xa and the last
        // touches xb. The max() covers a single window, which then stands at xa.
        const double step = (xb - xa - w) / std::max(1, n - 1);
        for (int i = 0; i < n; ++i) {
            WindowRect(xa + i * step, wy0, w, wy1 - wy0, 3);
        }
        break;
    }
    case Glazing::eStrip: {
        const double wy0 = yTop + 0.2 * h;
        const double wy1 = beltY - 4;
        // A strip is one long pane; bars in the body colour divide it into n parts. A silhouette
        // shows the pane without them.
        WindowRect(xa, wy0, xb - xa, wy1 - wy0, 5);
        if (Detailed()) {
            const double step = (xb - xa) / n;
            for (int i = 1; i < n; ++i) {
                mSvg.Line(xa + i * step, wy0 + 1.5, xa + i * step, wy1 - 1.5, Paint::Line(k.mBody.Darker(0.05), 3));
            }
        }
        break;
    }
    case Glazing::ePorthole: {
        // The diameter is the height between 0.18 h and 4 px above the belt, so a lower belt makes
        // larger portholes.
        const double r = (beltY - 4 - (yTop + 0.18 * h)) / 2;
        const double cy = yTop + 0.18 * h + r;
        const double step = (xb - xa - 2 * r) / std::max(1, n - 1);
        for (int i = 0; i < n; ++i) {
            Poly circle;
            // The arc stops at 350 degrees, so the first point is not repeated and the closing
            // edge spans the last 10.
            geom::AppendArc(circle, {xa + r + i * step, cy}, r, 0, 350, 18);
            Window(circle);
        }
        break;
    }
    }
    (void)body;
}

void Painter::SideCar() {
    const TrainLook& k = mLook;
    // Floor heights differ by build: 110 on bogies, 114 round a monorail beam, 106 above a
    // guideway and 98 in a tube. The roof is measured up from the floor, so a greater mHeight
    // grows upwards only.
    double yBot = cUnderframe;
    if (k.mBuild == Build::eMonorail) {
        yBot = 114;
    } else if (k.mBuild == Build::eMaglev) {
        yBot = 106;
    } else if (k.mBuild == Build::eTube) {
        yBot = 98;
    }
    const double h = k.mHeight;
    const double yTop = yBot - h;
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    const double n = k.mNoseLength;
    Nose rearNose = Nose::eFlat;
    double rearN = 12;
    // The rear follows from the front, so a look needs to name only its nose.
    RearFor(k.mNose, n, rearNose, rearN);
    const Poly body = CarOutline(x0, x1, yTop, yBot, k.mNose, n, rearNose, rearN);
    // The belt is a share of the height counted from the roof: with a 50 px body and 0.6 it lies
    // 30 px below the roof, at y = 90 for a car on bogies. Windows stay above it; stripes and
    // lamps are placed from it.
    const double beltY = yTop + k.mBelt * h;
    const Colour outline = k.mBody.Mix(k.mLower, 0.35);

    // What the car rides on.
    switch (k.mBuild) {
    case Build::eMonorail: {
        const Colour concrete = Colour::Hex(0xc9c4bb);
        // The beam starts at 106 and the car's floor is at 114. The body is painted later and
        // covers those 8 px, so the car seems to straddle the beam.
        mSvg.RoundRect(2, 106, 196, 22, 4, LitLined(concrete, 106, 128));
        if (Detailed()) {
            mSvg.Line(6, 122, 194, 122, Paint::Line(concrete.Darker(0.2), 1.5));
            mSvg.Line(60, 108, 60, 126, Paint::Line(concrete.Darker(0.2), 1.5));
            mSvg.Line(140, 108, 140, 126, Paint::Line(concrete.Darker(0.2), 1.5));
        }
        break;
    }
    case Build::eMaglev: {
        // Looks numbered 26 and up run on the darker guideway.
        const Colour way = k.mId >= 26 ? Colour::Hex(0x4a5470) : Colour::Hex(0xb9c2cf);
        if (Detailed()) {
            // The light fills the gap between the floor at 106 and the guideway at 116, which is
            // drawn over its lower part.
            shapes::Glow(mSvg, 100, yBot + 6, k.mLength * 0.5, 9, k.mAccent, 0.95);
        }
        mSvg.RoundRect(4, 116, 192, 12, 4, LitLined(way, 116, 128));
        if (Detailed()) {
            mSvg.Line(8, 119.5, 192, 119.5, Paint::Line(k.mAccent, 2, 0.9));
        }
        break;
    }
    case Build::eTube:
        break;
    default: {
        Shadow(100, k.mLength / 2);
        // The bogies stay at least 34 px from the ends and move inwards under long noses, where
        // the body is too low to stand over them: a 100 px nose puts the front one 60 px behind
        // the tip.
        const double rearB = x0 + std::max(34.0, 0.55 * rearN + 22);
        const double frontB = x1 - std::max(34.0, 0.5 * n + 10);
        Bogie(rearB, 2);
        Bogie(frontB, 2);
        // Dark underframe between the bogies.
        mSvg.RoundRect(rearB + 22, yBot - 2, frontB - rearB - 44, 10, 3, LitLined(cGear, yBot - 2, yBot + 8, 2));
        break;
    }
    }

    if (k.mBuild == Build::eTube) {
        // Back wall of the glass tube and the rings, seen through the front glass.
        const Colour glass = k.mAccent;
        // The far side of the tube goes in before the capsule and the near side after it, at the
        // end of this method. That order is what puts the train inside the glass.
        if (Detailed()) {
            mSvg.RoundRect(
                -4, 28, 208, 98, 30,
                Paint::Fill(mSvg.Linear(0, 28, 0, 126, {{0.0, glass, 0.28}, {0.5, glass, 0.1}, {1.0, glass, 0.32}})));
            shapes::Glow(mSvg, 100, yBot + 8, k.mLength * 0.5, 8, k.mAccent, 0.9);
        }
    }

    // Roof equipment sits behind the body's top edge.
    std::vector<double> pantoX;
    // One pantograph stands at 30% of the length from the rear. Any number above one gives a pair,
    // set 24% in from both ends.
    if (k.mPantographs == 1) {
        pantoX.push_back(x0 + 0.3 * k.mLength);
    } else if (k.mPantographs >= 2) {
        pantoX.push_back(x0 + 0.24 * k.mLength);
        pantoX.push_back(x1 - 0.24 * k.mLength);
    }
    for (double px : pantoX) {
        // The roof falls away towards shaped ends, so the height is read from the outline at this
        // x. Adding 1 sinks the foot into the body, which is painted over it.
        Pantograph(px, geom::TopAt(body, px, yTop) + 1);
    }
    if (k.Has(eRoofUnits)) {
        // The box stands ahead of the pantograph; without one it moves back by 30 px. A car 160 px
        // long has x0 = 20 and gets it at 108 or at 78.
        const double ux0 = x0 + 0.55 * k.mLength - (k.mPantographs > 0 ? 0 : 30);
        RoofUnit(ux0, geom::TopAt(body, ux0, yTop) + 1, 26);
        if (k.mLength > 160) {
            RoofUnit(ux0 + 36, geom::TopAt(body, ux0 + 36, yTop) + 1, 20);
        }
    }
    // Body, colour bands, stripes.
    mSvg.Shape(body, Lit(k.mBody, yTop, yBot));
    // Colours that equal the body's are skipped throughout this part, as such a band could only be
    // told by its shading. Bands are cut a few pixels beyond the floor or roof, so the outline
    // alone forms their outer edge.
    if (!(k.mLower == k.mBody)) {
        mSvg.Shape(geom::ClipBand(body, beltY, yBot + 5), Lit(k.mLower, beltY, yBot));
    }
    if (!(k.mRoof == k.mBody)) {
        mSvg.Shape(geom::ClipBand(body, yTop - 5, yTop + 6), Lit(k.mRoof, yTop, yTop + 6));
    }
    if (k.Has(eWoodPanels)) {
        const Poly panel = geom::ClipBand(body, beltY + 5, yBot - 4);
        mSvg.Shape(panel, Lit(k.mAccent, beltY + 5, yBot - 4));
        if (Detailed()) {
            for (double x = x0 + 10; x < x1 - 6; x += 9) {
                // Thin upright slices of the panel itself, so the grooves end where the panel
                // does, even on a curved nose.
                mSvg.Shape(geom::ClipColumns(panel, x, x + 1.4), Paint::Fill(k.mAccent.Darker(0.3)));
            }
        }
    }
    // A stripe in the lower colour would merge with the lower band and is left out. The thin
    // accent line follows that choice: below the belt beside a stripe, or above it on the body
    // colour when there is no stripe. It too is dropped where its colour would not show.
    if (!(k.mStripe == k.mLower)) {
        mSvg.Shape(geom::ClipBand(body, beltY - 1.5, beltY + 4.5), Paint::Fill(k.mStripe));
        if (!(k.mAccent == k.mStripe) && !(k.mAccent == k.mBody)) {
            mSvg.Shape(geom::ClipBand(body, beltY + 7, beltY + 9.5), Paint::Fill(k.mAccent));
        }
    } else if (!(k.mAccent == k.mBody) && !(k.mAccent == k.mLower)) {
        mSvg.Shape(geom::ClipBand(body, beltY - 5.5, beltY - 2.5), Paint::Fill(k.mAccent));
    }
    if (k.Has(eGoldBands)) {
        mSvg.Shape(geom::ClipBand(body, yBot - 12, yBot - 10), Paint::Fill(k.mStripe));
        mSvg.Shape(geom::ClipBand(body, yBot - 7.5, yBot - 5.5), Paint::Fill(k.mStripe));
        mSvg.Shape(geom::ClipBand(body, yTop + 8, yTop + 9.5), Paint::Fill(k.mStripe, 0.9));
    }
    if (k.mGlazing == Glazing::eTilted) {
        // A climbing stripe under the leaning windows.
        const double s = -0.12;
        // The slant spans x = 0 to 200 and is cut to the body. With s = -0.12 its upper edge falls
        // from beltY - 14 at the front to beltY + 10 at the rear, in step with the leaning
        // windows.
        mSvg.Shape(geom::ClipConvex(body, {{0, beltY - 2 - 100 * s},
                                           {200, beltY - 2 + 100 * s},
                                           {200, beltY + 4 + 100 * s},
                                           {0, beltY + 4 - 100 * s}}),
                   Paint::Fill(k.mStripe));
    }
    if (k.Has(eGlowStripes)) {
        if (Detailed()) {
            const Poly glow = geom::ClipBand(body, beltY + 4, beltY + 7);
            // The body stands in if the band has been cut away entirely, so the bounds are never
            // taken from an empty polygon.
            const auto b = geom::Bounds(glow.empty() ? body : glow);
            shapes::Glow(mSvg, (b[0] + b[2]) / 2, beltY + 5.5, (b[2] - b[0]) / 2, 6, k.mAccent, 0.7);
        }
        mSvg.Shape(geom::ClipBand(body, beltY + 4, beltY + 7), Paint::Fill(k.mAccent));
    }

    // Windows: the straight part of the side, then the windscreen on the nose.
    Poly screenRegion = WindscreenRegion(k.mNose, x1, n, yTop, h);
    // Replaces the region chosen by the nose, also the empty one of a flat front, so such a car
    // gets a windscreen in place of the driver's window.
    if (k.Has(eObservation)) {
        // The whole upper front is glass for the passengers in the panorama seats.
        screenRegion = {
            {x1 - n - 6, yTop + 0.08 * h}, {x1 + 5, yTop + 0.08 * h}, {x1 + 5, beltY - 3}, {x1 - n - 6, beltY - 3}};
    }
    // Side windows begin 14 px from a flat rear and beyond the curve of a shaped one: a 42 px tail
    // gives 39.5.
    double xa = x0 + (rearNose == Nose::eFlat ? 14 : rearN * 0.75 + 8);
    // They end 6 px before the windscreen. Without a windscreen they stop at x1 - 30, which leaves
    // room for the driver's window at x1 - 24.
    double xb = screenRegion.empty() ? x1 - 30 : geom::Bounds(screenRegion)[0] - 6;
    if (k.Has(eObservation)) {
        xb -= 4;
    }
    if (k.mNose == Nose::eCapsule) {
        // Both ends are glass: side windows fill the straight part between them.
        xa = x0 + rearN * 0.9 + 2;
        xb = x1 - n * 0.9 - 2;
    }
    SideWindows(body, xa, xb, yTop, h, beltY);
    if (screenRegion.empty()) {
        // Flat fronts: the driver's side window near the front.
        WindowRect(x1 - 24, yTop + 0.2 * h, 14, beltY - 4 - (yTop + 0.2 * h), 3);
    } else {
        // The inset of 4.5 leaves a frame of body colour round the glass, so the pane never
        // touches the outline.
        Window(geom::ClipConvex(geom::Inset(body, 4.5), screenRegion));
        if (k.mNose == Nose::eCapsule) {
            // The capsule is the same at both ends, so its rear screen is the front region
            // mirrored about the middle of the car.
            Window(geom::ClipConvex(geom::Inset(body, 4.5), geom::MirrorX(screenRegion, (x0 + x1) / 2)));
        }
    }
    if (k.Has(eObservation)) {
        // Skylights curving onto the roof over the panorama windows.
        Window(geom::ClipColumns(geom::ClipBand(geom::Inset(body, 2.5), yTop + 2.5, yTop + 8), xa, xb + 4));
    }
    if (k.mNose == Nose::eBeak && !screenRegion.empty()) {
        // Cockpit panes like an airliner's.
        const auto g = geom::Bounds(geom::ClipConvex(geom::Inset(body, 4.5), screenRegion));
        // One slanted bar in the body colour splits the cut pane at its middle. It uses the bounds
        // of the glass as drawn and so follows any change of the nose.
        const double px = (g[0] + g[2]) / 2;
        mSvg.Line(px - 1, g[1] - 1, px + 2, g[3] + 1, Paint::Line(k.mBody, 2.0));
    }

    // Lamps: a head lamp strip on the nose, a red tail lamp at the back.
    const Poly lampRegion =
        k.mNose == Nose::eFlat
            ? Poly{{x1 - 12, beltY + 6}, {x1 + 5, beltY + 6}, {x1 + 5, beltY + 11}, {x1 - 12, beltY + 11}}
            : Poly{{x1 - std::max(0.32 * n, 14.0), beltY + 2},
                   {x1 + 5, beltY + 2},
                   {x1 + 5, beltY + 7},
                   {x1 - std::max(0.32 * n, 14.0), beltY + 7}};
    // The region reaches past the nose and is cut to the inset body, which bends the lamp along
    // the front. If nothing is left, the check below keeps the glow from asking for the bounds of
    // an empty polygon.
    const Poly headLamp = geom::ClipConvex(geom::Inset(body, 2.5), lampRegion);
    if (Detailed() && !headLamp.empty()) {
        const auto b = geom::Bounds(headLamp);
        shapes::Glow(mSvg, b[2], (b[1] + b[3]) / 2, 12, 8, cLamp, 0.8);
    }
    mSvg.Shape(headLamp, Paint::Fill(cLamp).Stroked(outline.Outline(), 1.2));
    const Poly tail = geom::ClipConvex(
        geom::Inset(body, 2.5), {{x0 - 5, beltY + 2}, {x0 + 8, beltY + 2}, {x0 + 8, beltY + 6}, {x0 - 5, beltY + 6}});
    mSvg.Shape(tail, Paint::Fill(cTailLamp));

    if (k.Has(eStarTrim) && Detailed()) {
        for (int i = 0; i < 6; ++i) {
            // Six stars share the length less 80 px: on a 180 px car they stand 20 px apart, from
            // 30 to 130 px behind x0.
            const double sx = x0 + 30 + i * (k.mLength - 80) / 5.0;
            mSvg.Shape(shapes::Star(sx, beltY + 13, 4.5, 2), Paint::Fill(k.mAccent).Stroked(k.mAccent.Outline(), 1));
        }
        mSvg.Shape(shapes::Star(x1 - n * 0.42, beltY - 8, 6, 2.6),
                   Paint::Fill(k.mAccent).Stroked(k.mAccent.Outline(), 1.2));
    }
    if (Detailed()) {
        // Glossy highlight along the roof line.
        mSvg.Shape(geom::ClipBand(geom::Inset(body, 3.5), yTop + 3.5, yTop + 6.5), Paint::Fill(cWhite, 0.45));
    }
    // The outline follows all bands, panes and lamps, so that none of them cuts into it.
    mSvg.Shape(body, Edge(outline));

    if (k.mBuild == Build::eTube) {
        // Front glass of the tube with a bright reflection, and the rings holding it.
        const Colour glass = k.mAccent;
        // Glass is for detailed pictures only: flat mode would make this large rectangle solid and
        // hide the train. The rings below are drawn in every variant because they belong to the
        // outline.
        if (Detailed()) {
            mSvg.RoundRect(-4, 28, 208, 98, 30, Paint::Fill(glass, 0.12));
            mSvg.Line(4, 38, 196, 38, Paint::Line(cWhite, 3, 0.7));
            mSvg.Line(4, 118, 196, 118, Paint::Line(glass.Darker(0.2), 2, 0.5));
        }
        for (double rx : {24.0, 100.0, 176.0}) {
            mSvg.Ellipse(rx, 77, 7, 50, Paint::Line(glass.Darker(0.15), 5, 0.85));
            if (Detailed()) {
                mSvg.Ellipse(rx, 77, 7, 50, Paint::Line(cWhite, 1.8, 0.8));
            }
        }
        mSvg.RoundRect(-4, 122, 208, 6, 3, LitLined(Colour::Hex(0x5c6b82), 122, 128, 2));
    }
}

void Painter::SideHood() {
    const TrainLook& k = mLook;
    // Hood, deck and bogie heights are fixed. The look sets the length and, through mHeight, how
    // far the cab rises above the deck.
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    const double deck = 100;
    const double hoodTop = 62;
    // The cab is placed from the front end, so a longer engine gains length in the long hood
    // behind it.
    const double cabX0 = x1 - 58;
    const double cabX1 = x1 - 24;
    const double cabTop = deck - k.mHeight;
    Shadow(100, k.mLength / 2);
    // Three wheels of radius 8 are spaced 18.8 px apart, 37.6 px from first to last axle.
    Bogie(x0 + 38, 3, 8);
    Bogie(x1 - 40, 3, 8);
    // Fuel tank between the bogies.
    mSvg.RoundRect(x0 + 70, deck + 6, 46, 12, 5, LitLined(k.mAccent, deck + 6, deck + 18, 2.5));
    // Exhaust stack behind the hood's top edge.
    mSvg.RoundRect(x0 + 56, hoodTop - 8, 10, 10, 2, LitLined(k.mAccent, hoodTop - 8, hoodTop + 2, 2.5));
    // Long hood, cab and short hood.
    mSvg.RoundRect(x0 + 6, hoodTop, cabX0 - x0 - 4, deck - hoodTop + 2, 7, LitLined(k.mBody, hoodTop, deck));
    // The long hood reaches 2 px into the cab and this short one 4 px. The cab is drawn next and
    // hides both joints, so it has to stay after them.
    mSvg.RoundRect(cabX1 - 4, hoodTop + 8, x1 - cabX1, deck - hoodTop - 6, 6, LitLined(k.mBody, hoodTop + 8, deck));
    mSvg.RoundRect(cabX0, cabTop, cabX1 - cabX0, deck - cabTop + 2, 6, LitLined(k.mBody, cabTop, deck));
    mSvg.RoundRect(cabX0 - 3, cabTop - 5, cabX1 - cabX0 + 6, 9, 4, LitLined(k.mRoof, cabTop - 5, cabTop + 4, 2.5));
    WindowRect(cabX0 + 6, cabTop + 9, cabX1 - cabX0 - 12, 18, 4);
    // White stripe across hood and cab, and louvres on the long hood.
    const double stripeY = deck - 16;
    // The stripe is painted in three pieces, each pulled in from the edges of its box, so the
    // outlines between hood and cab stay visible.
    mSvg.Rect(x0 + 7.5, stripeY, cabX0 - x0 - 7, 6, Paint::Fill(k.mStripe));
    mSvg.Rect(cabX0 + 1.5, stripeY, cabX1 - cabX0 - 3, 6, Paint::Fill(k.mStripe));
    mSvg.Rect(cabX1 - 2.5, stripeY, x1 - cabX1 - 3, 6, Paint::Fill(k.mStripe));
    if (Detailed()) {
        for (int i = 0; i < 5; ++i) {
            const double lx = x0 + 18 + i * 7;
            mSvg.RoundRect(lx, hoodTop + 7, 3.5, 12, 1.5, Paint::Fill(k.mBody.Darker(0.3)));
        }
        for (int i = 0; i < 3; ++i) {
            mSvg.RoundRect(x0 + 64 + i * 16, hoodTop + 6, 11, 7, 2, Paint::Fill(k.mBody.Darker(0.22)));
        }
        mSvg.Line(x0 + 10, hoodTop + 3.5, cabX0 - 6, hoodTop + 3.5, Paint::Line(cWhite, 2.5, 0.45));
    }
    // Walkway frame with a hand rail.
    mSvg.RoundRect(x0, deck, k.mLength, 8, 3, LitLined(k.mAccent, deck, deck + 8, 2.5));
    if (Detailed()) {
        const Colour rail = Colour::Hex(0xf5f0e6);
        mSvg.Polyline({{x0 + 3, deck}, {x0 + 3, deck - 14}, {x0 + 10, deck - 14}}, Paint::Line(rail, 2));
        mSvg.Polyline({{x1 - 3, deck}, {x1 - 3, deck - 14}, {x1 - 10, deck - 14}}, Paint::Line(rail, 2));
    }
    // Head lamp on the short hood.
    mSvg.RoundRect(x1 - 14, hoodTop + 2, 10, 8, 3, LitLined(k.mAccent, hoodTop + 2, hoodTop + 10, 1.5));
    if (Detailed()) {
        shapes::Glow(mSvg, x1 - 2, hoodTop + 6, 12, 8, cLamp, 0.8);
    }
    mSvg.Circle(x1 - 5, hoodTop + 6, 3, Paint::Fill(cLamp));
    mSvg.Circle(x0 + 9, deck - 8, 2.5, Paint::Fill(cTailLamp));
}

void Painter::SideBoxLoco() {
    const TrainLook& k = mLook;
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    // The body sits lower than a car's, with its floor at 106, over three bogies of two wheels.
    const double yBot = 106;
    const double yTop = yBot - k.mHeight;
    const double h = k.mHeight;
    const double beltY = yTop + k.mBelt * h;
    Shadow(100, k.mLength / 2);
    Bogie(x0 + 36, 2, 9.5);
    Bogie(100, 2, 9.5);
    Bogie(x1 - 36, 2, 9.5);
    Poly body = CarOutline(x0, x1, yTop, yBot, Nose::eFlat, 12, Nose::eFlat, 12);
    // Painted before the body, which covers the feet of the pantographs and the lower edge of the
    // roof gear.
    Pantograph(x0 + 46, yTop + 1);
    Pantograph(x1 - 46, yTop + 1);
    // Roof gear between the pantographs.
    mSvg.RoundRect(86, yTop - 6, 28, 8, 3, LitLined(k.mRoof, yTop - 6, yTop + 2, 2));
    mSvg.Shape(body, Lit(k.mBody, yTop, yBot));
    mSvg.Shape(geom::ClipBand(body, yTop - 2, yTop + 6), Lit(k.mRoof, yTop, yTop + 6));
    mSvg.Shape(geom::ClipBand(body, beltY, yBot + 3), Lit(k.mLower, beltY, yBot));
    mSvg.Shape(geom::ClipBand(body, beltY - 1, beltY + 4), Paint::Fill(k.mStripe));
    mSvg.Shape(geom::ClipBand(body, yBot - 7, yBot - 5), Paint::Fill(k.mStripe));
    // Cab windows at both ends and louvre grilles in the middle.
    WindowRect(x0 + 9, yTop + 11, 18, 16, 3);
    WindowRect(x1 - 27, yTop + 11, 18, 16, 3);
    // The grilles fill the space between the two cab windows. For a 184 px engine that is 46 to
    // 154, so each third is 36 px and each grille 30 px wide with 3 px free on both sides.
    const double gx0 = x0 + 38;
    const double gx1 = x1 - 38;
    for (int g = 0; g < 3; ++g) {
        const double a = gx0 + g * (gx1 - gx0) / 3.0 + 3;
        const double w = (gx1 - gx0) / 3.0 - 6;
        mSvg.RoundRect(a, yTop + 12, w, 16, 2.5, Paint::Fill(k.mBody.Darker(0.25)).Stroked(k.mBody.Outline(), 1.5));
        if (Detailed()) {
            for (double lx = a + 4; lx < a + w - 2; lx += 5) {
                mSvg.Line(lx, yTop + 14.5, lx, yTop + 25.5, Paint::Line(k.mBody.Darker(0.5), 1.5));
            }
        }
    }
    const Poly lamp =
        geom::ClipConvex(geom::Inset(body, 2.5),
                         {{x1 - 12, beltY + 7}, {x1 + 3, beltY + 7}, {x1 + 3, beltY + 12}, {x1 - 12, beltY + 12}});
    if (Detailed()) {
        shapes::Glow(mSvg, x1, beltY + 9.5, 12, 8, cLamp, 0.8);
        // The highlight starts at yTop + 7, just below the roof band, so it lies on the body
        // colour.
        mSvg.Shape(geom::ClipBand(geom::Inset(body, 3.5), yTop + 7, yTop + 9.5), Paint::Fill(cWhite, 0.35));
    }
    mSvg.Shape(lamp, Paint::Fill(cLamp));
    mSvg.Shape(body, Edge(k.mBody));
    if (Detailed()) {
        // A small brass emblem in the middle of the side.
        mSvg.Circle(100, beltY + 12, 4.5, Paint::Fill(cGold).Stroked(cGoldDeep, 1.5));
    }
}

void Painter::SideFreight() {
    const TrainLook& k = mLook;
    // Container flat car behind, small box locomotive in front.
    const double carX0 = 8;
    // Both vehicles have fixed places, so mLength is not used here: the flat car runs from 8 to
    // 104 and the locomotive from 108 to 192. The coupler, from 102 to 112, bridges the gap of 4
    // px.
    const double carX1 = 104;
    const double locoX0 = 108;
    const double locoX1 = 192;
    const double deck = 100;
    Shadow(100, 94);
    Bogie(carX0 + 22, 2, 8);
    Bogie(carX1 - 22, 2, 8);
    mSvg.RoundRect(carX0, deck, carX1 - carX0, 9, 3, LitLined(k.mAccent.Darker(0.55), deck, deck + 9, 2.5));
    // The container with its ribs and doors at the rear.
    const double cTop = 54;
    mSvg.RoundRect(carX0 + 3, cTop, carX1 - carX0 - 6, deck - cTop, 3, LitLined(k.mAccent, cTop, deck));
    if (Detailed()) {
        // The ribs stop 8 px before the end, and the white label is drawn after them so that they
        // do not run through it.
        for (double x = carX0 + 14; x < carX1 - 8; x += 9) {
            mSvg.Line(x, cTop + 4, x, deck - 4, Paint::Line(k.mAccent.Darker(0.25), 2));
        }
        mSvg.Rect(carX0 + 3, cTop + 2, carX1 - carX0 - 6, 3, Paint::Fill(cWhite, 0.35));
        mSvg.RoundRect(carX0 + 40, cTop + 14, 24, 14, 3, Paint::Fill(cWhite, 0.85));
        mSvg.Shape(shapes::Star(carX0 + 52, cTop + 21, 5.5, 2.4), Paint::Fill(k.mAccent));
    }
    // Coupler.
    mSvg.RoundRect(carX1 - 2, deck + 1, 10, 5, 2, Paint::Fill(cGear));
    // Locomotive.
    const double yBot = 104;
    // mHeight is the height of the locomotive alone. Its stripe and lamp sit at fixed distances
    // from the roof, so a much lower body would push them into the bottom band.
    const double yTop = yBot - k.mHeight;
    Bogie(locoX0 + 20, 2, 8.5);
    Bogie(locoX1 - 20, 2, 8.5);
    Poly body = CarOutline(locoX0, locoX1, yTop, yBot, Nose::eSlant, 18, Nose::eFlat, 10);
    Pantograph(locoX0 + 34, yTop + 1);
    mSvg.Shape(body, Lit(k.mBody, yTop, yBot));
    mSvg.Shape(geom::ClipBand(body, yTop - 2, yTop + 5), Lit(k.mRoof, yTop, yTop + 5));
    mSvg.Shape(geom::ClipBand(body, yTop + 32, yTop + 38), Paint::Fill(k.mStripe));
    mSvg.Shape(geom::ClipBand(body, yBot - 8, yBot + 2), Lit(k.mLower, yBot - 8, yBot));
    WindowRect(locoX0 + 10, yTop + 9, 18, 15, 3);
    mSvg.RoundRect(locoX0 + 34, yTop + 9, 22, 14, 2.5,
                   Paint::Fill(k.mBody.Darker(0.25)).Stroked(k.mBody.Outline(), 1.5));
    if (Detailed()) {
        for (double lx = locoX0 + 38; lx < locoX0 + 54; lx += 5) {
            mSvg.Line(lx, yTop + 11.5, lx, yTop + 20.5, Paint::Line(k.mBody.Darker(0.5), 1.5));
        }
    }
    // The nose kind and the length 18 have to be those given to CarOutline() above, or the pane no
    // longer lies on the slope.
    Window(geom::ClipConvex(geom::Inset(body, 4), WindscreenRegion(Nose::eSlant, locoX1, 18, yTop, k.mHeight)));
    const Poly lamp = geom::ClipConvex(
        geom::Inset(body, 2.5),
        {{locoX1 - 10, yTop + 30}, {locoX1 + 3, yTop + 30}, {locoX1 + 3, yTop + 35}, {locoX1 - 10, yTop + 35}});
    if (Detailed()) {
        shapes::Glow(mSvg, locoX1, yTop + 32, 12, 8, cLamp, 0.8);
        mSvg.Shape(geom::ClipBand(geom::Inset(body, 3.5), yTop + 6, yTop + 8.5), Paint::Fill(cWhite, 0.35));
    }
    mSvg.Shape(lamp, Paint::Fill(cLamp));
    mSvg.Shape(body, Edge(k.mBody));
}

void Painter::SideCandy() {
    const TrainLook& k = mLook;
    const double x0 = 100 - k.mLength / 2;
    const double x1 = 100 + k.mLength / 2;
    // The floor is at 108 and the wheels, drawn first, are 22 px high with their tops at 106, so
    // the body covers just their upper rim.
    const double yBot = 108;
    const double yTop = yBot - k.mHeight;
    const double h = k.mHeight;
    const double beltY = yTop + k.mBelt * h;
    Shadow(100, k.mLength / 2);
    // Peppermint wheels.
    for (double wx : {x0 + 30, x0 + 60, x1 - 56, x1 - 26}) {
        const double cy = cGround - 11;
        mSvg.Circle(wx, cy, 11, Paint::Fill(cWhite).Stroked(k.mWheel.Outline(), 2.5));
        if (Detailed()) {
            for (int i = 0; i < 4; ++i) {
                // Four swirls a quarter turn apart. Each takes 0.8 radians, about 46 degrees, and
                // leaves about 44 degrees of white before the next. The uneven control points bend
                // the edges into a spiral.
                const double a = i * cPi / 2;
                const double ca = std::cos(a);
                const double sa = std::sin(a);
                const double cb = std::cos(a + 0.8);
                const double sb = std::sin(a + 0.8);
                mSvg.Path(Cat("M", (wx), " ", (cy), " Q", (wx + 8 * ca - 3 * sa), " ", (cy + 8 * sa + 3 * ca), " ",
                              (wx + 10 * ca), " ", (cy + 10 * sa), " L", (wx + 10 * cb), " ", (cy + 10 * sb), " Q",
                              (wx + 4 * cb), " ", (cy + 4 * sb), " ", (wx), " ", (cy), "Z"),
                          Paint::Fill(k.mWheel));
            }
            mSvg.Circle(wx, cy, 2.5, Paint::Fill(k.mWheel));
        }
    }
    Poly body = CarOutline(x0, x1, yTop, yBot, Nose::eRounded, k.mNoseLength, Nose::eRounded, 18);
    // Cherries on the cream roof.
    for (double cx : {x0 + 50, 100.0, x1 - 60}) {
        // Each cherry sits on the roof as it is at its own x. It is drawn before the body, which
        // covers the half pixel that dips below the roof line.
        const double top = geom::TopAt(body, cx, yTop);
        mSvg.Path(Cat("M", (cx), " ", (top - 10), " Q", (cx + 3), " ", (top - 20), " ", (cx + 9), " ", (top - 22)),
                  Paint::Line(Colour::Hex(0x5c8a3a), 2.2));
        mSvg.Circle(cx, top - 7, 7.5, LitLined(k.mAccent, top - 15, top + 1, 2.5));
        if (Detailed()) {
            mSvg.Circle(cx - 2.5, top - 9.5, 2, Paint::Fill(cWhite, 0.8));
        }
    }
    // Sponge body, chocolate base and pink frosting with drips.
    mSvg.Shape(body, Lit(k.mBody, yTop, yBot));
    mSvg.Shape(geom::ClipBand(body, beltY + 6, yBot + 3), Lit(k.mLower, beltY + 6, yBot));
    const Colour jam = k.mAccent.Lighter(0.15);
    mSvg.Shape(geom::ClipBand(body, beltY, beltY + 4), Paint::Fill(jam));
    const double frostY = yTop + 0.26 * h;
    mSvg.Shape(geom::ClipBand(body, yTop - 3, frostY), Lit(k.mStripe, yTop, frostY));
    for (double dx = x0 + 14; dx < x1 - 14; dx += 17) {
        // The remainder gives uneven drips of 6 up to 15 px without random numbers: dx = 24 gives
        // 175.2, remainder 4.2, length 10.2; the next, dx = 41, gives 8.3. The same train always
        // gets the same drips.
        const double len = 6 + std::fmod(dx * 7.3, 9.0);
        mSvg.RoundRect(dx, frostY - 4, 9, len + 4, 4.5, Paint::Fill(k.mStripe.Darker(0.02)));
    }
    if (Detailed()) {
        // Wafer pattern on the chocolate and rainbow sprinkles on the frosting.
        const Poly choc = geom::ClipBand(body, beltY + 8, yBot - 2);
        for (double x = x0 + 8; x < x1; x += 10) {
            mSvg.Shape(geom::ClipColumns(choc, x, x + 1.5), Paint::Fill(k.mLower.Lighter(0.2)));
        }
        // The fixed seed puts the sprinkles in the same places on each run. Adding or removing a
        // draw shifts all that follow.
        shapes::Random rnd(52);
        const Colour sprinkles[] = {Colour::Hex(0xffffff), Colour::Hex(0x7ec8f2), Colour::Hex(0xfff06a),
                                    Colour::Hex(0x8fe08a), Colour::Hex(0xb48cf2)};
        for (int i = 0; i < 14; ++i) {
            const double sx = x0 + 20 + rnd.Range(0, k.mLength - 40);
            const double sy = yTop + 4 + rnd.Range(0, frostY - yTop - 7);
            // A sprinkle needs 3 px of frosting above it. Near the rounded ends the roof is lower
            // than yTop, and spots that would hang outside the outline are skipped, so fewer than
            // 14 may appear.
            if (geom::TopAt(body, sx, yTop) > sy - 3) {
                continue;
            }
            const double a = rnd.Range(0, 180);
            // Turns the sprinkle about its own centre, so the angle does not move it off the
            // checked spot.
            mSvg.BeginGroup(Cat("rotate(", (a), " ", (sx), " ", (sy), ")"));
            mSvg.RoundRect(sx - 3, sy - 1, 6, 2.2, 1.1, Paint::Fill(sprinkles[i % 5]));
            mSvg.EndGroup();
        }
    }
    // Round cookie windows.
    const double wr = 9;
    for (int i = 0; i < 3; ++i) {
        const double cx = x0 + 40 + i * 32;
        const double cy = (frostY + beltY) / 2 + 2;
        // The biscuit is 3.5 px larger than the pane and shows as a ring around it.
        mSvg.Circle(cx, cy, wr + 3.5, Paint::Fill(Colour::Hex(0xe3b07a)).Stroked(Colour::Hex(0xe3b07a).Outline(), 1.5));
        Poly circle;
        geom::AppendArc(circle, {cx, cy}, wr, 0, 350, 18);
        Window(circle);
    }
    // The region is worked out for a lower, shorter body so that the glass clears the frosting:
    // with h = 60 it starts 15.7 px below the roof, and the frosting ends at 15.6.
    Window(geom::ClipConvex(geom::Inset(body, 4.5),
                            WindscreenRegion(Nose::eRounded, x1, k.mNoseLength, yTop + 8, h - 12)));
    const Poly lamp =
        geom::ClipConvex(geom::Inset(body, 2.5),
                         {{x1 - 10, beltY + 10}, {x1 + 3, beltY + 10}, {x1 + 3, beltY + 16}, {x1 - 10, beltY + 16}});
    mSvg.Shape(lamp, Paint::Fill(cLamp));
    if (Detailed()) {
        mSvg.Shape(geom::ClipBand(geom::Inset(body, 3.5), yTop + 3.5, yTop + 6), Paint::Fill(cWhite, 0.5));
    }
    mSvg.Shape(body, Edge(k.mLower.Mix(k.mBody, 0.4)));
}

// ---------------------------------------------------------------------------------------------------------
// Pose 2

void Painter::DrawTop() {
    // Aura and streaks go under the train and the sparkles over it.
    RareAura(true);
    Streaks();
    switch (mLook.mBuild) {
    case Build::eTrolley:
        TopTrolley();
        break;
    case Build::eSteam:
        TopSteam();
        break;
    case Build::eHood:
        TopHood();
        break;
    case Build::eFreight:
        TopFreight();
        break;
    case Build::eCandy:
        TopCandy();
        break;
    // Takes the plain car, monorail, maglev and tube and also the box locomotive, which has no top
    // view of its own.
    default:
        TopCar();
        break;
    }
    RareSparkles(true);
}

void Painter::TopTrolley() {
    const TrainLook& k = mLook;
    const double cy = cTopCentre;
    // Top views use a fixed length, so the look's mLength changes only the side view.
    const double x0 = 22;
    const double x1 = 178;
    // Wheels peek out at the four corners.
    for (double wx : {x0 + 30, x1 - 30}) {
        // The wheels are centred 29 px from the middle line and are 10 px wide. The deck, drawn
        // next, covers 27 px to each side, so 7 px of each wheel peek out.
        for (double side : {-1.0, 1.0}) {
            mSvg.RoundRect(wx - 15, cy + side * 29 - 5, 30, 10, 4,
                           LitLined(cGear, cy + side * 29 - 5, cy + side * 29 + 5, 2));
        }
    }
    mSvg.RoundRect(x0, cy - 27, x1 - x0, 54, 6, Crown(k.mBody, cy - 27, cy + 27).Stroked(k.mBody.Outline(), 3));
    if (Detailed()) {
        for (double y = cy - 18; y < cy + 20; y += 9) {
            mSvg.Line(x0 + 4, y, x1 - 4, y, Paint::Line(k.mBody.Darker(0.28), 1.5));
        }
    }
    // Crate, the pump's A-frame and the see-saw handle along the deck.
    mSvg.RoundRect(x0 + 8, cy - 14, 24, 28, 3, Crown(k.mStripe, cy - 14, cy + 14).Stroked(k.mStripe.Outline(), 2.5));
    mSvg.RoundRect(86, cy - 22, 28, 44, 5, Paint::Fill(k.mAccent).Stroked(k.mAccent.Outline(), 2.5));
    // The beam and both grips have the same x positions as in SideTrolley(), so the handle does
    // not jump between the poses; move them together.
    mSvg.RoundRect(44, cy - 4, 112, 8, 4, Crown(k.mRoof, cy - 4, cy + 4).Stroked(k.mRoof.Outline(), 2.5));
    mSvg.RoundRect(38, cy - 20, 9, 40, 4, Crown(k.mStripe, cy - 20, cy + 20).Stroked(k.mStripe.Outline(), 2.5));
    mSvg.RoundRect(153, cy - 20, 9, 40, 4, Crown(k.mStripe, cy - 20, cy + 20).Stroked(k.mStripe.Outline(), 2.5));
    mSvg.Circle(100, cy, 6, Paint::Fill(k.mAccent.Lighter(0.3)).Stroked(k.mAccent.Outline(), 2));
    mSvg.RoundRect(x1 - 6, cy - 5, 10, 10, 3, Paint::Fill(k.mStripe).Stroked(k.mStripe.Outline(), 2));
}

void Painter::TopSteam() {
    const TrainLook& k = mLook;
    const bool little = k.Has(eLittle);
    const double cy = cTopCentre;
    const double x0 = little ? 20 : 12;
    const double x1 = little ? 184 : 190;
    const Colour dark = Iron();
    const Colour beam = k.mAccent;
    if (k.Has(eWisps) && Detailed()) {
        shapes::Glow(mSvg, 100, cy, 96, 44, k.mAccent, 0.4);
    }
    const bool ghost = k.Has(eTranslucent) && Detailed();
    // As in SideSteam(), the streamlined branch returns early and has to close this group itself.
    if (ghost) {
        mSvg.BeginGroup("", 0.82);
    }
    if (k.Has(eStreamlined)) {
        Poly plan = PlanOutline(x0, x1, 27, Nose::eBullet, 56, Nose::eFlat, 10);
        mSvg.Shape(plan, Crown(k.mBody, cy - 27, cy + 27));
        mSvg.Shape(geom::ClipBand(plan, cy - 3, cy + 3), Paint::Fill(k.mStripe));
        mSvg.RoundRect(x0 + 10, cy - 22, 44, 44, 8, Crown(k.mRoof, cy - 22, cy + 22).Stroked(k.mRoof.Outline(), 2));
        mSvg.Circle(x1 - 56, cy, 7, Paint::Fill(k.mRoof.Darker(0.3)).Stroked(k.mRoof.Outline(), 2));
        // The cab glass is a strip of the plan only 8 px long, just ahead of the roof panel that
        // ends at x0 + 54.
        Window(geom::ClipColumns(geom::Inset(plan, 5), x0 + 56, x0 + 64));
        mSvg.Shape(plan, Edge(k.mBody));
        if (ghost) {
            mSvg.EndGroup();
        }
        if (k.Has(eWisps) && Detailed()) {
            Wisps(true);
        }
        return;
    }
    // Running board under everything, buffer beam and pilot at the front.
    mSvg.RoundRect(x0 + 4, cy - 27, x1 - x0 - 16, 54, 5, Crown(beam, cy - 27, cy + 27).Stroked(beam.Outline(), 3));
    // Narrows towards the front from 44 to 16 px. The buffer beam is drawn over its wide end.
    mSvg.Shape({{x1 - 12, cy - 22}, {x1 + 4, cy - 8}, {x1 + 4, cy + 8}, {x1 - 12, cy + 22}},
               Crown(dark.Lighter(0.15), cy - 22, cy + 22).Stroked(dark.Outline(), 2.5));
    mSvg.RoundRect(x1 - 16, cy - 26, 8, 52, 3, Crown(beam, cy - 26, cy + 26).Stroked(beam.Outline(), 2.5));
    // Coal bunker, cab roof, boiler.
    const double cabX0 = x0 + (little ? 2 : 12);
    const double cabX1 = cabX0 + (little ? 52 : 48);
    if (!little) {
        mSvg.RoundRect(x0, cy - 22, 20, 44, 4, Paint::Fill(dark).Stroked(dark.Outline(), 2.5));
        if (Detailed()) {
            // The engine's id is the seed, so engines with different ids get different heaps of
            // coal.
            shapes::Random rnd(static_cast<unsigned>(k.mId));
            for (int i = 0; i < 8; ++i) {
                mSvg.Circle(x0 + 4 + rnd.Range(0, 12), cy - 17 + rnd.Range(0, 34), 3 + rnd.Range(0, 2),
                            Paint::Fill(dark.Lighter(0.22)));
            }
        }
    }
    // The boiler starts 6 px inside the cab, under the cab roof drawn further down.
    const double boilerX0 = cabX1 - 6;
    const double boilerX1 = x1 - (little ? 14 : 18);
    const double bw = little ? 38 : 32;
    mSvg.RoundRect(boilerX0, cy - bw / 2, boilerX1 - boilerX0, bw, bw / 2 - 2,
                   Crown(k.mBody, cy - bw / 2, cy + bw / 2).Stroked(k.mBody.Outline(), 3));
    const double smokeX0 = boilerX1 - (little ? 16 : 20);
    mSvg.RoundRect(
        smokeX0, cy - bw / 2 - 1, boilerX1 - smokeX0 + 3, bw + 2, 8,
        Crown(k.mRoof.Luminance() < 0.5 ? k.mRoof : dark, cy - bw / 2, cy + bw / 2).Stroked(dark.Outline(), 2.5));
    if (Detailed() && k.Has(eGoldBands)) {
        for (int i = 1; i <= 3; ++i) {
            const double bx = boilerX0 + (smokeX0 - boilerX0) * i / 4.0;
            mSvg.Rect(bx - 1.5, cy - bw / 2 + 1.5, 3, bw - 3, Paint::Fill(k.mStripe));
        }
    }
    // Dome and chimney use the same proportions of the boiler as in SideSteam(); a change there
    // belongs here too.
    const double domeX = boilerX0 + (smokeX0 - boilerX0) * 0.55;
    mSvg.Circle(domeX, cy, 8,
                Crown(k.Has(eGoldBands) ? k.mStripe : k.mBody, cy - 8, cy + 8).Stroked(k.mBody.Outline(), 2));
    const double chX = smokeX0 + (boilerX1 - smokeX0) / 2;
    const Colour stack = little && !(k.mLower == k.mBody) ? k.mLower : dark;
    mSvg.Circle(chX, cy, little ? 14 : 9,
                Crown(little ? k.mStripe : stack.Lighter(0.1), cy - 14, cy + 14).Stroked(stack.Outline(), 2.5));
    // The dark inner disc is the mouth of the chimney; what stays visible of the larger circle is
    // its rim.
    mSvg.Circle(chX, cy, little ? 8 : 5.5, Paint::Fill(Colour::Hex(0x23262f)));
    mSvg.Circle(boilerX1 + 3, cy, 3.5, Paint::Fill(cLamp).Stroked(dark, 1.2));
    const Colour cabColour = little && !(k.mLower == k.mBody) ? k.mLower : k.mBody;
    // The roof follows the boiler to cover its rear end, and is wider than the running board, 56
    // against 54 px.
    mSvg.RoundRect(cabX0 - 4, cy - 28, cabX1 - cabX0 + 8, 56, 7,
                   Crown(k.mRoof, cy - 28, cy + 28).Stroked(k.mRoof.Outline(), 3));
    mSvg.RoundRect(cabX0 + 4, cy - 20, cabX1 - cabX0 - 8, 40, 5, Crown(cabColour.Mix(k.mRoof, 0.5), cy - 20, cy + 20));
    if (k.Has(eWindKey)) {
        const double kx = (cabX0 + cabX1) / 2;
        const Colour metal = Colour::Hex(0xc9ced8);
        mSvg.Ellipse(kx, cy - 13, 8, 12, Crown(metal, cy - 25, cy - 1).Stroked(metal.Outline(), 2.5));
        mSvg.Ellipse(kx, cy + 13, 8, 12, Crown(metal, cy + 1, cy + 25).Stroked(metal.Outline(), 2.5));
        mSvg.Circle(kx, cy, 5, Paint::Fill(metal.Darker(0.1)).Stroked(metal.Outline(), 2));
    }
    if (ghost) {
        mSvg.EndGroup();
    }
}

void Painter::TopCar() {
    const TrainLook& k = mLook;
    const double cy = cTopCentre;
    const double hw = k.mBuild == Build::eTube ? 26.0 : cTopHalfWidth;
    const double x0 = k.mBuild == Build::eTube ? 22 : 12;
    const double x1 = k.mBuild == Build::eTube ? 178 : 188;
    // The plan has room for a nose of 90 px at most. The tail is derived from the capped value, so
    // a 100 px nose gives 90 in front and, for shaped tails, 37.8 behind.
    const double n = std::min(k.mNoseLength, 90.0);
    Nose rearNose = Nose::eFlat;
    double rearN = 12;
    RearFor(k.mNose, n, rearNose, rearN);
    const Poly plan = PlanOutline(x0, x1, hw, k.mNose, n, rearNose, rearN);

    if (k.mBuild == Build::eMaglev && Detailed()) {
        shapes::Glow(mSvg, 100, cy, 96, 42, k.mAccent, 0.55);
    }
    if (k.mBuild == Build::eTube) {
        // The glass tube runs under and over the capsule: back half first.
        if (Detailed()) {
            mSvg.Rect(
                0, cy - 36, 200, 72,
                Paint::Fill(mSvg.Linear(0, cy - 36, 0, cy + 36,
                                        {{0.0, k.mAccent, 0.35}, {0.5, k.mAccent, 0.08}, {1.0, k.mAccent, 0.35}})));
            shapes::Glow(mSvg, 100, cy, 90, 34, k.mAccent, 0.5);
        }
    }
    mSvg.Shape(plan, Crown(k.mBody, cy - hw, cy + hw));
    if (!(k.mStripe == k.mBody)) {
        // A line without fill round an inset copy of the plan, which makes the stripe run round
        // the whole car at an even distance from the edge.
        mSvg.Shape(geom::Inset(plan, 4.5), Paint::Line(k.mStripe, 3.5));
    }
    double g0 = 0;
    double g1 = 0;
    // Has to come before the roof panel, the roof lights and the wood lines, since all of them end
    // at g0.
    PlanWindscreen(k.mNose, x1, n, g0, g1);
    if (!(k.mRoof == k.mBody)) {
        // The panel starts 5 px from a flat rear, or halfway along a shaped one, and is cut off 3
        // px short of the glass.
        const double r0 = x0 + (rearNose == Nose::eFlat ? 5 : rearN * 0.5);
        mSvg.Shape(geom::ClipColumns(geom::Inset(plan, 9), r0, g0 - 3), Crown(k.mRoof, cy - hw + 9, cy + hw - 9));
    }
    if (k.Has(eGlowStripes)) {
        mSvg.Shape(geom::ClipBand(geom::Inset(plan, 7), cy - 1.5, cy + 1.5), Paint::Fill(k.mAccent));
    }
    Window(geom::ClipColumns(geom::Inset(plan, 4), g0, g1));
    if (k.mNose == Nose::eCapsule || k.mBuild == Build::eMaglev) {
        double r0 = 0;
        double r1 = 0;
        // The plan is centred on 100, so 200 - x mirrors a position. The rear screen is found as
        // if it were a front and then flipped, which also swaps its two ends. A capsule nose of 40
        // px gives 146 to 166.8, so the rear glass lies from 33.2 to 54.
        PlanWindscreen(rearNose, 200 - x0, rearN, r0, r1);
        Window(geom::ClipColumns(geom::Inset(plan, 4), 200 - r1, 200 - r0));
    }
    if (k.mGlazing == Glazing::eBig || k.Has(eObservation)) {
        // Panorama roof lights.
        const double w = (g0 - x0 - 40) / 3;
        // Each pane is w - 6 wide and the step is w + 6, so 12 px of roof remain between them.
        // With x0 = 12 and g0 = 152, w is 33.3 and the last pane ends at 138, clear of the
        // windscreen.
        for (int i = 0; i < 3; ++i) {
            WindowRect(x0 + 20 + i * (w + 6), cy - 12, w - 6, 24, 6);
        }
    }
    if (k.mGlazing == Glazing::eDoubleDeck && Detailed()) {
        mSvg.Line(x0 + 16, cy - 12, g0 - 8, cy - 12, Paint::Line(k.mRoof.Darker(0.2), 1.5));
        mSvg.Line(x0 + 16, cy + 12, g0 - 8, cy + 12, Paint::Line(k.mRoof.Darker(0.2), 1.5));
    }
    // Roof equipment.
    if (k.mPantographs == 1) {
        PlanPantograph(x0 + 0.3 * (x1 - x0));
    } else if (k.mPantographs >= 2) {
        PlanPantograph(x0 + 0.24 * (x1 - x0));
        PlanPantograph(x1 - 0.3 * (x1 - x0));
    }
    if (k.Has(eRoofUnits)) {
        PlanRoofUnit(x0 + 0.55 * (x1 - x0) - (k.mPantographs > 0 ? 0 : 30), 26);
    }
    if (k.Has(eStarTrim) && Detailed()) {
        for (int i = 0; i < 4; ++i) {
            mSvg.Shape(shapes::Star(x0 + 30 + i * 26, cy, 5, 2.2),
                       Paint::Fill(k.mAccent).Stroked(k.mAccent.Outline(), 1));
        }
    }
    if (k.Has(eWoodPanels) && Detailed()) {
        // The cross lines stop 6 px before the windscreen and stay 9 px inside the edges, on the
        // roof panel.
        for (double x = x0 + 14; x < g0 - 6; x += 14) {
            mSvg.Line(x, cy - hw + 9, x, cy + hw - 9, Paint::Line(k.mRoof.Lighter(0.15), 1.5));
        }
    }
    if (Detailed()) {
        mSvg.Shape(geom::ClipBand(geom::Inset(plan, 10), cy - 8, cy - 5), Paint::Fill(cWhite, 0.3));
    }
    mSvg.Shape(plan, Edge(k.mBody.Mix(k.mStripe, 0.3)));
    if (k.mBuild == Build::eTube) {
        // The rings cross over the finished capsule and appear in silhouettes too. Their
        // reflections need detail, because flat mode would lose them in the ring.
        for (double rx : {30.0, 100.0, 170.0}) {
            mSvg.RoundRect(rx - 4, cy - 38, 8, 76, 4, Paint::Fill(k.mAccent.Darker(0.15), 0.8));
            if (Detailed()) {
                mSvg.RoundRect(rx - 1, cy - 36, 2, 72, 1, Paint::Fill(cWhite, 0.8));
            }
        }
        if (Detailed()) {
            mSvg.Line(0, cy - 30, 200, cy - 30, Paint::Line(cWhite, 2.5, 0.6));
        }
    }
}

void Painter::TopHood() {
    const TrainLook& k = mLook;
    const double cy = cTopCentre;
    const double x0 = 12;
    const double x1 = 188;
    mSvg.RoundRect(x0, cy - 29, x1 - x0, 58, 5, Crown(k.mAccent, cy - 29, cy + 29).Stroked(k.mAccent.Outline(), 3));
    if (Detailed()) {
        mSvg.Line(x0 + 4, cy - 25, x1 - 4, cy - 25, Paint::Line(Colour::Hex(0xf5f0e6), 1.8));
        mSvg.Line(x0 + 4, cy + 25, x1 - 4, cy + 25, Paint::Line(Colour::Hex(0xf5f0e6), 1.8));
    }
    // The cab has the same distances from the front end as in SideHood(), 58 and 24 px, so both
    // views show it in the same place.
    const double cabX0 = x1 - 58;
    const double cabX1 = x1 - 24;
    mSvg.RoundRect(x0 + 6, cy - 19, cabX0 - x0, 38, 8, Crown(k.mBody, cy - 19, cy + 19).Stroked(k.mBody.Outline(), 3));
    mSvg.RoundRect(cabX1 - 4, cy - 17, x1 - cabX1, 34, 7,
                   Crown(k.mBody, cy - 17, cy + 17).Stroked(k.mBody.Outline(), 3));
    mSvg.RoundRect(cabX0, cy - 26, cabX1 - cabX0, 52, 6,
                   Crown(k.mRoof, cy - 26, cy + 26).Stroked(k.mRoof.Outline(), 3));
    // The pane is a narrow strip on the front part of the cab roof, drawn after the roof so that
    // it stays visible.
    WindowRect(cabX1 - 9, cy - 20, 6, 40, 2);
    mSvg.Rect(x0 + 7, cy - 3, cabX0 - x0 - 2, 6, Paint::Fill(k.mStripe));
    if (Detailed()) {
        for (int i = 0; i < 3; ++i) {
            const double fx = x0 + 30 + i * 30;
            mSvg.Circle(fx, cy, 9, Paint::Fill(k.mBody.Darker(0.3)).Stroked(k.mBody.Outline(), 1.5));
            mSvg.Line(fx - 7, cy, fx + 7, cy, Paint::Line(k.mBody.Darker(0.5), 1.5));
            mSvg.Line(fx, cy - 7, fx, cy + 7, Paint::Line(k.mBody.Darker(0.5), 1.5));
        }
    }
    mSvg.RoundRect(x0 + 112, cy - 5, 10, 10, 3, Paint::Fill(k.mAccent).Stroked(k.mAccent.Outline(), 2));
}

void Painter::TopFreight() {
    const TrainLook& k = mLook;
    const double cy = cTopCentre;
    // Container on its flat car.
    mSvg.RoundRect(8, cy - 27, 96, 54, 3, Paint::Fill(k.mAccent.Darker(0.55)).Stroked(k.mAccent.Darker(0.7), 2.5));
    mSvg.RoundRect(11, cy - 25, 90, 50, 3, Crown(k.mAccent, cy - 25, cy + 25).Stroked(k.mAccent.Outline(), 2.5));
    if (Detailed()) {
        for (double x = 20; x < 98; x += 9) {
            mSvg.Line(x, cy - 22, x, cy + 22, Paint::Line(k.mAccent.Darker(0.22), 2));
        }
    }
    mSvg.RoundRect(102, cy - 3, 10, 6, 2, Paint::Fill(cGear));
    // Locomotive.
    const Poly plan = PlanOutline(108, 192, 28, Nose::eSlant, 18, Nose::eFlat, 10);
    mSvg.Shape(plan, Crown(k.mBody, cy - 28, cy + 28));
    // As in TopCar(), the stripe is an unfilled line round an inset copy of the plan.
    mSvg.Shape(geom::Inset(plan, 4.5), Paint::Line(k.mStripe, 3));
    // The roof panel ends at x = 178, exactly where the windscreen begins; keep the two values
    // equal.
    mSvg.Shape(geom::ClipColumns(geom::Inset(plan, 9), 112, 178), Crown(k.mRoof, cy - 19, cy + 19));
    Window(geom::ClipColumns(geom::Inset(plan, 4), 178, 186));
    PlanPantograph(140);
    mSvg.Shape(plan, Edge(k.mBody));
}

void Painter::TopCandy() {
    const TrainLook& k = mLook;
    const double cy = cTopCentre;
    // Base, sponge and frosting are the same outline, inset by 0, 5 and 9 px, so each layer leaves
    // an even rim of the one below.
    const Poly plan = PlanOutline(14, 186, 29, Nose::eRounded, k.mNoseLength, Nose::eRounded, 18);
    mSvg.Shape(plan, Crown(k.mLower, cy - 29, cy + 29));
    const Poly cream = geom::Inset(plan, 5);
    mSvg.Shape(cream, Crown(k.mBody, cy - 24, cy + 24));
    const Poly frosting = geom::Inset(plan, 9);
    mSvg.Shape(frosting, Crown(k.mStripe, cy - 20, cy + 20));
    if (Detailed()) {
        // Scalloped edge of the frosting.
        for (double x = 28; x < 176; x += 12) {
            // Half of each dot lies outside the frosting, whose edge is 29 - 9 = 20 px from the
            // middle line. The lower row is shifted by half a step so that the two edges do not
            // mirror each other.
            mSvg.Circle(x, cy - 20, 4, Paint::Fill(k.mStripe));
            mSvg.Circle(x + 6, cy + 20, 4, Paint::Fill(k.mStripe));
        }
        shapes::Random rnd(5252);
        const Colour sprinkles[] = {Colour::Hex(0xffffff), Colour::Hex(0x7ec8f2), Colour::Hex(0xfff06a),
                                    Colour::Hex(0x8fe08a), Colour::Hex(0xb48cf2)};
        for (int i = 0; i < 18; ++i) {
            const double sx = 30 + rnd.Range(0, 140);
            const double sy = cy - 14 + rnd.Range(0, 28);
            mSvg.BeginGroup(Cat("rotate(", (rnd.Range(0, 180)), " ", (sx), " ", (sy), ")"));
            mSvg.RoundRect(sx - 3, sy - 1, 6, 2.2, 1.1, Paint::Fill(sprinkles[i % 5]));
            mSvg.EndGroup();
        }
    }
    // The cherries come after the sprinkles and cover any that fall beneath them.
    for (double cx : {56.0, 100.0, 140.0}) {
        mSvg.Circle(cx, cy, 8, Crown(k.mAccent, cy - 8, cy + 8).Stroked(k.mAccent.Outline(), 2.5));
        if (Detailed()) {
            mSvg.Circle(cx - 2.5, cy - 2.5, 2.2, Paint::Fill(cWhite, 0.8));
            mSvg.Path(Cat("M", (cx), " ", (cy), " Q", (cx + 6), " ", (cy - 6), " ", (cx + 10), " ", (cy - 4)),
                      Paint::Line(Colour::Hex(0x5c8a3a), 2));
        }
    }
    Window(geom::ClipColumns(geom::Inset(plan, 4), 168, 176));
    mSvg.Shape(plan, Edge(k.mLower));
}

/// Premium re-colour of one catalogue colour. The main body always turns gold (paler or richer after the
/// original brightness); other parts turn pearl where they were pale and deep amber gold where they were
/// coloured, so stripes and trims stay readable against the gold.
Colour Remap(Colour c, bool body) {
    // The catalogue colour counts only by its brightness. A body gets one of three golds, split at
    // 0.72 and 0.32; every other part gets pearl above 0.72 and amber gold below, so hue is not
    // carried over.
    const double lum = c.Luminance();
    if (body) {
        if (lum > 0.72) {
            return cGold.Mix(cGoldPale, 0.25);
        }
        return lum > 0.32 ? cGold : cGold.Mix(cGoldDeep, 0.2);
    }
    if (lum > 0.72) {
        return cPearlShade.Mix(cPearl, 0.75);
    }
    return cGold.Mix(cGoldDeep, 0.55);
}

} // namespace

TrainLook TrainArtist::RareLook(const TrainLook& look) {
    // Starts from a full copy, so build, sizes and features stay as they were and only the six
    // colours change.
    TrainLook rare = look;
    const Colour b = look.mBody;
    // The test wants strong red and green with little blue. The file's own gold passes with about
    // 0.95, 0.76 and 0.24, and would have been mapped to itself.
    if (b.r > 0.8 && b.g > 0.6 && b.b < 0.45) {
        // Yellow and gold bodies would barely change in gold: they become pearl with gold trim instead.
        rare.mBody = cPearl;
        // Lower and body colours that were equal stay equal, because the painter reads equality as
        // "no separate lower part" and would otherwise add a band that the normal train lacks.
        rare.mLower = look.mLower == look.mBody ? cPearl : cGold;
        rare.mRoof = cPearlShade;
        rare.mStripe = look.mStripe.Luminance() > 0.72 ? cGold : cGold.Mix(cGoldDeep, 0.55);
        rare.mAccent = cGold.Mix(cGoldDeep, 0.3);
        rare.mWheel = cGold;
        return rare;
    }
    rare.mBody = Remap(look.mBody, true);
    // Lower and accent colours keep their equality with the body, as in the pearl case. Roof and
    // stripe are mapped without that test, so they stand out from a gold body even where they used
    // to match it.
    rare.mLower = look.mLower == look.mBody ? rare.mBody : Remap(look.mLower, false);
    rare.mRoof = Remap(look.mRoof, false);
    rare.mStripe = Remap(look.mStripe, false);
    rare.mAccent = look.mAccent == look.mBody ? rare.mBody : Remap(look.mAccent, false);
    rare.mWheel = Remap(look.mWheel, false);
    return rare;
}

// Makes a complete document of its own. Use DrawSide() to place a train inside a larger picture.
std::string TrainArtist::Side(const TrainLook& look, Variant variant) {
    Svg svg(cWidth, cHeight);
    Painter(svg, look, variant).DrawSide();
    return svg.Text();
}

// Draws into the caller's document and inside whatever group is open there, so a transform on that
// group moves or scales the train. The painter exists only for this call.
void TrainArtist::DrawSide(Svg& svg, const TrainLook& look, Variant variant) { Painter(svg, look, variant).DrawSide(); }

void TrainArtist::DrawTop(Svg& svg, const TrainLook& look, Variant variant) { Painter(svg, look, variant).DrawTop(); }

std::string TrainArtist::Top(const TrainLook& look, Variant variant) {
    Svg svg(cWidth, cHeight);
    Painter(svg, look, variant).DrawTop();
    return svg.Text();
}

} // namespace artgen
