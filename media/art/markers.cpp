// The shot markers and the wreckage of sunk ships: a fireball for a hit, a starburst for a miss,
// and scattered plating in each fleet's colours. They are drawn from seeded noise and shapes, so
// every build gives the same bytes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "media/art/colour.h"
#include "media/art/noise.h"
#include "media/gen/mediagen.h"
#include "media/gen/random.h"

namespace {

using art::Colour;
using mediagen::Cairo;
using mediagen::Context;
using mediagen::Random;
using mediagen::Surface;

constexpr double kPi = std::numbers::pi;

// Noise around a circle, seamless in the angle.
double ringNoise(double angle, double scale, std::uint32_t seed) {
    return art::valueFbm(1.0 + scale * std::cos(angle), 1.0 + scale * std::sin(angle), seed);
}

Colour mix(const Colour& p, const Colour& q, double t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// A colour ramp of stops over 0..1.
template <std::size_t N>
Colour ramp(const std::array<std::pair<double, Colour>, N>& stops, double t) {
    if (t <= stops.front().first) return stops.front().second;
    for (std::size_t i = 1; i < N; ++i)
        if (t <= stops[i].first)
            return mix(stops[i - 1].second, stops[i].second,
                       (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
    return stops.back().second;
}

// Every pixel of a picture from a function of its centre, averaged over 3 x 3 samples. The
// function takes the picture's own coordinates, so a larger drawing scale samples it more finely.
template <typename Shade>
Surface shadePixels(int width, int height, Shade shade) {
    Surface surface(width, height);
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const int scale = surface.scale();
    const double sample = 3.0 * scale;
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const Colour c =
                        shade(x / double(scale) + (sx + 0.5) / sample, y / double(scale) + (sy + 0.5) / sample);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const Colour c =
                sum.a > 0 ? Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 9.0} : Colour{0, 0, 0, 0};
            art::putPixel(data, stride, x, y, c);
        }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The hit and the miss must tell apart at a glance on a board full of them: the hit is a heavy
// fireball filling its cell, white-hot and far brighter; the miss a slight starburst of a few thin
// rays, half the size, outlined in soot so that it still stands off the nebula. The miss is cold
// blue, dark but for its heart, so that it also tells apart from the red wreck of a sunk ship
// beside it: a player who sees red and green alike sees both the fireball and the wreck in golds,
// and blue stays blue.

// The hit: a ball of fire, white-hot in the middle, licking out in tongues of orange and red.
void hitMarker(Context& context) {
    const double cx = 21.5, cy = 20.5, radius = 17.5;
    static constexpr std::array<std::pair<double, Colour>, 8> kFire = {{
        {0.00, {0.30, 0.04, 0.02, 0.0}},
        {0.05, {0.36, 0.05, 0.02, 1.0}},
        {0.13, {0.72, 0.12, 0.03, 1.0}},
        {0.24, {0.96, 0.34, 0.06, 1.0}},
        {0.40, {1.00, 0.60, 0.12, 1.0}},
        {0.58, {1.00, 0.84, 0.30, 1.0}},
        {0.76, {1.00, 0.96, 0.68, 1.0}},
        {1.00, {1.00, 1.00, 0.96, 1.0}},
    }};
    Surface ball = shadePixels(43, 41, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double d = std::hypot(dx, dy) / radius;
        const double angle = std::atan2(dy, dx);
        // Tongues at the rim; a churning texture inside.
        const double rim = 0.9 + 0.36 * (ringNoise(angle, 2.2, 11) - 0.5) + 0.18 * (ringNoise(angle, 5.0, 17) - 0.5);
        const double churn = art::valueFbm(x / 5.0, y / 5.0, 23);
        double heat = 1.0 - d / rim;
        heat = heat * 1.5 + 0.6 * (churn - 0.5) * std::clamp(1.2 - heat, 0.0, 1.0);
        if (heat <= 0) return Colour{0, 0, 0, 0};
        return ramp(kFire, std::pow(std::clamp(heat, 0.0, 1.0), 0.7));
    });
    // Sparks thrown clear of the ball.
    {
        Cairo cr(ball);
        Random random(0x41);
        for (int i = 0; i < 7; ++i) {
            const double angle = random.between(0, 2 * kPi);
            const double at = random.between(17.0, 19.5);
            const double x = cx + at * std::cos(angle), y = cy + at * std::sin(angle);
            if (x < 2 || x > 41 || y < 2 || y > 39) continue;
            cairo_set_source_rgba(cr, 1.0, 0.9, 0.5, 1.0);
            cairo_arc(cr, x, y, random.between(0.9, 1.3), 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    context.emitPicture("hit_img", ball, art::kStarFieldMatte);
}

// The miss: eight thin rays of uneven length, deep blue at the tips and ice-white at the heart.
void missMarker(Context& context) {
    Surface burst(43, 42);
    {
        Cairo cr(burst);
        const double cx = 21.5, cy = 21.0;
        Random random(0x3155);
        cairo_new_path(cr);
        constexpr int rays = 8;
        for (int i = 0; i < 2 * rays; ++i) {
            const double angle = -kPi / 2 + kPi * i / rays;
            const double reach = i % 4 == 0 ? 13.5 : 10.0;  // the upright and level rays reach further
            const double r = i % 2 == 0 ? reach * random.between(0.9, 1.0) : 2.6;
            cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.01, 0.02, 0.08, 1.0);
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* cold = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 13.5);
        cairo_pattern_add_color_stop_rgb(cold, 0.0, 0.55, 0.80, 1.0);
        cairo_pattern_add_color_stop_rgb(cold, 0.3, 0.13, 0.30, 0.92);
        cairo_pattern_add_color_stop_rgb(cold, 1.0, 0.04, 0.09, 0.46);
        cairo_set_source(cr, cold);
        cairo_pattern_destroy(cold);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 1.8, 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.80, 0.93, 1.0);
        cairo_fill(cr);
    }
    context.emitPicture("miss_img", burst, art::kStarFieldMatte);
}

struct Wreck {
    const char* name;
    Colour edge, light, dark, ember;
};

// Plates torn from the hull tumbling apart, broken spars, small bits, and a few fires still burning.
void wreckage(Context& context, const Wreck& wreck, std::uint64_t seed) {
    Surface picture(46, 46);
    Cairo cr(picture);
    Random random(seed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    auto edge = [&](double width) {
        cairo_set_source_rgb(cr, wreck.edge.r, wreck.edge.g, wreck.edge.b);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    // The plates sit on a loose ring around one in the middle, clear of each other and of the
    // cell's edge, so that a row of wrecked cells does not show a seam.
    const int plates = 7;
    const double turn = random.between(0, 2 * kPi);
    std::vector<std::array<double, 2>> fires;
    for (int i = 0; i < plates; ++i) {
        const double angle = turn + 2 * kPi * i / plates + random.between(-0.25, 0.25);
        const double at = i == 0 ? 0.0 : random.between(13.0, 15.0);
        const double x = 23 + at * std::cos(angle), y = 23 + at * std::sin(angle);
        const double length = i == 0 ? 12.5 : random.between(7.5, 10.5);
        const double width = i == 0 ? 7.0 : random.between(4.2, 5.8);
        const double spin = random.between(0, kPi);
        const bool triangle = i % 3 == 2;
        // A plate: a long quadrilateral (or a triangle) with one ragged, torn end.
        std::vector<std::array<double, 2>> corners;
        if (triangle) {
            corners = {{-length / 2, -width / 2}, {length / 2, random.between(-1.0, 1.0)}, {-length / 2, width / 2}};
        } else {
            corners = {{-length / 2, -width / 2},
                       {length / 2 - random.between(0.0, 2.5), -width / 2},
                       {length / 2, random.between(-1.0, 1.5)},
                       {length / 2 - random.between(1.5, 3.5), width / 2},
                       {-length / 2 + random.between(0.0, 2.0), width / 2}};
        }
        cairo_new_path(cr);
        for (const auto& [u, v] : corners)
            cairo_line_to(cr, x + u * std::cos(spin) - v * std::sin(spin), y + u * std::sin(spin) + v * std::cos(spin));
        cairo_close_path(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(x - width, y - width, x + width, y + width);
        cairo_pattern_add_color_stop_rgb(fill, 0, wreck.light.r, wreck.light.g, wreck.light.b);
        cairo_pattern_add_color_stop_rgb(fill, 1, wreck.dark.r, wreck.dark.g, wreck.dark.b);
        cairo_set_source(cr, fill);
        cairo_pattern_destroy(fill);
        cairo_fill_preserve(cr);
        edge(1.4);
        // A panel line across the bigger plates.
        if (length > 9.5) {
            const double u = random.between(-1.5, 1.5);
            cairo_move_to(cr, x + u * std::cos(spin) + (width / 2 - 1) * std::sin(spin),
                          y + u * std::sin(spin) - (width / 2 - 1) * std::cos(spin));
            cairo_line_to(cr, x + u * std::cos(spin) - (width / 2 - 1) * std::sin(spin),
                          y + u * std::sin(spin) + (width / 2 - 1) * std::cos(spin));
            cairo_set_source_rgb(cr, wreck.edge.r * 0.7, wreck.edge.g * 0.7, wreck.edge.b * 0.7);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        if (i % 2 == 0) fires.push_back({x + length * 0.4 * std::cos(spin), y + length * 0.4 * std::sin(spin)});
    }
    // Broken spars between the plates.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double angle = turn + 2 * kPi * (i + 0.5) / 3;
        const double x = 23 + 8.5 * std::cos(angle), y = 23 + 8.5 * std::sin(angle);
        const double spin = random.between(0, kPi), half = random.between(2.8, 4.0);
        cairo_move_to(cr, x - half * std::cos(spin), y - half * std::sin(spin));
        cairo_line_to(cr, x + half * std::cos(spin), y + half * std::sin(spin));
        edge(1.6);
    }
    // Fires at the torn ends, then small bits and sparks.
    for (const auto& [x, y] : fires) {
        cairo_pattern_t* ember = cairo_pattern_create_radial(x, y, 0, x, y, 3.0);
        cairo_pattern_add_color_stop_rgba(ember, 0, 1.0, 0.96, 0.78, 1.0);
        cairo_pattern_add_color_stop_rgba(ember, 0.45, wreck.ember.r, wreck.ember.g, wreck.ember.b, 1.0);
        cairo_pattern_add_color_stop_rgba(ember, 1, wreck.ember.r, wreck.ember.g, wreck.ember.b, 0.0);
        cairo_set_source(cr, ember);
        cairo_pattern_destroy(ember);
        cairo_arc(cr, x, y, 3.0, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        const double angle = random.between(0, 2 * kPi), at = random.between(5.0, 19.0);
        const double x = 23 + at * std::cos(angle), y = 23 + at * std::sin(angle);
        if (i < 6) {
            cairo_set_source_rgb(cr, wreck.edge.r, wreck.edge.g, wreck.edge.b);
            cairo_rectangle(cr, std::floor(x), std::floor(y), 2, 2);
        } else {
            cairo_set_source_rgb(cr, 1.0, 0.84, 0.5);
            cairo_arc(cr, x, y, 0.9, 0, 2 * kPi);
        }
        cairo_fill(cr);
    }
    context.emitPicture(wreck.name, picture, art::kStarFieldMatte);
}

void shotMarkers(Context& context) {
    hitMarker(context);
    missMarker(context);
    wreckage(context,
             {"img_debris1", {1.0, 0.36, 0.22, 1}, {0.56, 0.16, 0.11, 1}, {0.17, 0.03, 0.03, 1}, {1.0, 0.45, 0.10, 1}},
             0xdeb1);
    wreckage(context,
             {"img_debris2", {0.33, 0.78, 1.0, 1}, {0.16, 0.36, 0.66, 1}, {0.03, 0.08, 0.2, 1}, {1.0, 0.50, 0.14, 1}},
             0xdeb2);
}

}  // namespace

MEDIAGEN_PRODUCER(shotMarkers);
