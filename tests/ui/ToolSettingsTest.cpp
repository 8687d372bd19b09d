// User-interface elements: the windows, layouts and controls that tool scripts build, edit,
// query and delete, the guarded edit a tool runs to mirror a setting into its slider, menus,
// heads-up displays, in-view messages and the tool-settings panel.
#include <string>
#include <vector>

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

class ToolSettingsTest : public HostTest {
protected:
    static double sliderValue(const std::string& name) {
        return host::ui::findUiElement(name)->flag("value").asDouble();
    }
};

TEST_F(ToolSettingsTest, ScriptsBuildATreeOfLayoutsAndSliders) {
    EXPECT_EQ(run("columnLayout -exists TORVELBrush"), Value(0));
    run(kPropertiesScript);
    EXPECT_EQ(host::ui::currentUiParent(), "");
    EXPECT_EQ(run("columnLayout -ex TORVELBrush"), Value(1));
    EXPECT_EQ(run("floatSliderGrp -exists TORVELBrush|columnLayout1|floatSliderGrp1"), Value(1));
    EXPECT_EQ(run("columnLayout -exists TORVELBrushSize"), Value(1));  // any kind of element

    const host::ui::UiElement* size = host::ui::findUiElement("TORVELBrushSize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->command, "floatSliderGrp");
    EXPECT_EQ(size->parent, "TORVELBrush");
    EXPECT_EQ(size->flag("label"), Value("Size"));
    EXPECT_EQ(size->flag("field"), Value(1));
    EXPECT_EQ(size->flag("minValue"), Value(0.01));
    EXPECT_EQ(size->flag("maxValue"), Value(10.0));
    EXPECT_EQ(size->flag("fieldMinValue"), Value(0.0));
    EXPECT_EQ(size->flag("fieldMaxValue"), Value(1000.0));
    EXPECT_EQ(size->flag("value"), Value(1.0));
    EXPECT_EQ(size->flag("precision"), Value(2));
    EXPECT_EQ(size->flag("changeCommand"), Value("TORVELBrushContext -e -size #1 `currentCtx`"));
    EXPECT_EQ(size->flag("dragCommand"), Value("drag #1"));
    EXPECT_EQ(host::ui::findUiElement("TORVELBrush")->command, "columnLayout");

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
    EXPECT_EQ(size->flag("value"), Value(-3.0));  // kept as given, outside both ranges
    EXPECT_EQ(size->flag("label"), Value("Sz"));
    EXPECT_EQ(run("floatSliderGrp -q -precision TORVELBrushSize"), Value(2));
    EXPECT_EQ(run("columnLayout -q -childArray TORVELBrush"),
              Value(std::vector<std::string>{"TORVELBrushSize", "columnLayout1"}));
    EXPECT_EQ(run("columnLayout -q -nch TORVELBrush"), Value(2));
}

TEST_F(ToolSettingsTest, TheMirroredValueReachesTheSliderOnlyWhenTheLayoutExists) {
    // A slider of that name outside the tool's layout: the guard keeps it unchanged.
    run("floatSliderGrp -value 1 TORVELBrushSize");
    run(kMirrorSize);
    EXPECT_EQ(sliderValue("TORVELBrushSize"), 1.0);
    EXPECT_FALSE(host::ui::uiElementExists("TORVELBrush"));

    run("deleteUI TORVELBrushSize");
    run(kPropertiesScript);
    run(kMirrorSize);
    EXPECT_EQ(sliderValue("TORVELBrushSize"), 7.25);
    EXPECT_EQ(host::ui::findUiElement("TORVELBrushSize")->flag("label"), Value("Size"));
    EXPECT_EQ(sliderValue("floatSliderGrp1"), 2.5);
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
        {"floatSliderGrp -q TORVELBrushSize", "line 1: floatSliderGrp: give the flag to query"},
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
        {"columnLayout -noSuchFlag 2", nullptr},
        {"columnLayout -childArray", "line 1: columnLayout: -childArray can only be queried"},
    });
    EXPECT_EQ(sliderValue("TORVELBrushSize"), 1.0);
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
    EXPECT_NE(host::ui::findUiElement("TORVELBrushSize"), nullptr);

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

