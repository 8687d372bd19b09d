// The brush's cost per event on spheres of about 10k, 100k and 1M vertices, with brushes named
// by the number of vertices they move, each scenario reported beside the floor: copying every
// vertex position of the same mesh once. Every scenario runs with one thread and with all of
// them (the host's threadCount).
#include <benchmark/benchmark.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/Commands.h"
#include "host/Host.h"
#include "host/Journal.h"
#include "host/Scene.h"
#include "host/Threads.h"
#include "host/Ui.h"

namespace {

// Wall-clock time, or with TORVEL_BENCH_CPU=1 in the environment the process's processor time
// (all threads together): on a machine shared with other work, the one gives what a user waits
// for, the other the work done, unaffected by time the process spent waiting for a processor.
struct Clock {
    using duration = std::chrono::duration<double>;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        static const bool processorTime = [] {
            const char* value = std::getenv("TORVEL_BENCH_CPU");
            return value && std::string(value) == "1";
        }();
        if (!processorTime) {
            return time_point(std::chrono::steady_clock::now().time_since_epoch());
        }
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return time_point(duration(static_cast<double>(time.tv_sec) + time.tv_nsec * 1e-9));
    }
};
using host::ui::Modifiers;
using host::ui::MouseButton;

constexpr double kRadius = 10.0;
const short kPressX = 380;
const short kPressY = 240;

const Modifiers kNone{false, false};
const Modifiers kShift{true, false};
const Modifiers kCtrl{false, true};
const Modifiers kCtrlShift{true, true};

double secondsSince(Clock::time_point start) {
    return (Clock::now() - start).count();
}

// Sphere subdivisions giving about that many vertices.
int subdivisionsFor(int vertices) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(vertices))));
}

void runOrDie(const std::string& script) {
    if (!host::run(script).ok) {
        std::cerr << "bench: failed: " << script << "\n";
        std::abort();
    }
}

MDagPath ballPath() {
    MSelectionList list;
    list.add("ballShape");
    MDagPath path;
    list.getDagPath(0, path);
    return path;
}

MPointArray ballPoints(MSpace::Space space = MSpace::kWorld) {
    MPointArray points;
    MFnMesh(ballPath()).getPoints(points, space);
    return points;
}

