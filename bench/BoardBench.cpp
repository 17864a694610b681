// A 200-point pencil stroke on the drawing board's layer redisplaying only each point's redraw
// rectangle, beside the same stroke redisplaying the whole layer at every point and beside bare
// Cairo stroking the finished path once, the least any drawing of the stroke has to do. Each
// reports its time as a ratio to the bare stroke ("x bare").
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Platform/UIKit/UIScreen.h"
#include "Views/GraffitiBoard/PaintingLayer.h"
#include "Views/GraffitiBoard/PencilBrush.h"

namespace {

using Seconds = std::chrono::duration<double>;

// The points advance 1.4 in x from 20 to 298.6 and swing in y between 160 and 400, so the whole
// stroke stays inside the 320 by 568 layer that drawStroke() sets up.
std::vector<CGPoint> strokePoints() {
    std::vector<CGPoint> points;
    for (int i = 0; i < 200; ++i) points.push_back({20 + i * 1.4, 280 + 120 * std::sin(i / 15.0)});
    return points;
}

// The static initializer measures on the first call and later calls return the same mean of 50
// runs, so both benchmarks divide by one baseline. Creating and destroying the surface is part of
// the measured time.
double bareCairoSeconds() {
    static const double seconds = [] {
        const auto points = strokePoints();
        const CGFloat scale = UIScreen::mainScreen().scale();
        auto start = std::chrono::steady_clock::now();
        const int runs = 50;
        for (int run = 0; run < runs; ++run) {
            // These pixels are the layer's 320 by 568 points at a scale of 2.
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
            cairo_t* cairo = cairo_create(surface);
            cairo_scale(cairo, scale, scale);
            cairo_set_line_width(cairo, 6);
            cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_set_source_rgb(cairo, 1, 0, 0);
            cairo_move_to(cairo, points[0].x, points[0].y);
            for (const CGPoint& p : points) cairo_line_to(cairo, p.x, p.y);
            cairo_stroke(cairo);
            cairo_surface_flush(surface);
            cairo_destroy(cairo);
            cairo_surface_destroy(surface);
        }
        return Seconds(std::chrono::steady_clock::now() - start).count() / runs;
    }();
    return seconds;
}

// Only the stroke itself adds to the total; making the layer and brush is left out of the ratio,
// though it still counts in the library's own time column.
void drawStroke(benchmark::State& state, bool wholeLayer) {
    const auto points = strokePoints();
    double total = 0;
    for (auto _ : state) {
        auto layer = std::make_shared<PaintingLayer>();
        layer->setFrame(CGRectMake(0, 0, 320, 568));
        auto pencil = std::make_shared<PencilBrush>();
        pencil->setLineWidth(6);
        pencil->setLineColor(UIColor::redColor());
        layer->paintBrush = pencil;
        layer->brushShouldDraw = true;
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < points.size(); ++i) {
            if (i == 0) {
                pencil->beginAtPoint(points[i]);
            } else {
                pencil->moveToPoint(points[i]);
            }
            if (!pencil->needsDraw()) continue;
            if (wholeLayer) {
                layer->setNeedsDisplay();
            } else {
                layer->setNeedsDisplayInRect(pencil->redrawRect());
            }
            // Displaying inside the loop makes each point pay for its own redraw; after the loop,
            // the marked areas could be drawn together in one pass.
            layer->displayIfNeeded();
        }
        total += Seconds(std::chrono::steady_clock::now() - start).count();
    }
    // Mean seconds per stroke over the bare mean: 0.5 s over 100 iterations is 5 ms, which beside
    // a bare 2 ms gives 2.5. The baseline is first asked for here, after the timed loop.
    state.counters["x bare"] = total / static_cast<double>(state.iterations()) / bareCairoSeconds();
}

void BM_PencilStrokeRedrawRects(benchmark::State& state) {
    drawStroke(state, false);
}

void BM_PencilStrokeWholeLayer(benchmark::State& state) {
    drawStroke(state, true);
}

}  // namespace

BENCHMARK(BM_PencilStrokeRedrawRects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PencilStrokeWholeLayer)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
