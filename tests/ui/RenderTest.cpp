// Pictures of the view (hostRender) and the references of compare pictures (hostSnapshot):
// a few pixels and counts of pictures read back from their PNG files.
#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MFnDagNode.h>
#include <maya/MFrameContext.h>
#include <maya/MPxContext.h>
#include <maya/MUIDrawManager.h>

// The system's header, as a tool includes it; the calls link to the host's recording versions.
#include <GL/gl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "host/Scene.h"
#include "host/Ui.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Port pixels per world unit at the origin, seen from the default eye (0, 0, 20) with the
// default horizontal field of view of 54.43 degrees across 640 pixels.
const double kPixelsPerUnit = 320.0 / (20.0 * std::tan(54.43 / 2.0 * kPi / 180.0));

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
    int sum() const { return r + g + b; }
    Rgb inverted() const { return {255 - r, 255 - g, 255 - b}; }
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

Rgb rgbOf(const MColor& color) {
    return {static_cast<int>(std::lround(color.r * 255.0f)),
            static_cast<int>(std::lround(color.g * 255.0f)),
            static_cast<int>(std::lround(color.b * 255.0f))};
}

// A picture read back from its PNG file; positions count from the bottom left, as the port's.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel at (x, y); (-1, -1, -1) outside the picture.
    Rgb at(int x, int y) const {
        if (!contains(x, y)) return {-1, -1, -1};
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture readPng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path << ": " << png.message;
        return picture;
    }
    png.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, picture.rgb.data(), 0, nullptr))
        << png.message;
    return picture;
}

// The hue of a colour in degrees (0 red, 120 green, 240 blue); -1 for a grey.
double hueOf(const Rgb& c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    if (high - low < 40) return -1.0;
    const double span = high - low;
    if (high == c.r) return std::fmod(60.0 * (c.g - c.b) / span + 360.0, 360.0);
    if (high == c.g) return 60.0 * (c.b - c.r) / span + 120.0;
    return 60.0 * (c.r - c.g) / span + 240.0;
}

// True when the pixel or one of its eight neighbours has the colour.
bool hasNear(const Picture& picture, int x, int y, const Rgb& color) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (picture.contains(x + dx, y + dy) && picture.at(x + dx, y + dy) == color)
                return true;
        }
    }
    return false;
}

// Pixels that differ between two pictures of the same size, split by whether they lie within
// `tolerance` of a circle around (cx, cy).
struct RingCount {
    int onRing = 0;
    int offRing = 0;
};

RingCount changedAround(const Picture& before, const Picture& after, double cx, double cy,
                        double radius, double tolerance) {
    RingCount count;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (after.at(x, y) == before.at(x, y)) continue;
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            (std::fabs(distance - radius) <= tolerance ? count.onRing : count.offRing) += 1;
        }
    }
    return count;
}

// A tool whose drags draw what the test gives it, in either family.
class DrawingContext : public MPxContext {
public:
    std::function<void(MHWRender::MUIDrawManager&)> drawVp2 = [](MHWRender::MUIDrawManager&) {};
    std::function<void()> drawLegacy = [] {};

    MStatus doDrag(MEvent&) override {
        drawLegacy();
        return MS::kSuccess;
    }
    MStatus doDrag(MEvent&, MHWRender::MUIDrawManager& draw,
                   const MHWRender::MFrameContext&) override {
        drawVp2(draw);
        return MS::kSuccess;
    }
};

class RenderTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        context_ = new DrawingContext;
        ASSERT_TRUE(host::ui::registerContext("drawCtx1", context_, {"renderTest", "drawCtx"}));
        run("setToolTo drawCtx1");
    }

    void TearDown() override {
        std::remove(picturePath("picture").c_str());
        HostTest::TearDown();
    }

    // A file of this test process's own, apart from those of tests running beside it.
    static std::string picturePath(const std::string& name) {
        return ::testing::TempDir() + "render_" + std::to_string(getpid()) + "_" + name + ".png";
    }

    // Runs hostRender with the flags and reads the picture back.
    Picture render(const std::string& flags = "") {
        const std::string path = picturePath("picture");
        std::remove(path.c_str());
        run("hostRender " + flags + " -file \"" + path + "\"");
        return readPng(path);
    }

    // A drag of the drawing tool, so that its drawing is the last event's.
    void dragDrawing() { ASSERT_TRUE(host::ui::drag(320, 240)); }

    DrawingContext* context_ = nullptr;
};