// The best of several timings of `work`.
double bestSeconds(const std::function<void()>& work, int repeats = 15) {
    double best = 1e30;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

// The floor: copying every position of the mesh once into an array that already has room,
// the least an event that writes the whole mesh can cost.
double floorSeconds() {
    const MPointArray source = ballPoints();
    MPointArray target(source.length());
    return bestSeconds([&] {
        std::copy(source.begin(), source.end(), target.begin());
        benchmark::DoNotOptimize(target[target.length() / 2]);
    });
}

// The world point under the press position, on the ideal sphere.
MPoint pressPoint() {
    MPoint source;
    MVector direction;
    M3dView::active3dView().viewToWorld(kPressX, kPressY, source, direction);
    direction.normalize();
    const MVector s(source);
    const double b = s * direction;
    const double t = -b - std::sqrt(b * b - (s * s - kRadius * kRadius));
    return source + direction * t;
}

// The brush size that reaches about `count` vertices around the press point: half way between
// the surface distances of the count-th and the next vertex, measured along great circles.
double sizeFor(const MPointArray& points, const MPoint& centre, int count) {
    std::vector<double> distances(points.length());
    const MVector c = MVector(centre) / kRadius;
    for (unsigned int i = 0; i < points.length(); ++i) {
        const double cosine = std::clamp(MVector(points[i]) * c / kRadius, -1.0, 1.0);
        distances[i] = kRadius * std::acos(cosine);
    }
    const auto nth = distances.begin() + count;
    std::nth_element(distances.begin(), nth, distances.end());
    const double outer = *nth;
    const double inner = *std::max_element(distances.begin(), nth);
    return 0.5 * (inner + outer);
}

// The scene of one mesh size: the sphere, the brush, and the brush size for each vertex count.
struct Scene {
    int vertices = 0;
    std::map<int, double> sizes;
    std::map<int, int> moved;
};

Scene& scene() {
    static Scene current;
    return current;
}

void setThreads(int threads) {
    runOrDie("threadCount -numberOfThreads " + std::to_string(threads));
}

void brushSettings(double size, bool symmetry, const std::string& extra) {
    runOrDie("TORVELBrushContext -edit -size " + std::to_string(size) + " -symmetry " +
             (symmetry ? "1" : "0") + " " + extra + " TORVELBrushContext1;" +
             "select -replace ball;");
}

// Undoes every entry made since `entries`, so the sphere is as before.
void undoBackTo(std::size_t entries) {
    while (host::undoPosition() > entries) runOrDie("undo");
}

// How many vertices one grab event of the brush moves.
int movedBy(double size) {
    brushSettings(size, false, "");
    const std::size_t entries = host::undoPosition();
    const MPointArray before = ballPoints();
    host::ui::stroke(kPressX, kPressY, kPressX + 6, kPressY + 3, 1, MouseButton::Left, kNone);
    const MPointArray after = ballPoints();
    undoBackTo(entries);
    int moved = 0;
    for (unsigned int i = 0; i < before.length(); ++i) moved += before[i] == after[i] ? 0 : 1;
    return moved;
}

// Finds the brush size that moves about `brush` vertices: a first guess from the distances
// along great circles, then corrected by what the brush moves (the host's soft selection
// decides that), until it is within 3 %.
void calibrate(Scene& scene, int brush) {
    double size = sizeFor(ballPoints(), pressPoint(), brush);
    int moved = movedBy(size);
    for (int round = 0; round < 6 && std::abs(moved - brush) > 0.03 * brush; ++round) {
        size *= std::sqrt(static_cast<double>(brush) / std::max(moved, 1));
        moved = movedBy(size);
    }
    scene.sizes[brush] = size;
    scene.moved[brush] = moved;
}

// The host with the brush and one sphere of about `vertices` vertices, kept between
// benchmarks of the same size (each benchmark leaves the sphere as it found it).
void ensureScene(int vertices, int brush) {
    Scene& current = scene();
    if (current.vertices != vertices) {
        host::setOutputStream(nullptr);
        host::resetHost();
        if (!host::loadPlugin(TORVEL_PLUGIN_PATH)) std::abort();
        const std::string subdivisions = std::to_string(subdivisionsFor(vertices));
        runOrDie("polySphere -r " + std::to_string(kRadius) + " -sx " + subdivisions + " -sy " +
                 subdivisions + " -name ball;"
                 "hostView -eye 0 0 40 -lookAt 0 0 0 -up 0 1 0;"
                 "TORVELBrushContext; setToolTo TORVELBrushContext1;"
                 "optionVar -intValue TORVELBrushUndersamplingPull 1;"
                 "optionVar -intValue TORVELBrushUndersamplingAdjust 1;"
                 "setToolTo TORVELBrushContext1;");
        current = Scene();
        current.vertices = vertices;
    }
    if (current.sizes.count(brush) == 0) calibrate(current, brush);
}

struct Args {
    int vertices;
    int brush;
    bool symmetry;
    int threads;
};

Args argsOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            state.range(2) != 0, static_cast<int>(state.range(3))};
}

// Sets up the scene and settings of a benchmark; returns the floor.
double prepare(const Args& args, const std::string& settings) {
    ensureScene(args.vertices, args.brush);
    setThreads(args.threads);
    brushSettings(scene().sizes[args.brush], args.symmetry, settings);
    return floorSeconds();
}

void reportRatio(benchmark::State& state, double seconds, double floor) {
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["ratio"] = seconds / floor;
    state.counters["moved"] = scene().moved[static_cast<int>(state.range(1))];
}

struct Scenario {
    Modifiers modifiers;
    std::string settings;
};

void drag(short x, short y, const Scenario& scenario) {
    host::ui::drag(x, y, MouseButton::Left, scenario.modifiers);
}

