// The stand-in's single 3D view: its port size and the camera it looks through.
#pragma once

#include <maya/MDagPath.h>

#include <string>

#include "ViewMath.h"
#include "host/Ui.h"

namespace host::ui {

int portWidth();
int portHeight();
// Both positive.
void setPortSize(int width, int height);

// The camera shape the view looks through; an invalid path when it has none.
MDagPath viewCamera();
void setViewCamera(const MDagPath& cameraShape);

// The view's camera frame and port, read from the camera node; false when the view has no
// valid camera.
bool currentViewFrame(ViewFrame& frame);

// Why the settings cannot be applied (see host::ui::setViewSettings); empty when they can.
std::string viewSettingsProblem(const ViewSettings& settings);

// The default port (640 x 480) on the scene's default camera.
void resetView();

}  // namespace host::ui