// A 10 x 10 plane through the origin, facing the default eye on +Z.
const char* const kFacingPlane = "polyPlane -w 10 -h 10 -name facing; rotate 90 0 0 facing";

TEST_F(RenderTest, MeshesShowOverTheBackgroundLighterOnTheFrontThanOnTheBack) {
    const Rgb background = rgbOf(host::ui::renderColors().background);
    const Picture empty = render();
    EXPECT_EQ(empty.width, 640);
    EXPECT_EQ(empty.height, 480);
    EXPECT_EQ(empty.at(320, 240), background);

    run(kFacingPlane);
    const Picture front = render();
    EXPECT_EQ(front.at(5, 5), background);
    EXPECT_GT(front.at(320, 240).sum(), background.sum() + 150);

    // The same plane turned away: its back shows, darker but still drawn.
    run("rotate -90 0 0 facing");
    const Rgb back = render().at(320, 240);
    EXPECT_LT(back.sum(), front.at(320, 240).sum() - 150);
    EXPECT_NE(back, background);

    // Intermediate objects are not drawn.
    MFnDagNode(host::findNode("facingShape")).setIntermediateObject(true);
    EXPECT_EQ(render().at(320, 240), background);
}

TEST_F(RenderTest, NearerSurfacesHideFartherOnes) {
    // A back face nearer to the eye hides a front face drawn after it.
    run(kFacingPlane);
    run("rotate -90 0 0 facing");
    const Rgb back = render().at(320, 240);
    run("polyPlane -w 20 -h 20 -name behind; rotate 90 0 0 behind; move 0 0 -5 behind");
    EXPECT_EQ(render().at(320, 240), back);

    // A sphere sunk into the top of a box: the front of each shows, lit, in the neutral grey of
    // the front (the back is tinted), however their faces are ordered and sloped.
    run("delete facing behind; polySphere -r 3 -sx 24 -sy 16; polyCube -w 4 -h 4 -d 4");
    run("move 0 -4 0 pCube1; hostView -eye 0 6 18 -lookAt 0 0 0");
    const Picture picture = render();
    const M3dView view = M3dView::active3dView();
    for (const MPoint& point : {MPoint(0, -4, 2), MPoint(0, -1.5, 2.6), MPoint(1.5, 1.5, 2.12)}) {
        SCOPED_TRACE(point.y);
        short x = 0, y = 0;
        ASSERT_TRUE(view.worldToView(point, x, y));
        const Rgb front = picture.at(x, y);
        EXPECT_EQ(front.r, front.b);
        EXPECT_GT(front.sum(), back.sum() + 100);
    }
}

TEST_F(RenderTest, SizeScalesThePictureKeepingTheHorizontalFieldOfView) {
    run(kFacingPlane);
    struct SizeCase {
        int width, height;
    };
    for (const SizeCase& each : {SizeCase{640, 480}, SizeCase{320, 400}, SizeCase{1280, 300}}) {
        SCOPED_TRACE(std::to_string(each.width) + " x " + std::to_string(each.height));
        const Picture picture =
            render("-size " + std::to_string(each.width) + " " + std::to_string(each.height));
        ASSERT_EQ(picture.width, each.width);
        ASSERT_EQ(picture.height, each.height);
        // The square plane stays square, its side the same share of the width.
        const Rgb background = picture.at(0, 0);
        int across = 0, down = 0;
        for (int x = 0; x < picture.width; ++x)
            across += picture.at(x, each.height / 2) != background;
        for (int y = 0; y < picture.height; ++y)
            down += picture.at(each.width / 2, y) != background;
        const double expected = 10.0 * kPixelsPerUnit * each.width / 640.0;
        EXPECT_NEAR(across, expected, 2.0);
        EXPECT_NEAR(down, std::min(expected, double(each.height)), 2.0);
    }
}

