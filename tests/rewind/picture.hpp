#pragma once

#include "engine/runtime/world.hpp"
#include "game/board/dragons.hpp"
#include "game/board/globals.hpp"
#include "game/elements/ink.hpp"
#include "game/rewind/button.hpp"
#include "game/solver/solver.hpp"
#include "tests/support/harness.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// What the rewind must put back, in words that read well in a failed comparison: every
// element's type and tile (its colour is in the type), what of its state the board
// keeps, and the globals a record can change.
struct Picture {
    std::vector<std::string> elements; // sorted
    std::string globals;
    bool operator==(const Picture&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Picture& p) {
    os << p.globals << "\n";
    for (const std::string& e : p.elements) {
        os << "  " << e << "\n";
    }
    return os;
}

// What differs, line by line: the globals, then what stands only on one side.
inline std::string difference(const Picture& now, const Picture& expected) {
    std::string out;
    if (now.globals != expected.globals) {
        out += "now:      " + now.globals + "\nexpected: " + expected.globals + "\n";
    }
    for (const std::string& e : now.elements) {
        if (std::find(expected.elements.begin(), expected.elements.end(), e) ==
            expected.elements.end()) {
            out += "only now:      " + e + "\n";
        }
    }
    for (const std::string& e : expected.elements) {
        if (std::find(now.elements.begin(), now.elements.end(), e) == now.elements.end()) {
            out += "only expected: " + e + "\n";
        }
    }
    return out;
}

inline bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The families whose instances are part of the board; effects (splashes, sparkles,
// break animations, teleport flashes, arrows, the sweep) come and go by themselves.
inline bool board_element(std::string_view type) {
    if (type.find("_break") != std::string_view::npos ||
        type.find("_splash") != std::string_view::npos ||
        type.find("_se_") != std::string_view::npos) {
        return false;
    }
    for (const std::string_view prefix :
         {"obj_dragon_", "obj_bumper_", "obj_chains_", "obj_door_", "obj_orb_", "obj_ink_bottle_",
          "obj_bottle_", "obj_tp_", "obj_golem_wall"}) {
        if (starts_with(type, prefix)) {
            return true;
        }
    }
    return false;
}

inline Picture picture(const engine::World& w) {
    Picture p;
    for (const engine::Instance* inst : w.all_instances()) {
        const std::string& type = inst->type_info().name;
        if (inst->destroyed() || !board_element(type)) {
            continue;
        }
        std::ostringstream s;
        s << type << " " << std::lround(inst->x) << "," << std::lround(inst->y);
        if (const auto* d = dynamic_cast<const game::Dragon*>(inst)) {
            s << " exit=" << d->exitting;
        } else if (const auto* icon = dynamic_cast<const game::BottleIcon*>(inst)) {
            s << " sprite=" << icon->sprite_index << " inks=" << icon->arrivals;
        } else if (starts_with(type, "obj_tp_rune")) {
            s << " colour=" << std::lround(inst->image_index); // the rune colour index
        } else if (starts_with(type, "obj_tp_light")) {
            s << " sprite=" << inst->sprite_index;
        }
        p.elements.push_back(s.str());
    }
    std::sort(p.elements.begin(), p.elements.end());
    const game::Globals& g = game::globals(w);
    const game::ActionLog& log = g.last_action;
    std::ostringstream s;
    s << "moves=" << g.movesnumber << " counter=" << w.counter() << " ink=" << g.red_ink
      << g.green_ink << g.blue_ink << g.yellow_ink << " paint=" << g.red_paint << g.green_paint
      << g.blue_paint << g.yellow_paint << " movement=" << g.red_movement << g.green_movement
      << g.blue_movement << g.yellow_movement << " launch=" << g.bumper_launch
      << " summons=" << g.golem_summoned << "," << g.minotaur_summoned << ","
      << g.salamander_summoned << " casting=" << g.summon_casting
      << " cursors=" << log.last_action_index1 << "," << log.last_action_index2 << ","
      << log.last_action_index_over99;
    p.globals = s.str();
    return p;
}

// Ctrl+Z as a player types it.
inline void ctrl_z(Harness& h) {
    h.key_down(engine::key_ctrl);
    h.key_tap('z');
    h.key_up(engine::key_ctrl);
}

// Runs until the board is quiet, a drop's recolour included; answers whether it came to
// rest.
inline bool settle(Harness& h, int max_frames = 900) {
    h.run(game::PaintDrop::delay + 1);
    return h.run_until([&] { return game::board_quiet(h.world()); }, max_frames);
}

inline game::ButtonRewind& rewind_button(Harness& h) {
    return dynamic_cast<game::ButtonRewind&>(
        *h.world().first(h.world().types().require("obj_button_rewind")));
}

// One rewind from the keyboard as soon as the button takes it (aiming arrows may still
// be fading), run until its undo has been made and the board is quiet.
inline bool rewind_once(Harness& h) {
    h.run_until([&] { return rewind_button(h).takes_click(); }, 60);
    ctrl_z(h);
    h.run(5);
    return settle(h);
}

} // namespace test
