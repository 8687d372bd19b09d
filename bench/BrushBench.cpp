// The brush's cost per event on spheres of 10k, 100k and 1M vertices, each scenario reported
// beside the floor: copying every vertex position of the same mesh once.
#include <benchmark/benchmark.h>

#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "host/Host.h"
#include "host/Journal.h"
#include "host/Ui.h"

namespace {

using Clock = std::chrono::steady_clock;
using host::ui::Modifiers;
using host::ui::MouseButton;

constexpr double kRadius = 10.0;
const short kCentreX = 320;
const short kCentreY = 240;

// Sphere subdivisions giving about 10k, 100k and 1M vertices.
int subdivisionsFor(int vertices) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(vertices))));
}

void runOrDie(const std::string& script) {
    if (!host::run(script).ok) {
        std::cerr << "bench: failed: " << script << "\n";
        std::abort();
    }
}

// The host with the brush and one sphere of about `vertices` vertices, kept between
// benchmarks of the same size (each benchmark leaves the sphere as it found it).
void ensureScene(int vertices) {
    static int current = 0;
    if (current == vertices) return;
    host::setOutputStream(nullptr);
    host::resetHost();
    if (!host::loadPlugin(TORVEL_PLUGIN_PATH)) std::abort();
    const int subdivisions = subdivisionsFor(vertices);
    runOrDie("polySphere -r " + std::to_string(kRadius) + " -sx " + std::to_string(subdivisions) +
             " -sy " + std::to_string(subdivisions) + " -name ball;"
             "hostView -eye 0 0 40 -lookAt 0 0 0 -up 0 1 0;"
             "TORVELBrushContext; setToolTo TORVELBrushContext1;"
             "optionVar -intValue TORVELBrushUndersamplingPull 1;"
             "optionVar -intValue TORVELBrushUndersamplingAdjust 1;"
             "setToolTo TORVELBrushContext1;");
    current = vertices;
}

MPointArray spherePoints() {
    MSelectionList list;
    list.add("ballShape");
    MDagPath path;
    list.getDagPath(0, path);
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    return points;
}

