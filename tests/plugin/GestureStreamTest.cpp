// Seeded random streams of whole gestures against the brush: presses, drags and releases of
// every button with modifiers that change between events, at positions on and off the mesh and
// the port, interleaved with setting edits to any value, undo and redo, cache flushes, meshes
// deleted or imported mid-stroke, tool switches and plug-in unloads. After every step: every
// mesh finite, no reference copy once the gesture is over, and each stroke recorded for undo
// gives back its press positions bit for bit on undo and its recorded positions on redo.
//
// The stream count, steps per stream and first seed come from TORVEL_STREAMS,
// TORVEL_STREAM_STEPS and TORVEL_STREAM_SEED (defaults 60, 150 and 1). A failure prints the seed
// and the shortest sequence of steps found that still fails.
#include <maya/MGlobal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "BrushFixture.h"
#include "TORVELBrushTool.h"
#include "host/Host.h"

namespace {

using namespace brushtest;

struct Step {
    enum class Kind { Press, Drag, Release, Script };
    Kind kind = Kind::Script;
    short x = 0;
    short y = 0;
    MouseButton button = MouseButton::Left;
    Modifiers modifiers;
    std::string script;  // Script: the text run
};

std::string describe(const Step& step) {
    if (step.kind == Step::Kind::Script) return step.script;
    static const char* const phases[] = {"-press", "-drag", "-release"};
    static const char* const buttons[] = {"left", "middle", "right"};
    std::ostringstream text;
    text << "hostMouse " << phases[static_cast<int>(step.kind)] << ' ' << step.x << ' ' << step.y
         << " -button " << buttons[static_cast<int>(step.button)]
         << (step.modifiers.shift ? " -shift" : "") << (step.modifiers.control ? " -ctrl" : "");
    return text.str();
}

int environmentCount(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

std::string objFile() {
    return ::testing::TempDir() + "gesture_stream_import.obj";
}

// The steps of one stream, drawn from a seed.
class StreamMaker {
public:
    explicit StreamMaker(unsigned seed) : random_(seed) {}

    std::vector<Step> make(int count) {
        std::vector<Step> steps;
        while (static_cast<int>(steps.size()) < count) addGestureOrScript(steps);
        steps.resize(static_cast<std::size_t>(count));
        return steps;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool chance(int percent) { return pick(100) < percent; }

    Modifiers modifiers() {
        static const Modifiers all[] = {{false, false}, {true, false}, {false, true}, {true, true}};
        return all[pick(4)];
    }

    // Mostly over the plane, sometimes beside it, now and then outside the port.
    void position(short& x, short& y) {
        if (chance(8)) {
            x = static_cast<short>(pick(2) ? -20 - pick(50) : 660 + pick(50));
            y = static_cast<short>(pick(500) - 10);
            return;
        }
        x = static_cast<short>(140 + pick(360));
        y = static_cast<short>(60 + pick(360));
    }

    void addGestureOrScript(std::vector<Step>& steps) {
        if (chance(35)) {
            // A gesture left without its release is still going until the next press.
            steps.push_back(script(gestureLeftOpen_));
            return;
        }
        gestureLeftOpen_ = false;
        static const MouseButton buttons[] = {MouseButton::Left, MouseButton::Left,
                                              MouseButton::Left, MouseButton::Middle,
                                              MouseButton::Right};
        const MouseButton button = buttons[pick(5)];
        Step press;
        press.kind = Step::Kind::Press;
        press.button = button;
        press.modifiers = modifiers();
        position(press.x, press.y);
        steps.push_back(press);
        Step event = press;
        for (int drags = pick(7); drags > 0; --drags) {
            if (chance(12)) steps.push_back(script(true));
            event.kind = Step::Kind::Drag;
            event.x = static_cast<short>(event.x + pick(81) - 40);
            event.y = static_cast<short>(event.y + pick(81) - 40);
            if (chance(30)) event.modifiers = modifiers();
            steps.push_back(event);
        }
        if (chance(5)) {  // no release: the next press or a switch ends the gesture
            gestureLeftOpen_ = true;
            return;
        }
        event.kind = Step::Kind::Release;
        if (chance(30)) event.modifiers = modifiers();
        steps.push_back(event);
    }

    // A script step; mid-stroke, no duplicate: a copy of the target made then copies the
    // stroke's hidden reference copy with it, which is the script's doing, not the brush's.
    Step script(bool midStroke) {
        static const char* const edits[] = {
            "-type -1",          "-type 0",          "-type 1",        "-type 2",
            "-type 3",           "-type 4",          "-type 5",        "-curve -1",
            "-curve 0",          "-curve 3",         "-curve 4",       "-curve 7",
            "-size 0",           "-size -2",         "-size 0.5",      "-size 3",
            "-size 1000000",     "-strength -1",     "-strength 0",    "-strength 0.25",
            "-strength 5",       "-strength 100",    "-smooth 0",      "-smooth 1",
            "-smooth 9",         "-symmetry 0",      "-symmetry 1",    "-symmetryAxis -1",
            "-symmetryAxis 0",   "-symmetryAxis 2",  "-symmetryAxis 3", "-usePlane 0",
            "-usePlane 1",       "-planeAngle 0",    "-planeAngle 200", "-relax 0",
            "-relax 1",          "-invertPull 1",    "-invertFreeze 1", "-invertFreeze 0",
            "-volume 1",         "-volume 0",        "-depth 0",       "-depthStart 3",
            "-tolerance 0",      "-tolerance 5",     "-tolerance -1",  "-flushCache 1",
            "-flushCache 2",     "-blendMesh goal",  "-blendMesh ball", "-smoothMesh goal",
            "-smoothMesh flat",  "-drawBrush 1",     "-lineWidth 0",
        };
        static const char* const others[] = {
            "undo",
            "redo",
            "select -replace flat",
            "select -replace ball",
            "select -replace flat goal",
            "select -clear",
            "select -replace flat.vtx[40:60]",
            "delete goal",
            "delete flat",
            "delete ball",
            "duplicate -name goal flat",
            "polyPlane -w 10 -h 10 -sx 12 -sy 12 -name flat",
            "polySphere -r 3 -sx 12 -sy 10 -name ball",
            "polyColorPerVertex -rgb 0.4 0.7 1.0 flat.vtx[70:90]",
            "polyColorPerVertex -rgb 0.2 0.35 0.5 flat.vtx[91:99]",
            "polyColorPerVertex -rgb 0 0 0 flat.vtx[100:110]",
            "setToolTo selectSuperContext",
            "setToolTo TORVELBrushContext1",
            "hostViewport legacy",
            "hostViewport vp2",
            "unloadPlugin TORVELBrush",
            "loadPlugin TORVELBrush; eval \"TORVELBrushContext\"; setToolTo TORVELBrushContext1",
            "optionVar -intValue TORVELBrushUndersamplingPull 1",
            "optionVar -intValue TORVELBrushUndersamplingAdjust 0",
        };
        Step step;
        if (chance(55)) {
            step.script = std::string("TORVELBrushContext -edit ") + edits[pick(55)] +
                          " TORVELBrushContext1";
        } else if (chance(8)) {
            step.script = "file -import \"" + objFile() + "\"";
        } else {
            step.script = others[pick(24)];
            if (midStroke && step.script.rfind("duplicate", 0) == 0) step.script = "undo";
        }
        return step;
    }

    std::mt19937 random_;
    bool gestureLeftOpen_ = false;
};

using Snapshot = std::map<std::string, MPointArray>;

// Plays streams in a fresh host and checks the invariants after each step.
class StreamPlayer {
public:
    // The first broken invariant, as "step N: what", or empty when the stream held.
    std::string play(const std::vector<Step>& steps) {
        freshHost();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string problem = playStep(steps[i]);
            if (!problem.empty()) return "step " + std::to_string(i) + ": " + problem;
        }
        return "";
    }

    int strokesChecked() const { return strokesChecked_; }

private:
    void freshHost() {
        host::resetHost();
        host::setPluginPath({std::string(TORVEL_PLUGIN_PATH).substr(
            0, std::string(TORVEL_PLUGIN_PATH).rfind('/'))});
        host::loadPlugin(TORVEL_PLUGIN_PATH);
        host::run("hostView -eye 0 20 0 -lookAt 0 0 0 -up 0 0 -1;"
                  "polyPlane -w 10 -h 10 -sx 12 -sy 12 -name flat;"
                  "polySphere -r 3 -sx 12 -sy 10 -name ball; move 0 0 9 ball;"
                  "duplicate -name goal flat; move -relative 0 1 0 goal.vtx[30:60];"
                  "polyColorSet -create -colorSet TORVELBrushFreezeSet flat;"
                  "polyColorSet -currentColorSet -colorSet TORVELBrushFreezeSet flat;"
                  "select -replace flat; file -force -exportSelected -type \"OBJexport\" \"" +
                  objFile() +
                  "\";"
                  "TORVELBrushContext; setToolTo TORVELBrushContext1; select -replace flat;");
        gestureOpen_ = false;
    }

    // Every mesh's object-space positions, as the brush's undo entries keep them.
    static Snapshot snapshot() {
        Snapshot meshes;
        for (const std::string& name : host::run("ls -type mesh -long").result.elements()) {
            MSelectionList list;
            MDagPath path;
            if (!list.add(name.c_str()) || !list.getDagPath(0, path)) continue;
            MPointArray points;
            MFnMesh(path).getPoints(points, MSpace::kObject);
            meshes[name] = points;
        }
        return meshes;
    }

    void deliver(const Step& step) {
        switch (step.kind) {
            case Step::Kind::Press:
                host::ui::press(step.x, step.y, step.button, step.modifiers);
                break;
            case Step::Kind::Drag:
                host::ui::drag(step.x, step.y, step.button, step.modifiers);
                break;
            case Step::Kind::Release:
                host::ui::release(step.x, step.y, step.button, step.modifiers);
                break;
            case Step::Kind::Script:
                host::run(step.script);
                break;
        }
    }

    std::string playStep(const Step& step) {
        const std::size_t entries = host::undoPosition();
        const std::size_t queued = host::undoQueueLength();
        // The entry a redo in this step would bring back: not a new stroke.
        const MPxCommand* redoable = entries < queued ? host::undoEntry(entries) : nullptr;
        Snapshot beforePress;
        if (step.kind == Step::Kind::Press) beforePress = snapshot();
        deliver(step);
        if (step.kind == Step::Kind::Press) {
            // A stroke that this press ended belongs to the gesture before it.
            std::string problem = checkNewStroke(entries, queued, redoable);
            gestureSnapshot_ = std::move(beforePress);
            gestureOpen_ = true;
            if (!problem.empty()) return problem;
        } else {
            std::string problem = checkNewStroke(entries, queued, redoable);
            if (!problem.empty()) return problem;
        }
        if (step.kind == Step::Kind::Release) gestureOpen_ = false;
        if (step.kind == Step::Kind::Script && host::ui::activeContext() == nullptr) {
            gestureOpen_ = false;  // the tool was left or unloaded
        }
        std::string problem = checkFinite();
        if (problem.empty() && !gestureOpen_) problem = checkNoReferenceCopy();
        return problem;
    }

    static std::string checkFinite() {
        for (const auto& mesh : snapshot()) {
            for (const MPoint& p : mesh.second) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                    return "a position of " + mesh.first + " is not finite";
                }
            }
        }
        return "";
    }

