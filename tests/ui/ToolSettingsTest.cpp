// Tool-settings elements: the layouts and slider groups that tool scripts build, edit, query
// and delete, and the guarded edit a tool runs to mirror a setting into its slider.
#include <string>

#include "HostFixture.h"
#include "host/Ui.h"

namespace {

using host::mel::Value;

// What a tool's Properties procedure builds: a layout named after the tool with its sliders,
// and a nested layout with automatic names.
const char* const kPropertiesScript = R"(
columnLayout -adjustableColumn true TORVELBrush;
    floatSliderGrp -label "Size" -field true -minValue 0.01 -maxValue 10 -fieldMinValue 0
        -fieldMaxValue 1000 -value 1 -precision 2
        -changeCommand "TORVELBrushContext -e -size #1 `currentCtx`" -dragCommand "drag #1"
        TORVELBrushSize;
    columnLayout;
        floatSliderGrp -l "Inner" -v 2.5;
    setParent ..;
setParent ..;
)";

// The text a tool runs to show a new value in its slider, when its settings are shown.
const char* const kMirrorSize =
    "if (`columnLayout -exists TORVELBrush`) floatSliderGrp -edit -value 7.25 TORVELBrushSize;";

class ToolSettingsTest : public HostTest {};

TEST_F(ToolSettingsTest, ScriptsBuildATreeOfLayoutsAndSliders) {
    EXPECT_EQ(run("columnLayout -exists TORVELBrush"), Value(0));
    run(kPropertiesScript);
    EXPECT_EQ(host::ui::currentUiParent(), "");
    EXPECT_EQ(run("columnLayout -ex TORVELBrush"), Value(1));
    EXPECT_EQ(run("floatSliderGrp -exists TORVELBrush|columnLayout1|floatSliderGrp1"), Value(1));
    EXPECT_EQ(run("columnLayout -exists TORVELBrushSize"), Value(1));  // any kind of element

    const host::ui::FloatSlider* size = host::ui::findFloatSlider("TORVELBrushSize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->label, "Size");
    EXPECT_TRUE(size->field);
    EXPECT_EQ(size->minValue, 0.01);
    EXPECT_EQ(size->maxValue, 10.0);
    EXPECT_EQ(size->fieldMinValue, 0.0);
    EXPECT_EQ(size->fieldMaxValue, 1000.0);
    EXPECT_EQ(size->value, 1.0);
    EXPECT_EQ(size->precision, 2);
    EXPECT_EQ(size->changeCommand, "TORVELBrushContext -e -size #1 `currentCtx`");
    EXPECT_EQ(size->dragCommand, "drag #1");
    EXPECT_EQ(host::ui::findFloatSlider("TORVELBrush"), nullptr);  // a layout

    // Creation returns the new element's path; a layout becomes the parent of what follows.
    EXPECT_EQ(run("setParent TORVELBrush|columnLayout1"), Value("TORVELBrush|columnLayout1"));
    EXPECT_EQ(run("floatSliderGrp"), Value("TORVELBrush|columnLayout1|floatSliderGrp2"));
    EXPECT_EQ(run("columnLayout"), Value("TORVELBrush|columnLayout1|columnLayout2"));
    EXPECT_EQ(run("setParent ..; setParent .."), Value("TORVELBrush"));
    EXPECT_EQ(run("setParent -query"), Value("TORVELBrush"));
    EXPECT_EQ(run("setParent ..; setParent .."), Value(""));  // the top stays the top

    EXPECT_EQ(run("floatSliderGrp -query -value TORVELBrushSize"), Value(1.0));
    EXPECT_EQ(run("floatSliderGrp -q -v floatSliderGrp1"), Value(2.5));
    run("floatSliderGrp -e -v -3 -label Sz TORVELBrush|TORVELBrushSize");
    EXPECT_EQ(size->value, -3.0);  // kept as given, outside both ranges
    EXPECT_EQ(size->label, "Sz");
    EXPECT_EQ(size->precision, 2);
}

TEST_F(ToolSettingsTest, TheMirroredValueReachesTheSliderOnlyWhenTheLayoutExists) {
    // A slider of that name outside the tool's layout: the guard keeps it unchanged.
    run("floatSliderGrp -value 1 TORVELBrushSize");
    run(kMirrorSize);
    EXPECT_EQ(host::ui::findFloatSlider("TORVELBrushSize")->value, 1.0);
    EXPECT_FALSE(host::ui::uiElementExists("TORVELBrush"));

    run("deleteUI TORVELBrushSize");
    run(kPropertiesScript);
    run(kMirrorSize);
    EXPECT_EQ(host::ui::findFloatSlider("TORVELBrushSize")->value, 7.25);
    EXPECT_EQ(host::ui::findFloatSlider("TORVELBrushSize")->label, "Size");
    EXPECT_EQ(host::ui::findFloatSlider("floatSliderGrp1")->value, 2.5);
    EXPECT_TRUE(texts(host::JournalKind::Error).empty());
}

TEST_F(ToolSettingsTest, UnknownNamesAndTakenNamesAreErrorsThatChangeNothing) {
    run(kPropertiesScript);
    expectFailures({
        {"floatSliderGrp -edit -value 1 TORVELBrushSiz",
         "line 1: floatSliderGrp: Object 'TORVELBrushSiz' not found."},
        {"floatSliderGrp -query -value nothing",
         "line 1: floatSliderGrp: Object 'nothing' not found."},
        {"floatSliderGrp -e -v 1 TORVELBrush",
         "line 1: floatSliderGrp: Object 'TORVELBrush' not found."},
        {"floatSliderGrp -q -label TORVELBrushSize",
         "line 1: floatSliderGrp: the stand-in answers only -query -value"},
        {"columnLayout TORVELBrush",
         "line 1: columnLayout: Object's name 'TORVELBrush' is not unique."},
        {"floatSliderGrp -v 3 TORVELBrushSize",
         "line 1: floatSliderGrp: Object's name 'TORVELBrushSize' is not unique."},
        {"columnLayout -exists", "line 1: columnLayout: -exists needs the name to look for"},
        {"setParent nothing", "line 1: setParent: Object 'nothing' not found."},
        {"setParent TORVELBrushSize", "line 1: setParent: 'TORVELBrushSize' is not a layout."},
        {"deleteUI nothing", "line 1: deleteUI: Object 'nothing' not found."},
        {"deleteUI -toolContext TORVELBrush", "line 1: deleteUI: Object 'TORVELBrush' not found."},
        {"floatSliderGrp -e -q -v TORVELBrushSize", nullptr},
        {"floatSliderGrp -e -value big TORVELBrushSize", nullptr},
        {"columnLayout -rowSpacing 2", nullptr},
    });
    EXPECT_EQ(host::ui::findFloatSlider("TORVELBrushSize")->value, 1.0);
    EXPECT_EQ(host::ui::currentUiParent(), "");
    EXPECT_FALSE(host::ui::uiElementExists("columnLayout2"));
}

TEST_F(ToolSettingsTest, DeletingALayoutDeletesWhatIsInsideAndResetEmptiesTheRegistry) {
    run(kPropertiesScript);
    run("setParent columnLayout1; columnLayout deep; floatSliderGrp deepSlider");
    EXPECT_EQ(host::ui::currentUiParent(), "TORVELBrush|columnLayout1|deep");

    // The current parent was inside: the deleted layout's parent takes its place.
    run("deleteUI columnLayout1");
    for (const char* gone : {"columnLayout1", "floatSliderGrp1", "deep", "deepSlider"}) {
        EXPECT_FALSE(host::ui::uiElementExists(gone)) << gone;
    }
    EXPECT_EQ(host::ui::currentUiParent(), "TORVELBrush");
    EXPECT_NE(host::ui::findFloatSlider("TORVELBrushSize"), nullptr);

    run("deleteUI TORVELBrushSize");
    EXPECT_EQ(host::ui::currentUiParent(), "TORVELBrush");
    run("floatSliderGrp again");
    run("deleteUI TORVELBrush");
    EXPECT_FALSE(host::ui::uiElementExists("again"));
    EXPECT_EQ(host::ui::currentUiParent(), "");

    run(kPropertiesScript);
    run("setParent TORVELBrush");
    host::resetHost();
    EXPECT_FALSE(host::ui::uiElementExists("TORVELBrush"));
    EXPECT_EQ(host::ui::currentUiParent(), "");
    EXPECT_EQ(run("columnLayout"), Value("columnLayout1"));
}

}  // namespace