// Each element command keeps what its flags set, by short or long name, and answers it back.
struct FlagCase {
    const char* command;
    const char* create;     // flags at creation, short names
    const char* query;      // the flag queried, long name
    Value created;          // its value after creation
    const char* edit;       // an edit, long names
    const char* shortName;  // the same flag's short name
    Value edited;           // its value after the edit
    const char* unset;      // a flag never set
    Value fallback;         // what a query of it answers
};

TEST_F(ToolSettingsTest, EveryElementCommandStoresAndAnswersItsFlags) {
    const FlagCase cases[] = {
        {"window", "-t \"Brush\" -wh 300 200", "-title", Value("Brush"), "-title Other", "-t",
         Value("Other"), "-visible", Value(0)},
        {"columnLayout", "-adj true", "-adjustableColumn", Value(1), "-adjustableColumn false",
         "-adj", Value(0), "-rowSpacing", Value(0)},
        {"rowLayout", "-nc 3 -cw3 80 60 60", "-columnWidth3", Value(std::vector<int>{80, 60, 60}),
         "-numberOfColumns 2", "-nc", Value(2), "-adjustableColumn", Value(0)},
        {"frameLayout", "-l Stroke -cll true", "-collapsable", Value(1), "-collapse true", "-cl",
         Value(1), "-marginWidth", Value(0)},
        {"floatSliderGrp", "-l Size -v 5", "-value", Value(5.0), "-value 7.5", "-v", Value(7.5),
         "-maxValue", Value(100.0)},
        {"intSliderGrp", "-l Curve -min 0 -max 5 -v 4", "-value", Value(4), "-value 2", "-v",
         Value(2), "-step", Value(1)},
        {"checkBoxGrp", "-ncb 1 -l1 Relax -v1 true", "-value1", Value(1), "-value1 off", "-v1",
         Value(0), "-onCommand1", Value("")},
        {"radioButtonGrp", "-nrb 3 -la3 X Y Z -sl 2", "-labelArray3",
         Value(std::vector<std::string>{"X", "Y", "Z"}), "-select 3", "-sl", Value(3),
         "-changeCommand", Value("")},
        {"textFieldGrp", "-l Mesh -tx pCube1", "-text", Value("pCube1"), "-text \"\"", "-tx",
         Value(""), "-editable", Value(1)},
        {"button", "-l Flush -c \"flush 1\"", "-command", Value("flush 1"), "-label Restore", "-l",
         Value("Restore"), "-align", Value("")},
        {"shelfButton", "-l Brush -i1 TORVELBrush.svg -c TORVELBrushToolCtx", "-image1",
         Value("TORVELBrush.svg"), "-command \"print 1\"", "-c", Value("print 1"), "-sourceType",
         Value("mel")},
    };
    for (const FlagCase& each : cases) {
        SCOPED_TRACE(each.command);
        const std::string command = each.command;
        const std::string name = "the" + command;
        run(command + " " + each.create + " " + name + "; setParent -q");
        EXPECT_EQ(run(command + " -exists " + name), Value(1));
        EXPECT_EQ(run(command + " -query " + each.query + " " + name), each.created);
        run(command + " -edit " + each.edit + " " + name);
        EXPECT_EQ(run(command + " -q " + each.shortName + " " + name), each.edited);
        EXPECT_EQ(run(command + " -q " + each.unset + " " + name), each.fallback);
        expectFailures({{(command + " -edit " + each.edit + " noSuch").c_str(), nullptr},
                        {(command + " -query " + each.query + " noSuch").c_str(), nullptr}});
        EXPECT_EQ(lastError(), "line 1: " + command + ": Object 'noSuch' not found.");
        run("deleteUI " + name);
        EXPECT_EQ(run(command + " -ex " + name), Value(0));
    }
    EXPECT_TRUE(host::ui::uiElementNames().empty());
}

