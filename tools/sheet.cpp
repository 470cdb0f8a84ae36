// dragonslide-sheet OUT.png [PATTERN] [--scale N]
// Renders every registered sprite (or those whose name contains PATTERN, or matches it
// as a glob), every frame, on a labelled contact sheet for reviewing the art; a sheet
// taller than a page is written as numbered pages.

#include "assets/sprites/sprites.hpp"
#include "engine/art/raster.hpp"
#include "engine/gfx/sprite.hpp"
#include "tools/sheet_pages.hpp"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fnmatch.h>
#include <fontconfig/fontconfig.h>
#include <string>
#include <vector>

namespace {

constexpr tools::SheetLayout layout;
constexpr int margin = layout.margin;
constexpr int gap = layout.gap;
constexpr int label_h = layout.label_h;
constexpr int max_width = 1800;
// An image surface may not be larger than this either way.
constexpr int cairo_max_side = 32767;

const char* const usage =
    "usage: dragonslide-sheet OUT.png [PATTERN] [--scale N]\n"
    "Draws every sprite (or those whose name contains PATTERN, or matches it as a glob),\n"
    "every frame, labelled, on a contact sheet; --scale N (1 to 8) enlarges the frames.\n"
    "A sheet taller than 8192 px is written as numbered pages instead: OUT-1.png,\n"
    "OUT-2.png, ... (a sprite's frames may go on over a page break, under its label).\n";

// OUT.png for a single page, else OUT-N.png.
std::string page_path(const std::string& out, std::size_t page, std::size_t pages) {
    // For three pages, art/sheet.png becomes art/sheet-1.png at page 0, as names count from 1.
    if (pages == 1) {
        return out;
    }
    const std::size_t slash = out.rfind('/');
    std::size_t dot = out.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: v1.2/sheet has none,
    // so the number goes at the end and gives v1.2/sheet-1.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        dot = out.size();
    }
    return out.substr(0, dot) + "-" + std::to_string(page + 1) + out.substr(dot);
}

// A plain pattern may be found anywhere in the name, but a glob has to match the whole of it:
// dragon finds obj_dragon_green, dragon* doesn't, and *dragon* does again.
bool matches(const std::string& name, const std::string& pattern) {
    if (pattern.empty()) {
        return true;
    }
    if (pattern.find_first_of("*?[") != std::string::npos) {
        return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    }
    return name.find(pattern) != std::string::npos;
}