TEST_F(RenderTest, WireframeDrawsThePolygonEdgesOverTheShadingHiddenOnesHidden) {
    run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name grid; rotate 90 0 0 grid");
    const Rgb wire = rgbOf(host::ui::renderColors().wireframe);
    // Runs of wire pixels along a row between two rows of edges, in a share of its width.
    const auto wireRuns = [&](const Picture& picture, double from, double to) {
        int runs = 0;
        bool inWire = false;
        const int y = picture.height / 2 + picture.height / 32;
        for (int x = int(from * picture.width); x < int(to * picture.width); ++x) {
            const bool isWire = picture.at(x, y) == wire;
            runs += isWire && !inWire;
            inWire = isWire;
        }
        return runs;
    };
    // The 11 columns of edges, and no triangle diagonals.
    EXPECT_EQ(wireRuns(render(), 0.0, 1.0), 0);
    EXPECT_EQ(wireRuns(render("-wireframe"), 0.0, 1.0), 11);
    EXPECT_EQ(wireRuns(render("-wireframe -size 1280 960"), 0.0, 1.0), 11);
    // Three of them run through the middle of the picture; a plane in front hides them.
    EXPECT_EQ(wireRuns(render("-wireframe"), 0.42, 0.58), 3);
    run("polyPlane -w 4 -h 4 -sx 1 -sy 1 -name cover; rotate 90 0 0 cover; move 0 0 2 cover");
    EXPECT_EQ(wireRuns(render("-wireframe"), 0.42, 0.58), 0);
}

TEST_F(RenderTest, Viewport2OutlinesLieOnCirclesOfTheirScreenRadiusInTheirColour) {
    run(kFacingPlane);
    context_->drawVp2 = [](MHWRender::MUIDrawManager& draw) {
        draw.beginDrawable();
        draw.setColor(MColor(1.0f, 0.0f, 0.0f));
        draw.setLineWidth(3.0f);
        draw.circle(MPoint(0.0, 0.0, 0.0), MVector(0.0, 0.0, 1.0), 5.0, false);
        draw.setColor(MColor(0.0f, 1.0f, 0.0f));
        draw.setLineWidth(1.0f);
        draw.circle2d(MPoint(320.0, 240.0), 60.0, false);
        draw.circle2d(MPoint(100.0, 400.0), 10.0, true);
        draw.endDrawable();
    };
    const std::vector<std::string> sizes = {"-size 640 480", "-size 1280 960"};
    std::vector<Picture> before;
    for (const std::string& size : sizes) before.push_back(render(size));
    dragDrawing();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const Picture after = render(sizes[i]);
        const double scale = after.width / 640.0;
        const double cx = after.width / 2.0, cy = after.height / 2.0;
        const double worldRadius = 5.0 * kPixelsPerUnit * scale;
        const RingCount world = changedAround(before[i], after, cx, cy, worldRadius, 3.0 * scale);
        const RingCount port = changedAround(before[i], after, cx, cy, 60.0 * scale, 1.5 * scale);
        // Each ring all around: at least most of its circumference times its width in pixels.
        EXPECT_GT(world.onRing, 2.0 * kPi * worldRadius * 3.0 * scale * 0.8);
        EXPECT_GT(port.onRing, 2.0 * kPi * 60.0 * scale * 0.8);
        // Nothing changed but the two rings and the disc.
        const double disc = kPi * 10.0 * 10.0 * scale * scale;
        EXPECT_NEAR(world.offRing - port.onRing, disc, disc * 0.2);
        EXPECT_TRUE(hasNear(after, int(cx + worldRadius), int(cy), {255, 0, 0}));
        EXPECT_TRUE(hasNear(after, int(cx), int(cy - 60.0 * scale), {0, 255, 0}));
        EXPECT_EQ(after.at(int(100 * scale), int(400 * scale)), (Rgb{0, 255, 0}));
    }
}

