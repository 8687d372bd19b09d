// The Viewport 2.0 draw manager that the host hands to a tool context during an event. Calls
// between beginDrawable and endDrawable describe simple shapes; the state calls (colour, line
// width, ...) apply to the shapes that follow in the same drawable.
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MStatus.h>

namespace host {
struct DrawManagerAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MColor;
class MPoint;
class MPointArray;
class MString;
class MVector;

namespace MHWRender {

class MUIDrawManager {
public:
    enum Selectability { kNonSelectable, kSelectable, kAutomatic };
    enum LineStyle { kSolid, kShortDotted, kShortDashed, kDashed, kDotted };
    enum PaintStyle { kFlat, kStippled, kShaded };
    enum TextAlignment { kLeft, kCenter, kRight };
    enum FontSize { kDefaultFontSize = 12, kSmallFontSize = 9 };

    ~MUIDrawManager();

    // Opens a drawable; every drawing call must come between this and endDrawable.
    void beginDrawable(Selectability selectability = kAutomatic, unsigned int selectionName = 0);
    // Deprecated form of the above.
    [[deprecated("use beginDrawable(Selectability, unsigned int)")]] void beginDrawable(
        unsigned int name, bool nameIsPickable);
    void endDrawable();

    void setColor(const MColor& color);
    // Line width in pixels.
    void setLineWidth(float value);
    void setLineStyle(LineStyle style);
    // A stipple: `pattern` bits repeated `factor` times each.
    void setLineStyle(unsigned int factor, unsigned short pattern);
    // Point size in pixels.
    void setPointSize(float value);
    void setPaintStyle(PaintStyle style);
    void setDepthPriority(unsigned int priority);
    unsigned int depthPriority() const;

    // A world-space line.
    void line(const MPoint& startPoint, const MPoint& endPoint);
    // A line in port pixels (origin bottom-left); z is ignored.
    void line2d(const MPoint& startPoint, const MPoint& endPoint);
    // Separate segments from point pairs (world or, with draw2D, port pixels); kFailure for
    // an odd count.
    MStatus lineList(const MPointArray& points, bool draw2D);
    // One connected polyline; kFailure for fewer than two points.
    MStatus lineStrip(const MPointArray& points, bool draw2D);
    void point(const MPoint& point);
    void point2d(const MPoint& point);
    // A world-space circle of `radius` world units around `center`, in the plane whose normal
    // is `normal`.
    void circle(const MPoint& center, const MVector& normal, double radius, bool filled = false);
    // A circle in port pixels.
    void circle2d(const MPoint& center, double radius, bool filled = false);
    // A rectangle in port pixels.
    void rect2d(const MPoint& center, const MVector& up, double scaleX, double scaleY,
                bool filled = false);
    void sphere(const MPoint& center, double radius, bool filled = false);
    // Text at a world position / at a port position.
    void text(const MPoint& position, const MString& text, TextAlignment alignment = kLeft,
              const int* backgroundSize = nullptr, const MColor* backgroundColor = nullptr,
              bool dynamic = false);
    void text2d(const MPoint& position, const MString& text, TextAlignment alignment = kLeft,
                const int* backgroundSize = nullptr, const MColor* backgroundColor = nullptr,
                bool dynamic = false);

private:
    friend struct host::DrawManagerAccess;
    MUIDrawManager();
    MUIDrawManager(const MUIDrawManager&) = delete;
    MUIDrawManager& operator=(const MUIDrawManager&) = delete;
    void recordText(const MPoint& position, const MString& text, TextAlignment alignment,
                    bool screenSpace);
    // Reports a warning when a drawing call comes outside a drawable.
    void warnIfClosed(const char* call) const;

    unsigned int depthPriority_ = 0;
    bool open_ = false;  // between beginDrawable and endDrawable
};

}  // namespace MHWRender

OPENMAYA_NAMESPACE_CLOSE