// The floor: copying every position of the mesh once into an array that already has room,
// the least an event that writes the whole mesh can cost. The best of several copies.
double floorSeconds() {
    const MPointArray source = spherePoints();
    MPointArray target(source.length());
    double best = 1e30;
    for (int repeat = 0; repeat < 15; ++repeat) {
        const Clock::time_point start = Clock::now();
        std::copy(source.begin(), source.end(), target.begin());
        benchmark::DoNotOptimize(target[target.length() / 2]);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Brush sizes covering about 1 % and 10 % of the sphere's area (geodesic cap radius).
double brushSize(int percent) {
    return percent == 1 ? 0.2 * kRadius : 0.644 * kRadius;
}

void brushSettings(int percent, bool symmetry, const std::string& extra) {
    runOrDie("TORVELBrushContext -edit -size " + std::to_string(brushSize(percent)) +
             " -symmetry " + (symmetry ? "1" : "0") + " " + extra + " TORVELBrushContext1;"
             "select -replace ball;");
}

// Undoes every entry made since `entries`, so the sphere is as before.
void undoBackTo(std::size_t entries) {
    while (host::undoPosition() > entries) runOrDie("undo");
}

void reportRatio(benchmark::State& state, double seconds, double floor) {
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["ratio"] = seconds / floor;
}

struct Scenario {
    Modifiers modifiers;
    std::string settings;
};

// One drag event of a stroke, alternating between two pointer positions so that every event
// moves (and incremental actions keep working).
void dragEvent(benchmark::State& state, const Scenario& scenario) {
    const int vertices = static_cast<int>(state.range(0));
    ensureScene(vertices);
    brushSettings(static_cast<int>(state.range(1)), state.range(2) != 0, scenario.settings);
    const double floor = floorSeconds();
    const std::size_t entries = host::undoPosition();
    host::ui::press(kCentreX + 60, kCentreY, MouseButton::Left, scenario.modifiers);
    // The first moving event builds what the stroke keeps for later ones (the reference
    // copy's intersection accelerator); the steady state is what a drag costs.
    host::ui::drag(kCentreX + 63, kCentreY + 3, MouseButton::Left, scenario.modifiers);
    double total = 0.0;
    short x = kCentreX + 60;
    for (auto _ : state) {
        x = x == kCentreX + 60 ? kCentreX + 66 : kCentreX + 60;
        const Clock::time_point start = Clock::now();
        host::ui::drag(x, kCentreY + 3, MouseButton::Left, scenario.modifiers);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    host::ui::release(x, kCentreY + 3, MouseButton::Left, scenario.modifiers);
    undoBackTo(entries);
    reportRatio(state, total / static_cast<double>(state.iterations()), floor);
}

// A short stroke, then a press with `modifiers`; returns when the press started.
Clock::time_point pressAfterStroke(Modifiers modifiers) {
    host::ui::stroke(kCentreX + 60, kCentreY, kCentreX + 64, kCentreY, 1, MouseButton::Left, {});
    const Clock::time_point start = Clock::now();
    host::ui::press(kCentreX + 60, kCentreY, MouseButton::Left, modifiers);
    return start;
}

// A press (target, hit and stroke set-up) as it comes after a stroke: the mesh has just
// changed, so whatever the host derives from its points is stale. Only the press is timed.
void pressEvent(benchmark::State& state, Modifiers modifiers) {
    ensureScene(static_cast<int>(state.range(0)));
    brushSettings(static_cast<int>(state.range(1)), state.range(2) != 0, "");
    const double floor = floorSeconds();
    const std::size_t entries = host::undoPosition();
    // One untimed round first: the first press of a session also pays for fresh memory
    // (page faults of the reference copy's new blocks), which later presses reuse.
    pressAfterStroke(modifiers);
    host::ui::release(kCentreX + 60, kCentreY, MouseButton::Left, modifiers);
    undoBackTo(entries);
    double total = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = pressAfterStroke(modifiers);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        host::ui::release(kCentreX + 60, kCentreY, MouseButton::Left, modifiers);
        undoBackTo(entries);
    }
    reportRatio(state, total / static_cast<double>(state.iterations()), floor);
}

void undoRedo(benchmark::State& state) {
    ensureScene(static_cast<int>(state.range(0)));
    brushSettings(static_cast<int>(state.range(1)), false, "");
    const double floor = floorSeconds();
    const std::size_t entries = host::undoPosition();
    host::ui::stroke(kCentreX + 60, kCentreY, kCentreX + 90, kCentreY, 4, MouseButton::Left, {});
    double total = 0.0;
    bool undone = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        runOrDie(undone ? "redo" : "undo");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        undone = !undone;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (undone) runOrDie("redo");
    undoBackTo(entries);
    reportRatio(state, total / static_cast<double>(state.iterations()), floor);
}

const Modifiers kNone{false, false};
const Modifiers kShift{true, false};
const Modifiers kCtrl{false, true};
const Modifiers kCtrlShift{true, true};

// Vertices, brush percent, symmetry.
void sizes(benchmark::internal::Benchmark* benchmark) {
    for (int vertices : {10000, 100000, 1000000}) {
        for (int percent : {1, 10}) {
            for (int symmetry : {0, 1}) benchmark->Args({vertices, percent, symmetry});
        }
    }
    benchmark->ArgNames({"vertices", "brush%", "symmetry"});
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

void registerAll() {
    const struct {
        const char* name;
        Scenario scenario;
    } drags[] = {
        {"grab", {kNone, ""}},
        {"slide", {kCtrl, "-type 0"}},
        {"pushPull", {kCtrl, "-type 1"}},
        {"rotate", {kCtrl, "-type 2"}},
        {"blend", {kCtrl, "-type 3 -blendMesh ball"}},
        {"erase", {kCtrl, "-type 4"}},
        {"smooth", {kShift, "-relax 0"}},
        {"smoothRelax", {kShift, "-relax 1"}},
        {"smoothTowardsMesh", {kCtrlShift, "-relax 0 -smoothMesh ball"}},
    };
    for (const auto& drag : drags) {
        const Scenario scenario = drag.scenario;
        benchmark::RegisterBenchmark((std::string("drag/") + drag.name).c_str(),
                                     [scenario](benchmark::State& state) {
                                         dragEvent(state, scenario);
                                     })
            ->Apply(sizes);
    }
    const struct {
        const char* name;
        Modifiers modifiers;
    } presses[] = {{"press", kNone}, {"pressShift", kShift}, {"pressCtrl", kCtrl}};
    for (const auto& press : presses) {
        const Modifiers modifiers = press.modifiers;
        benchmark::RegisterBenchmark(
            (std::string("press/") + press.name).c_str(),
            [modifiers](benchmark::State& state) { pressEvent(state, modifiers); })
            ->Apply(sizes);
    }
    benchmark::RegisterBenchmark("undoRedo", undoRedo)->Apply(sizes);
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host::resetHost();
    return 0;
}
