// The element commands and their flags, with the host's long and short names. A flag of several
// arguments keeps them as an array. Flags not listed here are refused as unknown.
#include <list>
#include <string>
#include <vector>

#include "Elements.h"

namespace host::ui {
namespace {

using Args = std::vector<MSyntax::MArgType>;
// The argument type decides how argument() reads a word and what it stores: kInt gives an int,
// kReal a double, kSwitch 1 or 0, and everything else goes through the default branch as text.
constexpr MSyntax::MArgType kText = MSyntax::kString;
constexpr MSyntax::MArgType kInt = MSyntax::kLong;
constexpr MSyntax::MArgType kReal = MSyntax::kDouble;
constexpr MSyntax::MArgType kSwitch = MSyntax::kBoolean;

ElementFlag text(const char* shortName, const char* longName) {
    return {shortName, longName, {kText}, mel::Value("")};
}
// The fallback is what UiElement::flag answers while nothing is stored for the flag, so its type
// should match what argument() would store.
ElementFlag number(const char* shortName, const char* longName, int fallback = 0) {
    return {shortName, longName, {kInt}, mel::Value(fallback)};
}
ElementFlag real(const char* shortName, const char* longName, double fallback = 0.0) {
    return {shortName, longName, {kReal}, mel::Value(fallback)};
}
// The fallback becomes 1 or 0 rather than a bool, the same form argument() gives a switch that was
// set, so a query answers alike before and after.
ElementFlag onOff(const char* shortName, const char* longName, bool fallback = false) {
    return {shortName, longName, {kSwitch}, mel::Value(fallback ? 1 : 0)};
}
// Keep count between 2 and 4: elementSyntax passes on four argument types at most, and flagValue
// stores a single argument as a scalar, which would not match the array fallback. The fallback
// holds count empty strings.
ElementFlag texts(const char* shortName, const char* longName, int count) {
    return {shortName, longName, Args(count, kText), mel::Value(std::vector<std::string>(count))};
}
// As with texts, but flagValue sees that the first argument is not text and keeps ints. An unset
// -widthHeight answers two zeros.
ElementFlag numbers(const char* shortName, const char* longName, int count) {
    return {shortName, longName, Args(count, kInt), mel::Value(std::vector<int>(count))};
}

// Flags of every window, layout and control.
std::vector<ElementFlag> commonFlags() {
    // -parent is listed so that the syntax accepts it, but it is never stored: creationParent
    // reads it, applyFlags skips it and queryFlag answers with the parent's path. The -visible
    // fallback of 1 does not show on windows, because runElementCommand stores 0 in a new window
    // that was not given the flag.
    return {text("-ann", "-annotation"),     onOff("-en", "-enable", true),
            onOff("-vis", "-visible", true), onOff("-m", "-manage", true),
            number("-w", "-width"),          number("-h", "-height"),
            text("-p", "-parent"),           text("-dtg", "-docTag")};
}

// Order matters to readers of the result: ElementType::find returns the first match, and
// applyFlags and queryFlag go through the flags as listed. Both lists are taken by value, so the
// caller's are left alone.
std::vector<ElementFlag> with(std::vector<ElementFlag> own, std::vector<ElementFlag> more) {
    own.insert(own.end(), more.begin(), more.end());
    return own;
}

// Flags of layouts about their children (answered from the tree, never set).
std::vector<ElementFlag> layoutFlags() {
    // The empty argument list is what marks a flag as query-only: applyFlags raises an error when
    // it is given at creation or in an edit. On a query, treeAnswer supplies the value before the
    // fallback is looked at.
    return with(commonFlags(), {{"-ca", "-childArray", {}, mel::Value(std::vector<std::string>())},
                                {"-nch", "-numberOfChildren", {}, mel::Value(0)}});
}

// The caller builds the value, range and step flags, so the float and int sliders share this list
// and differ only in the types and fallbacks they pass.
std::vector<ElementFlag> sliderFlags(ElementFlag value, ElementFlag minimum, ElementFlag maximum,
                                     ElementFlag fieldMinimum, ElementFlag fieldMaximum,
                                     ElementFlag step) {
    return with(commonFlags(),
                {text("-l", "-label"), text("-el", "-extraLabel"), onOff("-f", "-field"), value,
                 minimum, maximum, fieldMinimum, fieldMaximum, step, text("-cc", "-changeCommand"),
                 text("-dc", "-dragCommand"), numbers("-cw3", "-columnWidth3", 3)});
}

// Per-item flags "-l1 -label1" ... "-l4 -label4" and the like.
std::vector<ElementFlag> itemFlags(const char* shortBase, const char* longBase,
                                   ElementFlag (*make)(const char*, const char*)) {
    // ElementFlag holds bare character pointers, so the generated text must live as long as the
    // flags do. A list never moves its strings when it grows; in a vector, growth could leave the
    // earlier pointers dangling.
    static std::list<std::string> names;  // keeps the generated names alive and in place
    std::vector<ElementFlag> flags;
    for (int item = 1; item <= 4; ++item) {
        // With the bases -v and -value, item 2 yields -v2 and -value2. The short name's pointer is
        // taken before the second push_back and stays good after it.
        names.push_back(shortBase + std::to_string(item));
        const char* shortName = names.back().c_str();
        names.push_back(longBase + std::to_string(item));
        flags.push_back(make(shortName, names.back().c_str()));
    }
    return flags;
}

// itemFlags wants a function of exactly two parameters. Default arguments are not part of a
// function's type, so onOff with its third parameter cannot be passed directly.
ElementFlag offSwitch(const char* shortName, const char* longName) {
    return onOff(shortName, longName);
}

// The role in each entry steers the shared code: where creationParent puts a new element, whether
// it becomes the current parent or menu, and whether treeAnswer treats it as a menu. The flags are
// otherwise stored as given, each under its long name without the dash.
std::vector<ElementType> makeTypes() {
    std::vector<ElementType> types;
    types.push_back(
        {"window", ElementRole::Window,
         with(layoutFlags(),
              {text("-t", "-title"), text("-in", "-iconName"), numbers("-wh", "-widthHeight", 2),
               onOff("-s", "-sizeable", true), onOff("-rtf", "-resizeToFitChildren"),
               onOff("-mb", "-menuBar"), text("-cc", "-closeCommand")})});
    // Flag types belong to one command: -adjustableColumn is a switch here but a column number in
    // rowLayout.
    types.push_back(
        {"columnLayout", ElementRole::Layout,
         with(layoutFlags(), {onOff("-adj", "-adjustableColumn"), number("-rs", "-rowSpacing"),
                              number("-cw", "-columnWidth"), text("-cal", "-columnAlign")})});
    types.push_back(
        {"rowLayout", ElementRole::Layout,
         with(layoutFlags(),
              {number("-nc", "-numberOfColumns", 1), number("-adj", "-adjustableColumn"),
               numbers("-cw2", "-columnWidth2", 2), numbers("-cw3", "-columnWidth3", 3),
               texts("-cl2", "-columnAlign2", 2), texts("-cl3", "-columnAlign3", 3)})});
    types.push_back(
        {"frameLayout", ElementRole::Layout,
         with(layoutFlags(), {text("-l", "-label"), onOff("-lv", "-labelVisible", true),
                              onOff("-cll", "-collapsable"), onOff("-cl", "-collapse"),
                              number("-mw", "-marginWidth"), number("-mh", "-marginHeight"),
                              onOff("-bv", "-borderVisible"), text("-cc", "-collapseCommand"),
                              text("-ec", "-expandCommand")})});
    types.push_back({
        "floatSliderGrp",
        ElementRole::Control,
        sliderFlags(real("-v", "-value"), real("-min", "-minValue"),
                    real("-max", "-maxValue", 100.0), real("-fmn", "-fieldMinValue"),
                    real("-fmx", "-fieldMaxValue", 100.0), real("-s", "-step")),
    });
    // Added afterwards because sliderFlags also serves intSliderGrp, which takes no -precision.
    types.back().flags.push_back(number("-pre", "-precision", 3));
    types.push_back({"intSliderGrp", ElementRole::Control,
                     sliderFlags(number("-v", "-value"), number("-min", "-minValue"),
                                 number("-max", "-maxValue", 100), number("-fmn", "-fieldMinValue"),
                                 number("-fmx", "-fieldMaxValue", 100), number("-s", "-step", 1))});
    // The numbered flags run from 1 to 4 whatever -numberOfCheckBoxes says. The group's own
    // callbacks are shortened to -onc and -ofc, while the numbered ones are -on1 to -on4 and -of1
    // to -of4.
    types.push_back({"checkBoxGrp", ElementRole::Control,
                     with(with(with(with(commonFlags(), itemFlags("-v", "-value", offSwitch)),
                                    itemFlags("-l", "-label", text)),
                               with(itemFlags("-on", "-onCommand", text),
                                    itemFlags("-of", "-offCommand", text))),
                          {text("-l", "-label"), number("-ncb", "-numberOfCheckBoxes", 1),
                           texts("-la2", "-labelArray2", 2), texts("-la3", "-labelArray3", 3),
                           texts("-la4", "-labelArray4", 4), text("-cc", "-changeCommand"),
                           text("-onc", "-onCommand"), text("-ofc", "-offCommand"),
                           onOff("-vr", "-vertical")})});
    // -select is an ordinary stored number here, 0 until set, because the role is Control. Only
    // the Menu role has it worked out from the items.
    types.push_back({"radioButtonGrp", ElementRole::Control,
                     with(with(commonFlags(), itemFlags("-l", "-label", text)),
                          {text("-l", "-label"), number("-nrb", "-numberOfRadioButtons", 1),
                           texts("-la2", "-labelArray2", 2), texts("-la3", "-labelArray3", 3),
                           texts("-la4", "-labelArray4", 4), number("-sl", "-select"),
                           text("-cc", "-changeCommand"), text("-onc", "-onCommand"),
                           text("-ofc", "-offCommand"), onOff("-vr", "-vertical")})});
    // This is the one entry with the Menu role. Setting -value stores no text: chooseItem finds
    // the item with that label and stores its position as select. With items A and B, -value B
    // stores 2, and a query of -value then reads B from item 2. A label that matches no item is an
    // error, so -value can succeed only once the menu has items.
    types.push_back(
        {"optionMenuGrp", ElementRole::Menu,
         with(commonFlags(),
              {text("-l", "-label"),
               text("-el", "-extraLabel"),
               text("-v", "-value"),
               number("-sl", "-select"),
               text("-cc", "-changeCommand"),
               {"-ni", "-numberOfItems", {}, mel::Value(0)},
               {"-ill", "-itemListLong", {}, mel::Value(std::vector<std::string>())},
               {"-ils", "-itemListShort", {}, mel::Value(std::vector<std::string>())}})});
    types.push_back(
        {"textFieldGrp", ElementRole::Control,
         with(commonFlags(),
              {text("-l", "-label"), text("-tx", "-text"), onOff("-ed", "-editable", true),
               text("-pht", "-placeholderText"), text("-cc", "-changeCommand"),
               text("-tcc", "-textChangedCommand"), text("-fcc", "-forceChangeCommand")})});
    types.push_back({"button", ElementRole::Control,
                     with(commonFlags(),
                          {text("-l", "-label"), text("-c", "-command"), text("-al", "-align")})});
    // -sourceType is written out in full because text() would give it an empty fallback, whereas
    // an unset one must answer mel.
    types.push_back({"shelfButton", ElementRole::Control,
                     with(commonFlags(), {text("-l", "-label"),
                                          text("-c", "-command"),
                                          text("-dcc", "-doubleClickCommand"),
                                          text("-i", "-image"),
                                          text("-i1", "-image1"),
                                          text("-iol", "-imageOverlayLabel"),
                                          {"-stp", "-sourceType", {kText}, mel::Value("mel")},
                                          text("-st", "-style"),
                                          onOff("-ndp", "-noDefaultPopup")})});
    // Menu items do not take commonFlags, so -width, -height, -visible and -manage are unknown to
    // them. -subMenu is merely stored: the role stays MenuItem, so the new item does not become
    // the current menu.
    types.push_back({"menuItem",
                     ElementRole::MenuItem,
                     {text("-l", "-label"),
                      text("-c", "-command"),
                      text("-ann", "-annotation"),
                      onOff("-en", "-enable", true),
                      text("-i", "-image"),
                      onOff("-cb", "-checkBox"),
                      onOff("-d", "-divider"),
                      onOff("-sm", "-subMenu"),
                      number("-da", "-data"),
                      text("-p", "-parent"),
                      {"-stp", "-sourceType", {kText}, mel::Value("mel")},
                      text("-dtg", "-docTag")}});
    return types;
}

}  // namespace

const std::vector<ElementType>& elementTypes() {
    // Built once and never changed, because addresses into this vector are kept: each element
    // points at its type, the defined commands hold references, and existing() compares type
    // addresses to tell whether an element belongs to the command.
    static const std::vector<ElementType> types = makeTypes();
    return types;
}

}  // namespace host::ui