// One drag event of a stroke, alternating between two pointer positions so that every event
// moves (and incremental actions keep working). The press and a first drag come before the
// timed events: a drag's time is the steady state of a stroke. fixed_us is what an event costs
// beyond the host's whole-array reads and writes during it (wall-clock time).
void dragEvent(benchmark::State& state, const Scenario& scenario) {
    const double floor = prepare(argsOf(state), scenario.settings);
    const std::size_t entries = host::undoPosition();
    host::ui::press(kPressX, kPressY, MouseButton::Left, scenario.modifiers);
    drag(kPressX + 3, kPressY + 3, scenario);
    double total = 0.0;
    double wallTotal = 0.0;
    const double wholeArrayBefore = host::wholeArrayPointSeconds();
    short x = kPressX;
    for (auto _ : state) {
        x = x == kPressX ? kPressX + 6 : kPressX;
        const auto wallStart = std::chrono::steady_clock::now();
        const Clock::time_point start = Clock::now();
        drag(x, kPressY + 3, scenario);
        const double seconds = secondsSince(start);
        wallTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart)
                         .count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double wholeArray = host::wholeArrayPointSeconds() - wholeArrayBefore;
    host::ui::release(x, kPressY + 3, MouseButton::Left, scenario.modifiers);
    undoBackTo(entries);
    const double events = static_cast<double>(state.iterations());
    reportRatio(state, total / events, floor);
    state.counters["fixed_us"] = (wallTotal - wholeArray) / events * 1e6;
}

// A short stroke that leaves the mesh changed, so that whatever the host derives from its
// points is stale at the next press, as it is when a sculptor presses again.
void strokeBefore() {
    host::ui::stroke(kPressX, kPressY, kPressX + 4, kPressY, 1, MouseButton::Left, kNone);
}

// The start of a stroke: the press and the first moving drag, timed together and apart
// (press_ratio, first_drag_ratio), each right after a short stroke. One untimed round first:
// the first press of a session also pays for fresh memory that later presses reuse.
void strokeStart(benchmark::State& state, const Scenario& scenario) {
    const double floor = prepare(argsOf(state), scenario.settings);
    const std::size_t entries = host::undoPosition();
    double presses = 0.0;
    double firstDrags = 0.0;
    for (int round = -1; round < 0 || state.KeepRunning(); ++round) {
        strokeBefore();
        const Clock::time_point start = Clock::now();
        host::ui::press(kPressX, kPressY, MouseButton::Left, scenario.modifiers);
        const double press = secondsSince(start);
        const Clock::time_point dragStart = Clock::now();
        drag(kPressX + 6, kPressY + 3, scenario);
        const double first = secondsSince(dragStart);
        host::ui::release(kPressX + 6, kPressY + 3, MouseButton::Left, scenario.modifiers);
        undoBackTo(entries);
        if (round < 0) continue;
        state.SetIterationTime(press + first);
        presses += press;
        firstDrags += first;
    }
    const double count = static_cast<double>(state.iterations());
    reportRatio(state, (presses + firstDrags) / count, floor);
    state.counters["press_ratio"] = presses / count / floor;
    state.counters["first_drag_ratio"] = firstDrags / count / floor;
}

void undoRedo(benchmark::State& state) {
    const double floor = prepare(argsOf(state), "");
    const std::size_t entries = host::undoPosition();
    host::ui::stroke(kPressX, kPressY, kPressX + 30, kPressY, 4, MouseButton::Left, kNone);
    double total = 0.0;
    bool undone = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        runOrDie(undone ? "redo" : "undo");
        const double seconds = secondsSince(start);
        undone = !undone;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (undone) runOrDie("redo");
    undoBackTo(entries);
    reportRatio(state, total / static_cast<double>(state.iterations()), floor);
}

// The host's whole-array reads and writes against the floor.
void wholeArray(benchmark::State& state, bool write, MSpace::Space space) {
    const double floor = prepare(argsOf(state), "");
    MFnMesh mesh(ballPath());
    MPointArray points = ballPoints(space);
    const MPointArray original = points;
    double total = 0.0;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        for (unsigned int v = 0; v < 13; ++v) points[v].x = original[v].x + (moved ? 1e-3 : 0.0);
        const Clock::time_point start = Clock::now();
        if (write) {
            mesh.setPoints(points, space);
        } else {
            mesh.getPoints(points, space);
        }
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    mesh.setPoints(const_cast<MPointArray&>(original), space);
    reportRatio(state, total / static_cast<double>(state.iterations()), floor);
}