TEST_F(ToolSettingsTest, WindowsHoldLayoutsAndShowOnlyWhenAsked) {
    run("columnLayout outer; window -title Brush brushWindow");
    EXPECT_EQ(host::ui::findUiElement("brushWindow")->parent, "") << "always at the top";
    EXPECT_EQ(run("setParent -q"), Value("brushWindow"));
    EXPECT_EQ(run("frameLayout -label Stroke stroke"), Value("brushWindow|stroke"));
    EXPECT_EQ(run("rowLayout -nc 2 row"), Value("brushWindow|stroke|row"));
    EXPECT_EQ(run("button -l Go go"), Value("brushWindow|stroke|row|go"));
    EXPECT_EQ(run("window -q -visible brushWindow"), Value(0));
    run("showWindow brushWindow");
    EXPECT_EQ(run("window -q -vis brushWindow"), Value(1));
    // -parent places a control elsewhere without changing the current parent.
    EXPECT_EQ(run("button -parent outer away"), Value("outer|away"));
    EXPECT_EQ(run("setParent -q"), Value("brushWindow|stroke|row"));
    expectFailures({
        {"button -parent go nested", "line 1: button: 'go' is not a layout."},
        {"button -parent nowhere lost", "line 1: button: Object 'nowhere' not found."},
        {"deleteUI -window stroke", "line 1: deleteUI: Object 'stroke' not found."},
        {"deleteUI -control brushWindow", "line 1: deleteUI: Object 'brushWindow' not found."},
        {"setParent -menu row", "line 1: setParent: 'row' is not a menu."},
    });
    EXPECT_FALSE(host::ui::uiElementExists("nested"));
    run("deleteUI -control go; deleteUI -layout row; deleteUI -window brushWindow");
    EXPECT_EQ(host::ui::uiElementNames(), (std::vector<std::string>{"outer", "away"}));
    EXPECT_EQ(run("setParent -q"), Value(""));
}

TEST_F(ToolSettingsTest, OptionMenusHoldTheirItemsAndSelectByLabelOrIndex) {
    run("columnLayout panel;"
        "optionMenuGrp -label Type -changeCommand \"setType #1\" typeMenu;"
        "menuItem -label Slide; menuItem -label Pull; menuItem -l Rotate rotateItem;"
        "button afterwards");
    EXPECT_EQ(run("optionMenuGrp -q -numberOfItems typeMenu"), Value(3));
    EXPECT_EQ(run("optionMenuGrp -q -itemListLong typeMenu"),
              Value(std::vector<std::string>{"menuItem1", "menuItem2", "rotateItem"}));
    EXPECT_EQ(run("optionMenuGrp -q -value typeMenu"), Value("Slide")) << "the first by default";
    EXPECT_EQ(run("optionMenuGrp -q -select typeMenu"), Value(1));
    run("optionMenuGrp -e -value Rotate typeMenu");
    EXPECT_EQ(run("optionMenuGrp -q -sl typeMenu"), Value(3));
    run("optionMenuGrp -e -select 2 typeMenu");
    EXPECT_EQ(run("optionMenuGrp -q -v typeMenu"), Value("Pull"));
    EXPECT_EQ(run("menuItem -q -label rotateItem"), Value("Rotate"));
    EXPECT_EQ(run("setParent -q -menu"), Value("panel|typeMenu"));
    EXPECT_EQ(host::ui::findUiElement("afterwards")->parent, "panel") << "menus hold no controls";

    expectFailures({
        {"optionMenuGrp -e -value Blend typeMenu",
         "line 1: optionMenuGrp: typeMenu has no item 'Blend'"},
        {"setParent -menu ..; menuItem -label Lost",
         "line 1: menuItem: there is no menu to add the item to."},
        {"menuItem -parent panel -label Lost",
         "line 1: menuItem: there is no menu to add the item to."},
    });
    EXPECT_EQ(run("optionMenuGrp -q -v typeMenu"), Value("Pull"));
    run("menuItem -parent typeMenu -label Blend; optionMenuGrp -e -v Blend typeMenu");
    EXPECT_EQ(run("optionMenuGrp -q -sl typeMenu"), Value(4));
    run("deleteUI -menuItem rotateItem");
    EXPECT_EQ(run("optionMenuGrp -q -ni typeMenu"), Value(3));
    run("deleteUI typeMenu");
    EXPECT_FALSE(host::ui::uiElementExists("menuItem1"));
    EXPECT_EQ(run("setParent -q -menu"), Value(""));
}

