/*
 * Turns the move count, the two move limits and the summon flags into a rating, and draws the HUD
 * column from it. The rating drives everything at the column's foot: the footprint's frame, the
 * tint of both stars and the colours of both limits. Nothing is stored between frames, so a change
 * in the globals shows at the next draw.
 */
#include "game/board/hud.hpp"

#include <string>

namespace game {

namespace {

struct HudSprites {
    engine::SpriteId background = engine::sprite_id("spr_menu_black");
    engine::SpriteId footprint = engine::sprite_id("spr_menu_moves_footprint");
    engine::SpriteId star = engine::sprite_id("spr_menu_moves_star");
};

// The sprite names are looked up once, on the first call, and not during static initialisation.
const HudSprites& sprites() {
    static const HudSprites s;
    return s;
}

// Each limit shows bright while it can still be met and dark once it is lost.
struct LimitColours {
    engine::Colour gold;
    engine::Colour silver;
};

LimitColours limit_colours(Rating r) {
    constexpr engine::Colour gold_bright = engine::Colour::rgb(0xFFC050);
    constexpr engine::Colour gold_dark = engine::Colour::rgb(0xBF8010);
    constexpr engine::Colour silver_bright = engine::Colour::rgb(0xA0B0E0);
    constexpr engine::Colour silver_dark = engine::Colour::rgb(0x6070A0);
    switch (r) {
    case Rating::gold:
        return {gold_bright, silver_bright};
    case Rating::silver:
        return {gold_dark, silver_bright};
    case Rating::none:
        break;
    }
    return {gold_dark, silver_dark};
}

constexpr engine::Colour dark_star = engine::Colour::rgb(0x404040);

void text_at(engine::Canvas& canvas, engine::Font font, double x, double y, const std::string& s,
             engine::Colour c) {
    canvas.text(font, x, y, s, engine::HAlign::centre, engine::VAlign::top, c, 1);
}

} // namespace

// Both limits are inclusive. With limits of 10 and 14, 10 moves rate gold, 11 to 14 silver and 15
// none.
Rating moves_rating(const Globals& g) {
    if (g.movesnumber <= g.moves_gold) {
        return Rating::gold;
    }
    return g.movesnumber <= g.moves_silver ? Rating::silver : Rating::none;
}

// Testing for less than 1 instead of equal to 0 lets the minotaur's -1 count as unused.
bool no_summon_used(const Globals& g) {
    return g.golem_summoned < 1 && g.minotaur_summoned < 1 && g.salamander_summoned < 1;
}

Rating shown_rating(const Globals& g) {
    return no_summon_used(g) ? moves_rating(g) : Rating::none;
}

void draw_hud(const engine::World& w, engine::Canvas& canvas) {
    const Globals& g = globals(w);
    const HudSprites& spr = sprites();
    const int h = w.room_height();
    // The height is covered in steps of 64, so the last tile may reach past the room's bottom
    // edge.
    for (int y = 0; y < h; y += 64) {
        canvas.sprite({.sprite = spr.background, .y = static_cast<double>(y)});
    }
    const Rating r = shown_rating(g);
    // The frames run opposite to the enum's values: gold is frame 0 and none is frame 2.
    const double footprint = r == Rating::gold ? 0 : r == Rating::silver ? 1 : 2;
    const double foot = h;
    canvas.sprite({.sprite = spr.footprint, .frame = footprint, .x = 50, .y = foot - 80});
    canvas.sprite({.sprite = spr.star,
                   .frame = 0,
                   .x = 120,
                   .y = foot - 120,
                   .tint = r == Rating::gold ? engine::white : dark_star});
    // The second star stays lit for gold as well as silver, since a gold count also meets the
    // silver limit.
    canvas.sprite({.sprite = spr.star,
                   .frame = 1,
                   .x = 120,
                   .y = foot - 60,
                   .tint = r == Rating::none ? dark_star : engine::white});
    // Within a limit the count cannot pass 99 in any level of the game.
    const bool capped = r == Rating::none && g.movesnumber > 99;
    // The cap needs a lost rating too: 120 moves within a silver limit would print in full. After
    // a summon the rating is none at any count, so 20 moves still print as 20, but 100 print as
    // 99+.
    text_at(canvas, engine::Font::sans_bold, 50, h - 112,
            capped ? "99+" : std::to_string(g.movesnumber), engine::white);
    const LimitColours c = limit_colours(r);
    text_at(canvas, engine::Font::sans_bold_16, 120, h - 145, std::to_string(g.moves_gold), c.gold);
    text_at(canvas, engine::Font::sans_bold_16, 120, h - 85, std::to_string(g.moves_silver),
            c.silver);
}

} // namespace game
