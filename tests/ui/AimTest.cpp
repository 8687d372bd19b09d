// Aiming at the scene: viewFit frames objects with the active view's camera, and a press over no
// mesh is reported once.
#include <maya/M3dView.h>
#include <maya/MPoint.h>
#include <maya/MPxContext.h>
#include <maya/MVector.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "host/Ui.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pixel {
    short x = 0;
    short y = 0;
};

Pixel pixelOf(const MPoint& world) {
    Pixel pixel;
    EXPECT_TRUE(M3dView::active3dView().worldToView(world, pixel.x, pixel.y));
    return pixel;
}

class ViewFitTest : public HostTest {
protected:
    // A camera looking down at an angle, and a long box off to the side.
    void SetUp() override {
        HostTest::SetUp();
        run("hostView -eye 0 30 40 -lookAt 0 0 0 -size 640 480;"
            "polyCube -w 8 -h 1 -d 2 -name slab; move 20 -3 5 slab; polySphere -r 1 -name ball;"
            "move -30 0 0 ball; select -clear");
    }

    // The box's corners, as exactWorldBoundingBox gives them.
    std::vector<MPoint> corners(const std::string& objects) {
        const std::vector<double> box = run("exactWorldBoundingBox " + objects).asDoubleArray();
        std::vector<MPoint> points;
        for (int corner = 0; corner < 8; ++corner) {
            points.emplace_back(box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1],
                                box[(corner & 4) ? 5 : 2]);
        }
        return points;
    }
};

TEST_F(ViewFitTest, FramesTheNamedTheSelectedOrEveryObjectAlongTheSameViewDirection) {
    const MVector direction = (host::ui::viewSettings().lookAt - host::ui::viewSettings().eye).normal();
    const struct {
        const char* fit;
        const char* framed;
    } cases[] = {
        {"viewFit slab", "slab"},
        {"select ball; viewFit", "ball"},
        {"select -clear; viewFit", "slab ball"},
        {"select ball; viewFit -allObjects", "slab ball"},
        {"select ball; viewFit persp slab", "slab"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fit);
        run(each.fit);
        const host::ui::ViewSettings view = host::ui::viewSettings();
        const std::vector<MPoint> box = corners(each.framed);
        const MPoint centre = box[0] + (box[7] - box[0]) / 2.0;
        EXPECT_LT((view.lookAt - centre).length(), 1e-9) << "looks at the box's centre";
        EXPECT_LT(((view.lookAt - view.eye).normal() - direction).length(), 1e-9);
        // The sphere around the box just fills the port's height, the narrower side.
        const double halfHeight =
            std::atan(std::tan(view.horizontalFieldOfView * kPi / 360.0) * 480.0 / 640.0);
        const double radius = box[0].distanceTo(box[7]) / 2.0;
        EXPECT_NEAR(view.eye.distanceTo(centre) * std::sin(halfHeight), radius, 1e-9);
        for (const MPoint& corner : box) {
            const Pixel pixel = pixelOf(corner);
            EXPECT_TRUE(pixel.x >= 0 && pixel.x < 640 && pixel.y >= 0 && pixel.y < 480)
                << corner.x << " " << corner.y << " " << corner.z;
        }
    }
}

TEST_F(ViewFitTest, FitFactorAndCenterSetTheDistanceAndUndoPutsTheCameraBack) {
    run("viewFit slab");
    const double fitted = host::ui::viewSettings().eye.distanceTo(host::ui::viewSettings().lookAt);
    run("viewFit -fitFactor 0.5 slab");
    const double halved = host::ui::viewSettings().eye.distanceTo(host::ui::viewSettings().lookAt);
    EXPECT_GT(halved, 1.9 * fitted) << "half the view is about twice the distance";
    run("viewFit -center ball");
    const host::ui::ViewSettings centred = host::ui::viewSettings();
    EXPECT_NEAR(centred.eye.distanceTo(centred.lookAt), halved, 1e-9) << "the distance stays";
    EXPECT_LT(centred.lookAt.distanceTo(MPoint(-30, 0, 0)), 1e-9);

    run("undo; undo");
    EXPECT_NEAR(host::ui::viewSettings().eye.distanceTo(host::ui::viewSettings().lookAt), fitted,
                1e-9);
    run("redo");
    EXPECT_NEAR(host::ui::viewSettings().eye.distanceTo(host::ui::viewSettings().lookAt), halved,
                1e-9);
    expectFailures({
        {"viewFit -f 0 slab", "line 1: viewFit: The fit factor must be greater than 0, not 0."},
        {"viewFit nothing", "line 1: No object matches name: nothing"},
    });
}

class PressReportTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(host::ui::registerContext("plain1", new MPxContext(), {}));
        run("polyCube -w 4 -h 4 -d 4 -name block; setToolTo plain1");
        host::clearJournal();
    }

    static std::vector<std::string> reports() {
        std::vector<std::string> found;
        for (const std::string& warning : texts(host::JournalKind::Warning)) {
            if (warning.find("No mesh under the pointer") != std::string::npos) {
                found.push_back(warning);
            }
        }
        return found;
    }
};

TEST_F(PressReportTest, APressOverNoMeshIsReportedOnceAPressOnOneNever) {
    const struct {
        const char* events;
        std::vector<std::string> reported;
    } cases[] = {
        {"hostStroke -from 320 240 -to 600 400 -steps 20", {}},
        {"hostStroke -from 5 5 -to 320 240 -steps 20",
         {"No mesh under the pointer at 5 5: the press found nothing to work on."}},
        {"hostMouse -press 620 10; hostMouse -drag 320 240; hostMouse -drag 321 240;"
         "hostMouse -release 321 240",
         {"No mesh under the pointer at 620 10: the press found nothing to work on."}},
        {"hostMouse -press 330 250; hostMouse -drag 5 5; hostMouse -release 5 5", {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.events);
        host::clearJournal();
        run(each.events);
        EXPECT_EQ(reports(), each.reported);
    }
}

}  // namespace