    static std::string checkNoReferenceCopy() {
        const auto copies = host::run("ls -type mesh -intermediateObjects").result.elements();
        return copies.empty() ? "" : "a reference copy is left: " + copies.front();
    }

    // When this step recorded a stroke: undo gives the press positions back, redo the recorded
    // ones, both bit for bit.
    std::string checkNewStroke(std::size_t entries, std::size_t queued,
                               const MPxCommand* redoable) {
        if (host::undoPosition() != entries + 1 || host::undoQueueLength() > queued + 1) return "";
        MPxCommand* entry = host::undoEntry(host::undoPosition() - 1);
        if (entry == redoable) return "";
        if (std::string(entry->commandString().asChar()) != "TORVELBrushCmd") return "";
        const auto* stroke = static_cast<const TORVELBrushTool*>(entry);
        const std::string mesh = stroke->meshPath.fullPathName().asChar();
        const auto pressed = gestureSnapshot_.find(mesh);
        if (pressed == gestureSnapshot_.end()) return "a stroke of a mesh not there at its press";
        if (!samePoints(stroke->oldPoints, pressed->second)) {
            return "the stroke's old positions are not the press positions of " + mesh;
        }
        const MPointArray recorded = stroke->newPoints;
        host::run("undo");
        if (!samePoints(snapshot()[mesh], pressed->second)) return "undo missed bits of " + mesh;
        host::run("redo");
        if (!samePoints(snapshot()[mesh], recorded)) return "redo missed bits of " + mesh;
        ++strokesChecked_;
        return "";
    }

