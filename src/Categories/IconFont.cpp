/*
 * Strokes named icons from a table of polylines laid out in a unit square. drawGlyph looks the
 * name up, maps that square onto the caller's through the context's transform and strokes the path
 * iconGlyphPath builds. The context's state is saved before these changes and restored after them.
 */
#include "Categories/IconFont.h"

#include <map>
#include <vector>

namespace {

// A line glyph in a unit em square with y going down: open polylines and at most one ring.
struct LineGlyph {
    std::vector<std::vector<CGPoint>> strokes;
    std::optional<CGRect> ring;
};

// In em units, so the stroke grows with the glyph: 0.1 in a 20-point square is a 2-point line.
constexpr CGFloat kIconStrokeWidth = 0.1;

const std::map<std::string, LineGlyph>& lineGlyphs() {
    static const std::map<std::string, LineGlyph> table = {
        {"plus", {{{{0.5, 0.15}, {0.5, 0.85}}, {{0.15, 0.5}, {0.85, 0.5}}}, std::nullopt}},
        {"close", {{{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}}, std::nullopt}},
        {"check", {{{{0.15, 0.5}, {0.4, 0.75}, {0.85, 0.25}}}, std::nullopt}},
        {"search", {{{{0.58, 0.58}, {0.85, 0.85}}}, CGRectMake(0.15, 0.15, 0.5, 0.5)}},
        {"arrow-right", {{{{0.35, 0.15}, {0.7, 0.5}, {0.35, 0.85}}}, std::nullopt}},
    };
    return table;
}

CGMutablePath iconGlyphPath(const LineGlyph& glyph) {
    CGMutablePath path;
    for (const auto& stroke : glyph.strokes) {
        path.moveToPoint(stroke.front());
        for (size_t i = 1; i < stroke.size(); ++i) path.addLineToPoint(stroke[i]);
    }
    if (glyph.ring) path.addEllipseInRect(*glyph.ring);
    return path;
}

}  // namespace

namespace IconFont {

bool drawGlyph(CGContext& context, const std::string& name, CGRect em, const UIColor& color) {
    auto glyph = lineGlyphs().find(name);
    if (glyph == lineGlyphs().end()) return false;
    context.saveGState();
    // Moving comes before scaling, or the origin would be scaled too: in a 20-point square at x =
    // 10, unit x 0.5 lands on 10 + 0.5 × 20 = 20.
    context.translateCTM(em.origin.x, em.origin.y);
    context.scaleCTM(em.size.width, em.size.height);
    context.setLineWidth(kIconStrokeWidth);
    context.setLineCap(CGLineCap::Round);
    context.setLineJoin(CGLineJoin::Round);
    context.setStrokeColor(color);
    context.beginPath();
    context.addPath(iconGlyphPath(glyph->second));
    context.strokePath();
    context.restoreGState();
    return true;
}

}  // namespace IconFont