TEST_F(RenderTest, LegacyXorDrawingInvertsWhatIsBeneathWithoutBeingRecordedAgain) {
    // The plane covers the right half of the outline; the left half lies over the background.
    run(kFacingPlane);
    run("move 5 0 0 facing");
    host::ui::setEventFamily(host::ui::EventFamily::Legacy);
    context_->drawLegacy = [] {
        M3dView view = M3dView::active3dView();
        view.beginXorDrawing(false, true, 1.0f, M3dView::kStippleNone, MColor(1, 1, 1));
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 90; ++i) {
            const double angle = 2.0 * kPi * i / 90;
            glVertex3f(float(5.0 * std::cos(angle)), float(5.0 * std::sin(angle)), 0.0f);
        }
        glEnd();
        view.endXorDrawing();
        view.beginXorDrawing(true, true, 1.0f, M3dView::kStippleNone, MColor(1, 1, 1));
        glBegin(GL_LINES);
        glVertex2f(100.0f, 50.5f);
        glVertex2f(300.0f, 50.5f);
        glEnd();
        view.endXorDrawing();
    };
    const Picture before = render();
    dragDrawing();
    const std::size_t drawn = host::ui::lastDrawCalls().size();
    const std::size_t journaled = texts(host::JournalKind::Draw).size();
    const Picture after = render();
    EXPECT_EQ(host::ui::lastDrawCalls().size(), drawn);
    EXPECT_EQ(texts(host::JournalKind::Draw).size(), journaled);

    int inverted = 0, overPlane = 0, overBackground = 0, onPortLine = 0;
    const Rgb background = rgbOf(host::ui::renderColors().background);
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (after.at(x, y) == before.at(x, y)) continue;
            EXPECT_EQ(after.at(x, y), before.at(x, y).inverted()) << x << ", " << y;
            ++inverted;
            (before.at(x, y) == background ? overBackground : overPlane) += 1;
            onPortLine += y == 50 && x >= 100 && x <= 300;
        }
    }
    const double radius = 5.0 * kPixelsPerUnit;
    EXPECT_NEAR(onPortLine, 200, 2);
    EXPECT_GT(overPlane, kPi * radius * 0.8);
    EXPECT_GT(overBackground - onPortLine, kPi * radius * 0.8);
    const RingCount ring = changedAround(before, after, 320.0, 240.0, radius, 1.5);
    EXPECT_EQ(ring.onRing + onPortLine, inverted);
}

// The bounds of the pixels in the colour of text.
struct Box {
    int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;
};

Box textBox(const Picture& picture) {
    const Rgb text = rgbOf(host::ui::renderColors().text);
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != text) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::min(box.bottom, y), box.top = std::max(box.top, y);
        }
    }
    return box;
}

TEST_F(RenderTest, TheHeadsUpMessageSitsAtItsOffsetsFromTheCentre) {
    run("headsUpMessage -horizontalOffset -150 -verticalOffset 100 \"Brush Size: 7.25\"");
    for (const int width : {640, 320}) {
        SCOPED_TRACE(width);
        const Picture picture =
            render("-size " + std::to_string(width) + " " + std::to_string(width * 3 / 4));
        const double scale = width / 640.0;
        const Box box = textBox(picture);
        ASSERT_GE(box.right, 0);
        EXPECT_NEAR((box.left + box.right + 1) / 2.0, picture.width / 2.0 - 150.0 * scale, 2.0);
        EXPECT_NEAR((box.bottom + box.top + 1) / 2.0, picture.height / 2.0 + 100.0 * scale, 2.0);
        // A line of 16 characters, each some 2 x 6 port pixels wide.
        EXPECT_GT(box.right - box.left, 150 * scale);
        EXPECT_LT(box.right - box.left, 250 * scale);
    }
    // Bytes the font has no glyph for (a tab, UTF-8) show as '?'.
    run("headsUpMessage \"Gr\u00f6\u00dfe\t\u2713\"");
    const Box unknown = textBox(render());
    run("headsUpMessage \"Gr????e ???\"");
    const Box marked = textBox(render());
    EXPECT_EQ(unknown.right - unknown.left, marked.right - marked.left);
}

TEST_F(RenderTest, ComparePicturesAreHottestWhereAVertexMovedFromItsReference) {
    // An 11 x 11 vertex grid facing the eye; vertex 0 is at (-5, 0, 5) before the turn, so at
    // (-5, -5, 0) after it, vertex 120 at (5, 5, 0).
    run("polyPlane -w 10 -h 10 -sx 10 -sy 10 -name grid; rotate 90 0 0 grid");
    const auto hottest = [&](const Picture& picture, int& hotX, int& hotY) {
        double best = 1e9;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width - 140; ++x) {  // the legend is at the right
                const double hue = hueOf(picture.at(x, y));
                if (hue >= 0.0 && hue < best) best = hue, hotX = x, hotY = y;
            }
        }
        return best;
    };
    struct Step {
        const char* script;
        double hotWorldX, hotWorldY;  // where the hottest pixel is (z = 0); NAN: nothing moved
    };
    const std::vector<Step> steps = {
        {"", NAN, NAN},
        {"move -relative 1 0 0 gridShape.vtx[0]", -4.0, -5.0},
        {"hostSnapshot", NAN, NAN},
        {"move -relative 0 -0.5 0 gridShape.vtx[120]", 5.0, 4.5},
        // Back to the creation positions: vertex 0 moved farther than 120.
        {"hostSnapshot -clear", -4.0, -5.0},
        // A duplicate starts from the points it copied.
        {"duplicate grid; delete grid", NAN, NAN},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        run(step.script);
        const Picture picture = render("-compare");
        int x = -1, y = -1;
        const double hue = hottest(picture, x, y);
        if (std::isnan(step.hotWorldX)) {
            EXPECT_GT(hue, 200.0);  // all blue
            continue;
        }
        EXPECT_LT(hue, 10.0);  // red
        EXPECT_NEAR(x, 320.0 + step.hotWorldX * kPixelsPerUnit, 3.0);
        EXPECT_NEAR(y, 240.0 + step.hotWorldY * kPixelsPerUnit, 3.0);
    }
}