    Snapshot gestureSnapshot_;
    bool gestureOpen_ = false;
    int strokesChecked_ = 0;
};

// The shortest sequence found that still fails: removes ever smaller runs of steps.
std::vector<Step> shrink(std::vector<Step> steps, StreamPlayer& player) {
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= steps.size();) {
            std::vector<Step> shorter = steps;
            shorter.erase(shorter.begin() + static_cast<long>(start),
                          shorter.begin() + static_cast<long>(start + chunk));
            if (!player.play(shorter).empty()) {
                steps = std::move(shorter);
            } else {
                start += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return steps;
}

class GestureStreamTest : public HostTest {};

TEST_F(GestureStreamTest, RandomGestureStreamsKeepMeshesWholeAndUndoExact) {
    const int streams = environmentCount("TORVEL_STREAMS", 60);
    const int length = environmentCount("TORVEL_STREAM_STEPS", 150);
    const unsigned firstSeed = static_cast<unsigned>(environmentCount("TORVEL_STREAM_SEED", 1));
    StreamPlayer player;
    for (int stream = 0; stream < streams; ++stream) {
        const unsigned seed = firstSeed + static_cast<unsigned>(stream);
        const std::vector<Step> steps = StreamMaker(seed).make(length);
        const std::string problem = player.play(steps);
        if (problem.empty()) continue;
        std::string replay;
        for (const Step& step : shrink(steps, player)) replay += "  " + describe(step) + ";\n";
        FAIL() << "seed " << seed << ", " << problem << "\nshortest failing sequence:\n"
               << replay;
    }
    std::printf("%d streams of %d steps, %d strokes checked by undo and redo\n", streams, length,
                player.strokesChecked());
    EXPECT_GT(player.strokesChecked(), streams) << "the streams should sculpt";
}

}  // namespace
