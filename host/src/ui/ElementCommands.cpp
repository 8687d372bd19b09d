// Tool-settings elements from scripts: columnLayout, setParent and floatSliderGrp.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <string>

#include "Elements.h"
#include "Format.h"
#include "UiCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"

namespace host::ui {
namespace {

// The answer to -exists: 1 when an element of that name exists, else 0.
mel::Value existsAnswer(const std::string& command, const std::string& name) {
    if (name.empty()) throw mel::Error(command + ": -exists needs the name to look for");
    return uiElementExists(name) ? 1 : 0;
}

Element& create(ElementKind kind, const std::string& name, const std::string& command) {
    Element* element = addElement(kind, name);
    if (!element) throw mel::Error(command + ": Object's name '" + name + "' is not unique.");
    return *element;
}

MSyntax columnLayoutSyntax() {
    MSyntax syntax;
    syntax.addFlag("-ex", "-exists");
    syntax.addFlag("-adj", "-adjustableColumn", MSyntax::kBoolean);
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    return syntax;
}

// Creates a column layout, which becomes the current parent, and returns its path.
mel::Value columnLayoutCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(columnLayoutSyntax(), invocation.words);
    const std::string name = objectOf(parser);
    if (parser.isFlagSet("-exists")) return existsAnswer("columnLayout", name);
    return elementPath(create(ElementKind::ColumnLayout, name, "columnLayout"));
}

// "setParent ..", "setParent layout" and "setParent -query"; returns the current parent's path.
mel::Value setParentCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    syntax.enableQuery();
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::string target = objectOf(parser);
    if (parser.isQuery()) return currentUiParent();
    if (target.empty()) throw mel::Error("setParent: give a layout or ..");
    if (target == "..") {
        leaveCurrentParent();
        return currentUiParent();
    }
    const Element* layout = findElement(target);
    if (!layout) throw mel::Error("setParent: " + notFoundMessage(target));
    if (layout->kind != ElementKind::ColumnLayout) {
        throw mel::Error("setParent: '" + target + "' is not a layout.");
    }
    setCurrentParent(layout);
    return currentUiParent();
}

MSyntax floatSliderGrpSyntax() {
    MSyntax syntax;
    syntax.addFlag("-ex", "-exists");
    syntax.addFlag("-l", "-label", MSyntax::kString);
    syntax.addFlag("-f", "-field", MSyntax::kBoolean);
    syntax.addFlag("-min", "-minValue", MSyntax::kDouble);
    syntax.addFlag("-max", "-maxValue", MSyntax::kDouble);
    syntax.addFlag("-fmn", "-fieldMinValue", MSyntax::kDouble);
    syntax.addFlag("-fmx", "-fieldMaxValue", MSyntax::kDouble);
    syntax.addFlag("-v", "-value", MSyntax::kDouble);
    syntax.addFlag("-pre", "-precision", MSyntax::kLong);
    syntax.addFlag("-cc", "-changeCommand", MSyntax::kString);
    syntax.addFlag("-dc", "-dragCommand", MSyntax::kString);
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    syntax.enableQuery();
    syntax.enableEdit();
    return syntax;
}

// Sets what the flags given set; the others keep their values.
void applySliderFlags(const MArgParser& parser, FloatSlider& slider) {
    flagText(parser, "-label", slider.label);
    parser.getFlagArgument("-field", 0, slider.field);
    parser.getFlagArgument("-minValue", 0, slider.minValue);
    parser.getFlagArgument("-maxValue", 0, slider.maxValue);
    parser.getFlagArgument("-fieldMinValue", 0, slider.fieldMinValue);
    parser.getFlagArgument("-fieldMaxValue", 0, slider.fieldMaxValue);
    parser.getFlagArgument("-value", 0, slider.value);
    parser.getFlagArgument("-precision", 0, slider.precision);
    flagText(parser, "-changeCommand", slider.changeCommand);
    flagText(parser, "-dragCommand", slider.dragCommand);
}

FloatSlider& existingSlider(const std::string& name) {
    Element* element = findElement(name);
    if (!element || element->kind != ElementKind::FloatSliderGrp) {
        throw mel::Error("floatSliderGrp: " + notFoundMessage(name));
    }
    return element->slider;
}

// Creates a slider group in the current parent (returning its path), or edits, queries or
// looks for one.
mel::Value floatSliderGrpCommand(const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(floatSliderGrpSyntax(), invocation.words);
    const std::string name = objectOf(parser);
    if (parser.isFlagSet("-exists")) return existsAnswer("floatSliderGrp", name);
    if (parser.isQuery()) {
        const FloatSlider& slider = existingSlider(name);
        if (!parser.isFlagSet("-value")) {
            throw mel::Error("floatSliderGrp: the stand-in answers only -query -value");
        }
        return slider.value;
    }
    if (parser.isEdit()) {
        applySliderFlags(parser, existingSlider(name));
        return {};
    }
    Element& created = create(ElementKind::FloatSliderGrp, name, "floatSliderGrp");
    applySliderFlags(parser, created.slider);
    return elementPath(created);
}

}  // namespace

void defineElementCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    interpreter.define("columnLayout", columnLayoutCommand);
    interpreter.define("setParent", setParentCommand);
    interpreter.define("floatSliderGrp", floatSliderGrpCommand);
}

}  // namespace host::ui