TEST_F(ToolSettingsTest, HeadsUpDisplaysTakeAFreeBlockOfTheirSection) {
    EXPECT_EQ(run("headsUpDisplay -nextFreeBlock 2"), Value(0));
    run("headsUpDisplay -section 2 -block 0 -label \"Plane: XY\" -labelFontSize large planeHud");
    EXPECT_EQ(run("headsUpDisplay -exists planeHud"), Value(1));
    EXPECT_EQ(run("headsUpDisplay -nfb 2"), Value(1));
    EXPECT_EQ(run("headsUpDisplay -q -label planeHud"), Value("Plane: XY"));
    EXPECT_EQ(run("headsUpDisplay -q -lfs planeHud"), Value("large"));
    EXPECT_EQ(run("headsUpDisplay -q -blockSize planeHud"), Value("small"));
    run("headsUpDisplay -edit -l \"Plane: YZ\" planeHud");
    EXPECT_EQ(run("headsUpDisplay -q -l planeHud"), Value("Plane: YZ"));
    EXPECT_EQ(run("headsUpDisplay -listHeadsUpDisplays"),
              Value(std::vector<std::string>{"planeHud"}));
    expectFailures({
        {"headsUpDisplay -s 2 -b 0 -l Other other",
         "line 1: headsUpDisplay: section 2, block 0 is taken by planeHud."},
        {"headsUpDisplay -s 10 -b 0 outside",
         "line 1: headsUpDisplay: section 10 is outside 0 to 9."},
        {"headsUpDisplay -s 3 -b 0 planeHud",
         "line 1: headsUpDisplay: Object's name 'planeHud' is not unique."},
        {"headsUpDisplay -remove noSuch", "line 1: headsUpDisplay: Object 'noSuch' not found."},
        {"headsUpDisplay -q -label noSuch", "line 1: headsUpDisplay: Object 'noSuch' not found."},
    });
    run("headsUpDisplay -s 2 -b 0 -ao true -l Other other");
    run("headsUpDisplay -remove planeHud; headsUpDisplay -removePosition 2 0");
    EXPECT_TRUE(host::ui::uiElementNames().empty());
    EXPECT_EQ(run("headsUpDisplay -ex planeHud"), Value(0));
}

TEST_F(ToolSettingsTest, InViewMessagesStayUntilTheirPositionIsCleared) {
    run("inViewMessage -assistMessage \"<hl>Drag</hl> grab\" -position topCenter;"
        "inViewMessage -smg Saved -pos botLeft -fade");
    const std::vector<host::ui::InViewMessage>& shown = host::ui::inViewMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, host::ui::InViewMessage::Kind::Assist);
    EXPECT_EQ(shown[0].text, "<hl>Drag</hl> grab");
    EXPECT_EQ(shown[0].position, "topCenter");
    EXPECT_FALSE(shown[0].fade);
    EXPECT_EQ(shown[1].kind, host::ui::InViewMessage::Kind::Status);
    EXPECT_TRUE(shown[1].fade);

    run("inViewMessage -clear topCenter; inViewMessage -clear topCenter");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Saved");
    expectFailures({
        {"inViewMessage -msg Hi -pos upThere",
         "line 1: inViewMessage: Invalid position 'upThere'."},
        {"inViewMessage -fade", "line 1: inViewMessage: give a message or -clear"},
    });
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ToolSettingsTest, TheToolSettingsPanelIsALayoutOfTheHostThatToolsSelect) {
    run("columnLayout mine");
    const std::string location = run("toolPropertyWindow -query -location").text();
    EXPECT_EQ(location, host::ui::toolSettingsLocation());
    EXPECT_EQ(run("setParent -q"), Value("mine")) << "asking makes no layout current";
    run("setParent " + location + "; columnLayout brushPanel; setParent ..");
    EXPECT_EQ(host::ui::findUiElement("brushPanel")->parent, location);
    EXPECT_EQ(host::ui::shownToolSettings(), "");
    run("toolPropertySelect brushPanel");
    EXPECT_EQ(host::ui::shownToolSettings(), "brushPanel");
    run("deleteUI brushPanel");
    EXPECT_EQ(host::ui::shownToolSettings(), "");
    expectFailures({{"toolPropertySelect brushPanel",
                     "line 1: toolPropertySelect: Object 'brushPanel' not found."}});
}

}  // namespace