// One sprite on the sheet. The definition is borrowed from the registry and the frames are owned
// here; the cell size and line counts keep their defaults until the layout loop in main fills them
// in.
struct Entry {
    const engine::SpriteDef* def;
    std::vector<engine::Pixels> frames;
    int per_line = 1;
    int lines = 1;
    int cell_w = 0;
    int cell_h = 0;
};

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    constexpr double sq = 8;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are always drawn whole, so the clip cuts those that stick out: a width of 20 starts
    // squares at 0, 8 and 16, and the last shows only 4.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.23, 0.2, 0.21);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.3, 0.27, 0.28);
    for (double yy = y; yy < y + h; yy += sq) {
        for (double xx = x; xx < x + w; xx += sq) {
            // Counting from the area's own corner rather than the sheet's makes the pattern start
            // alike behind each frame.
            if ((static_cast<int>((xx - x) / sq) + static_cast<int>((yy - y) / sq)) % 2 == 0) {
                cairo_rectangle(cr, xx, yy, sq, sq);
            }
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_frame(cairo_t* cr, const engine::Pixels& px, double x, double y, int scale) {
    // The surface uses the frame's pixels in place, without a copy, so px must outlive it. The
    // stride of width * 4 requires rows packed without padding. The const_cast is there because
    // cairo takes a writable pointer, though the surface is only read as a source.
    cairo_surface_t* img = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(px.argb.data())),
        CAIRO_FORMAT_ARGB32, px.width, px.height, px.width * 4);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the pattern that cairo_set_source_surface has just made, so it has to
    // be set after that call. Nearest keeps enlarged pixels as sharp squares instead of blurring
    // them.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string pattern;
    int scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--scale" && i + 1 < argc) {
            // Text that isn't a number reads as 0 and is raised to 1.
            scale = std::clamp(std::atoi(argv[++i]), 1, 8);
        } else if (out.empty()) {
            out = a;
        } else {
            pattern = a;
        }
    }
    if (out.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }

    const auto t0 = std::chrono::steady_clock::now();
    assets::register_sprites();
    const auto t1 = std::chrono::steady_clock::now();
    const auto& reg = engine::SpriteRegistry::global();
    std::vector<Entry> entries;
    std::size_t frame_count = 0;
    for (std::size_t i = 0; i < reg.size(); ++i) {
        const engine::SpriteDef& def = reg.get(static_cast<engine::SpriteId>(i));
        if (!matches(def.name, pattern)) {
            continue;
        }
        Entry e{&def, {}};
        // A definition with a frame count of 0 still gets one picture, so frames is never empty
        // and per_line below can't become 0 and be divided by.
        for (int k = 0; k < std::max(1, def.frames); ++k) {
            e.frames.push_back(engine::rasterize(def, k));
        }
        // Counted before the move, which hands the frames over to the list.
        frame_count += e.frames.size();
        entries.push_back(std::move(e));
    }
    const auto t2 = std::chrono::steady_clock::now();
    if (entries.empty()) {
        std::fprintf(stderr, "dragonslide-sheet: no sprite matches '%s'\n", pattern.c_str());
        return 1;
    }

    int sheet_w = 480;
    std::vector<tools::SheetSection> sections;
    for (Entry& e : entries) {
        e.cell_w = std::max(1, e.def->width) * scale + gap;
        e.cell_h = std::max(1, e.def->height) * scale + gap;
        // A cell wider than the usable width still gets a line to itself, and sheet_w then grows
        // past max_width to hold it.
        e.per_line = std::max(1, (max_width - 2 * margin) / e.cell_w);
        e.per_line = std::min(e.per_line, static_cast<int>(e.frames.size()));
        // Division rounded up: 7 frames at 3 a line give (7 + 2) / 3 = 3 lines.
        e.lines = (static_cast<int>(e.frames.size()) + e.per_line - 1) / e.per_line;
        sheet_w = std::max(sheet_w, 2 * margin + e.per_line * e.cell_w);
        // One section goes in for each entry, in the same order, which is what lets piece.section
        // index entries when drawing.
        sections.push_back({e.lines, e.cell_h});
    }
    const std::vector<tools::SheetPage> pages = tools::paginate(sections, layout);
    cairo_status_t st = CAIRO_STATUS_SUCCESS;
    std::string failed;
    for (std::size_t p = 0; p < pages.size() && st == CAIRO_STATUS_SUCCESS; ++p) {
        const std::string path = page_path(out, p, pages.size());
        // Checked page by page, so pages before the one that is too large have already been
        // written.
        if (sheet_w > cairo_max_side || pages[p].height > cairo_max_side) {
            std::fprintf(stderr, "dragonslide-sheet: a frame is too large for a page; try a "
                                 "smaller --scale\n");
            return 1;
        }
        cairo_surface_t* sheet =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_w, pages[p].height);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.1, 0.085, 0.09);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        int y = margin;
        for (const tools::PagePiece& piece : pages[p].pieces) {
            const Entry& e = entries[piece.section];
            const engine::SpriteDef& d = *e.def;
            char label[256];
            std::snprintf(label, sizeof label, "%s   %dx%d  %d frame%s  origin (%g,%g)%s",
                          d.name.c_str(), d.width, d.height, d.frames, d.frames == 1 ? "" : "s",
                          d.origin_x, d.origin_y, piece.first_row > 0 ? "  (continued)" : "");
            cairo_set_font_size(cr, 12);
            cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
            cairo_move_to(cr, margin, y + 13);
            cairo_show_text(cr, label);
            y += label_h;
            const auto first = static_cast<std::size_t>(piece.first_row * e.per_line);
            const auto last =
                std::min(e.frames.size(),
                         static_cast<std::size_t>((piece.first_row + piece.rows) * e.per_line));
            for (std::size_t k = first; k < last; ++k) {
                const int col = static_cast<int>(k) % e.per_line;
                const int row = static_cast<int>(k) / e.per_line - piece.first_row;
                const double x = margin + col * e.cell_w;
                const double fy = y + row * e.cell_h;
                const double w = d.width * scale;
                const double h = d.height * scale;
                checkerboard(cr, x, fy, w, h);
                draw_frame(cr, e.frames[k], x, fy, scale);
                // The origin, as a small cross.
                cairo_set_source_rgba(cr, 1, 0.2, 0.8, 0.8);
                cairo_set_line_width(cr, 1);
                const double ox = x + d.origin_x * scale;
                const double oy = fy + d.origin_y * scale;
                // The half pixel puts a line of width 1 on the middle of a pixel row or column; on
                // a whole coordinate it would be smeared over two. From -3 to +4 the arms reach
                // three pixels either side of the origin's pixel.
                cairo_move_to(cr, ox - 3, oy + 0.5);
                cairo_line_to(cr, ox + 4, oy + 0.5);
                cairo_move_to(cr, ox + 0.5, oy - 3);
                cairo_line_to(cr, ox + 0.5, oy + 4);
                cairo_stroke(cr);
                cairo_set_font_size(cr, 9);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
                cairo_move_to(cr, x + 2, fy + h - 2);
                cairo_show_text(cr, std::to_string(k).c_str());
            }
            // Together with label_h above, this step must add up to the height paginate reckons
            // for a piece, or the drawing would drift from the page's size.
            y += piece.rows * e.cell_h + gap;
        }
        cairo_destroy(cr);
        st = cairo_surface_write_to_png(sheet, path.c_str());
        cairo_surface_destroy(sheet);
        if (st != CAIRO_STATUS_SUCCESS) {
            // path ends with this turn of the loop, so the name is kept for the message, which
            // comes after the cleanup.
            failed = path;
        }
    }
    // The label font's caches, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // Cairo's caches can hold fontconfig objects, so they are dropped first. Both calls wait until
    // the last page's context and surface are gone.
    FcFini();
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "dragonslide-sheet: cannot write %s: %s\n", failed.c_str(),
                     cairo_status_to_string(st));
        return 1;
    }
    const auto ms = [](auto a, auto b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const std::string written = pages.size() == 1
                                    ? out
                                    : page_path(out, 0, pages.size()) + " .. " +
                                          page_path(out, pages.size() - 1, pages.size());
    std::printf("%zu sprites, %zu frames: registered in %.2f ms, rasterized in %.1f ms -> %s\n",
                entries.size(), frame_count, ms(t0, t1), ms(t1, t2), written.c_str());
    return 0;
}