TEST_F(RenderTest, HostSnapshotCountsTheMeshesItRecords) {
    EXPECT_EQ(run("hostSnapshot").asInt(), 0);
    run("polyPlane; polySphere");
    EXPECT_EQ(run("hostSnapshot").asInt(), 2);
    EXPECT_TRUE(run("hostSnapshot -clear").isNone());
}

// A painted freeze set shows on the shaded mesh: the colours of each mesh's current colour set
// tint its front faces, and a mesh without colours keeps the plain material.
TEST_F(RenderTest, VertexColoursOfTheCurrentColourSetTintTheFrontFaces) {
    run(kFacingPlane);
    run("polyPlane -w 4 -h 4 -name other; rotate 90 0 0 other; move -8 0 0 other");
    const int otherX = static_cast<int>(std::lround(320 - 8 * kPixelsPerUnit));
    const Picture plain = render();
    EXPECT_EQ(hueOf(plain.at(320, 240)), -1.0) << plain.at(320, 240);

    run("polyColorSet -create -colorSet TORVELBrushFreezeSet facing;"
        "polyColorPerVertex -rgb 0.4 0.7 1.0 facing");
    const Picture painted = render();
    // (0.4, 0.7, 1.0) has a hue of 210 degrees; the light that saturates its blue pulls the
    // hue a little towards cyan.
    EXPECT_NEAR(hueOf(painted.at(320, 240)), 205.0, 10.0) << painted.at(320, 240);
    EXPECT_EQ(painted.at(otherX, 240), plain.at(otherX, 240)) << "the other mesh stays plain";

    run("undo");
    EXPECT_EQ(render().at(320, 240), plain.at(320, 240));
}

TEST_F(RenderTest, BadRequestsFailWithoutAPicture) {
    run(kFacingPlane);
    const std::string path = picturePath("bad");
    std::remove(path.c_str());
    const std::string file = " -file \"" + path + "\"";
    const std::string sizeError =
        "line 1: hostRender: the picture size must be between 1 and 8192 pixels, not ";
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"hostRender", "line 1: hostRender: give -file with the path of the PNG to write"},
        {"hostRender -file \"\"",
         "line 1: hostRender: give -file with the path of the PNG to write"},
        {"hostRender -file \"x.jpg\"",
         "line 1: hostRender: cannot write x.jpg: only PNG pictures are written (give a name "
         "ending in .png)"},
        {"hostRender -file \"png\"",
         "line 1: hostRender: cannot write png: only PNG pictures are written (give a name "
         "ending in .png)"},
        {"hostRender -file \"/nonexistent/dir/x.png\"",
         "line 1: hostRender: cannot write /nonexistent/dir/x.png: No such file or directory"},
        {"hostRender -size 0 0" + file, sizeError + "0 x 0"},
        {"hostRender -size 0 10" + file, sizeError + "0 x 10"},
        {"hostRender -size -5 10" + file, sizeError + "-5 x 10"},
        {"hostRender -size 10 8193" + file, sizeError + "10 x 8193"},
    };
    for (const auto& [script, error] : failures) {
        SCOPED_TRACE(script);
        EXPECT_FALSE(succeeds(script));
        EXPECT_EQ(lastError(), error);
    }
    EXPECT_FALSE(std::ifstream(path).good());
    // The largest side is allowed.
    EXPECT_EQ(render("-size 8192 2").width, 8192);
}

}  // namespace
