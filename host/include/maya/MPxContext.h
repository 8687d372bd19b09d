// Base of plug-in tool contexts: the object the host makes current with setToolTo and to which
// it delivers the mouse events of the active view, in the Viewport 2.0 form (with a draw
// manager) or the legacy form (event only).
#pragma once

#include <maya/MApiNamespace.h>
#include <maya/MCursor.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

namespace host {
struct ContextAccess;
}

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MDoubleArray;
class MEvent;
class MIntArray;
class MObject;
class MPxToolCommand;

namespace MHWRender {
class MFrameContext;
class MUIDrawManager;
}  // namespace MHWRender

class MPxContext {
public:
    enum ImageIndex { kImage1 = 0, kImage2, kImage3 };

    MPxContext();
    virtual ~MPxContext();

    // The tool becomes current (the event carries no useful position).
    virtual void toolOnSetup(MEvent& event);
    // The tool stops being current: another tool was chosen or the context is deleted.
    virtual void toolOffCleanup();

    // Viewport 2.0 events: draw with `drawMgr` during the event. The defaults do nothing and
    // return success; they do not forward to the legacy forms.
    virtual MStatus doPress(MEvent& event, MHWRender::MUIDrawManager& drawMgr,
                            const MHWRender::MFrameContext& context);
    virtual MStatus doRelease(MEvent& event, MHWRender::MUIDrawManager& drawMgr,
                              const MHWRender::MFrameContext& context);
    virtual MStatus doDrag(MEvent& event, MHWRender::MUIDrawManager& drawMgr,
                           const MHWRender::MFrameContext& context);
    virtual MStatus doHold(MEvent& event, MHWRender::MUIDrawManager& drawMgr,
                           const MHWRender::MFrameContext& context);
    virtual MStatus doPtrMoved(MEvent& event, MHWRender::MUIDrawManager& drawMgr,
                               const MHWRender::MFrameContext& context);
    // Extra drawing of the tool in Viewport 2.0; default: nothing, success.
    virtual MStatus drawFeedback(MHWRender::MUIDrawManager& drawMgr,
                                 const MHWRender::MFrameContext& context);

    // Legacy-viewport events; the defaults do nothing and return success.
    virtual MStatus doPress(MEvent& event);
    virtual MStatus doRelease(MEvent& event);
    virtual MStatus doDrag(MEvent& event);
    virtual MStatus doHold(MEvent& event);
    virtual MStatus doPtrMoved(MEvent& event);
    virtual MStatus doEnterRegion(MEvent& event);
    virtual MStatus doExitRegion(MEvent& event);
    virtual MStatus helpStateHasChanged(MEvent& event);

    // Keyboard actions (Delete, Enter, Escape); the defaults do nothing.
    virtual void deleteAction();
    virtual void completeAction();
    virtual void abortAction();

    // Manipulators shown by the tool; the stand-in only counts them.
    virtual MStatus addManipulator(const MObject& manipulator);
    virtual MStatus deleteManipulators();

    // The icon file of slot `index`, looked up on the icon path by the host.
    MStatus setImage(const MString& image, ImageIndex index);
    // The icon file of slot `index`; empty when none was set.
    MString image(ImageIndex index, MStatus* ReturnStatus = nullptr) const;

    // Numeric input typed into the host's input field; default: not handled (false).
    virtual bool processNumericalInput(const MDoubleArray& values, const MIntArray& flags,
                                       bool isAbsolute);
    // Whether the tool fills the numeric input field itself; default false.
    virtual bool feedbackNumericalInput() const;
    // The type of numeric input field `index`; default MSyntax::kNoArg.
    virtual MSyntax::MArgType argTypeNumericalInput(unsigned int index) const;

    // The class name as a string (what getClassName gives).
    virtual MString stringClassName() const;
    // The class name that names the tool-settings procedures "<name>Properties" and
    // "<name>Values"; the default is empty.
    virtual void getClassName(MString& name) const;

    static const char* className();

    // Public wrappers of the protected members below, as the host declares them.
    MStatus _setHelpString(const MString& str) { return setHelpString(str); }
    MStatus _setTitleString(const MString& str) { return setTitleString(str); }
    MStatus _setCursor(const MCursor& cursor) { return setCursor(cursor); }
    MPxToolCommand* _newToolCommand() { return newToolCommand(); }

protected:
    // The help line shown while the tool is current.
    MStatus setHelpString(const MString& str);
    // The tool's title in the tool-settings window.
    MStatus setTitleString(const MString& str);
    // The cursor shown over the view while the tool is current.
    MStatus setCursor(const MCursor& cursor);

    // A marquee (rubber-band rectangle) in port pixels: start at the event, follow the drags,
    // and give the rectangle at the release.
    MStatus beginMarquee(MEvent& event);
    MStatus dragMarquee(MEvent& event);
    MStatus releaseMarquee(MEvent& event, short& top, short& left, short& bottom, short& right);

    // A new tool command made by the creator registered with this context's command; the
    // host owns it. nullptr when the context has no tool command.
    virtual MPxToolCommand* newToolCommand();

    // True when numeric input entry `entry` was left blank (its flag is 0) or is missing.
    static bool ignoreEntry(const MIntArray& flags, unsigned int entry);

private:
    friend struct host::ContextAccess;
    MString title_;
    MString help_;
    MCursor cursor_;
    MString images_[3];
    short marqueeStartX_ = 0;
    short marqueeStartY_ = 0;
    short marqueeEndX_ = 0;
    short marqueeEndY_ = 0;
    int manipulatorCount_ = 0;
};

OPENMAYA_NAMESPACE_CLOSE