int allThreads() {
    return std::max(1, host::threads::hardwareThreads());
}

// Brushes by the vertices they move: 1,000, 10,000 and 100,000 where the mesh has them, the
// 13-vertex brush of the per-event fixed cost at 100k and 1M, and the brushes the peer was
// measured with (421 and 4,341 vertices at 100k, 4,033 and 43,585 at 1M).
struct Size {
    int vertices;
    int brush;
};
const Size kBrushes[] = {{10000, 1000},   {100000, 13},   {100000, 1000},  {100000, 10000},
                         {1000000, 13},   {1000000, 1000}, {1000000, 10000}, {1000000, 100000}};
const Size kPeerBrushes[] = {{100000, 421}, {100000, 4341}, {1000000, 4033}, {1000000, 43585}};

void argNames(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"vertices", "brush", "symmetry", "threads"});
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Every brush with one thread and all threads; symmetry on as well for the 10,000-vertex
// brush on the 1M mesh, where the goals are set.
void allBrushes(benchmark::internal::Benchmark* benchmark, bool withPeer) {
    std::vector<Size> sizes(std::begin(kBrushes), std::end(kBrushes));
    if (withPeer) sizes.insert(sizes.end(), std::begin(kPeerBrushes), std::end(kPeerBrushes));
    for (const Size& size : sizes) {
        for (int threads : {1, allThreads()}) {
            benchmark->Args({size.vertices, size.brush, 0, threads});
            if (size.vertices == 1000000 && size.brush == 10000) {
                benchmark->Args({size.vertices, size.brush, 1, threads});
            }
        }
    }
    argNames(benchmark);
}

// The mesh sizes alone, all threads, for what does not depend on the brush.
void meshSizes(benchmark::internal::Benchmark* benchmark) {
    for (int vertices : {10000, 100000, 1000000}) benchmark->Args({vertices, 1000, 0, 1});
    argNames(benchmark);
}

void registerAll() {
    const struct {
        const char* name;
        Scenario scenario;
        bool peer;  // the peer measured this action
    } actions[] = {
        {"grab", {kNone, ""}, true},
        {"slide", {kCtrl, "-type 0"}, true},
        {"pushPull", {kCtrl, "-type 1"}, true},
        {"rotate", {kCtrl, "-type 2"}, true},
        {"blend", {kCtrl, "-type 3 -blendMesh ball"}, false},
        {"erase", {kCtrl, "-type 4"}, false},
        {"smooth", {kShift, "-relax 0"}, true},
        {"smoothRelax", {kShift, "-relax 1"}, true},
        {"smoothTowardsMesh", {kCtrlShift, "-relax 0 -smoothMesh ball"}, false},
    };
    for (const auto& action : actions) {
        const Scenario scenario = action.scenario;
        allBrushes(benchmark::RegisterBenchmark(
                       (std::string("drag/") + action.name).c_str(),
                       [scenario](benchmark::State& state) { dragEvent(state, scenario); }),
                   action.peer);
    }
    for (const auto& action : actions) {
        const Scenario scenario = action.scenario;
        allBrushes(benchmark::RegisterBenchmark(
                       (std::string("start/") + action.name).c_str(),
                       [scenario](benchmark::State& state) { strokeStart(state, scenario); }),
                   false);
    }
    allBrushes(benchmark::RegisterBenchmark("undoRedo", undoRedo), false);
    const struct {
        const char* name;
        bool write;
        MSpace::Space space;
    } arrays[] = {{"setPointsWorld", true, MSpace::kWorld},
                  {"setPointsObject", true, MSpace::kObject},
                  {"getPointsWorld", false, MSpace::kWorld},
                  {"getPointsObject", false, MSpace::kObject}};
    for (const auto& array : arrays) {
        const bool write = array.write;
        const MSpace::Space space = array.space;
        benchmark::RegisterBenchmark(
            (std::string("host/") + array.name).c_str(),
            [write, space](benchmark::State& state) { wholeArray(state, write, space); })
            ->Apply(meshSizes);
    }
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
