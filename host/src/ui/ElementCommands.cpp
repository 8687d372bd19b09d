// The element commands of ElementTypes.cpp in their create, -edit, -query and -exists forms, and
// setParent and showWindow.
#include <maya/MArgParser.h>
#include <maya/MString.h>
#include <maya/MSyntax.h>

#include <string>
#include <vector>

#include "Elements.h"
#include "Format.h"
#include "UiCommands.h"
#include "host/Commands.h"
#include "host/Interpreter.h"

namespace host::ui {
namespace {

MSyntax::MArgType argType(const ElementFlag& flag, std::size_t index) {
    return index < flag.args.size() ? flag.args[index] : MSyntax::kNoArg;
}

MSyntax elementSyntax(const ElementType& type) {
    MSyntax syntax;
    syntax.addFlag("-ex", "-exists");
    for (const ElementFlag& flag : type.flags) {
        syntax.addFlag(flag.shortName, flag.longName, argType(flag, 0), argType(flag, 1),
                       argType(flag, 2), argType(flag, 3));
    }
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    syntax.enableQuery();
    syntax.enableEdit();
    return syntax;
}

// The answer to -exists: 1 when an element of that name exists, else 0.
mel::Value existsAnswer(const std::string& command, const std::string& name) {
    if (name.empty()) throw mel::Error(command + ": -exists needs the name to look for");
    return uiElementExists(name) ? 1 : 0;
}

// The element of that name made by this command; the host's error when there is none.
Element& existing(const ElementType& type, const std::string& name) {
    Element* element = findElement(name);
    if (!element || element->type != &type) {
        throw mel::Error(std::string(type.command) + ": " + notFoundMessage(name));
    }
    return *element;
}

mel::Value argument(const MArgParser& parser, const ElementFlag& flag, unsigned int index) {
    switch (flag.args[index]) {
        case MSyntax::kLong: {
            int value = 0;
            parser.getFlagArgument(flag.longName, index, value);
            return value;
        }
        case MSyntax::kDouble: {
            double value = 0.0;
            parser.getFlagArgument(flag.longName, index, value);
            return value;
        }
        case MSyntax::kBoolean: {
            bool value = false;
            parser.getFlagArgument(flag.longName, index, value);
            return value ? 1 : 0;
        }
        default: {
            MString value;
            parser.getFlagArgument(flag.longName, index, value);
            return std::string(value.asChar());
        }
    }
}

// The flag's arguments as the element keeps them: one as a scalar, several as an array.
mel::Value flagValue(const MArgParser& parser, const ElementFlag& flag) {
    if (flag.args.size() == 1) return argument(parser, flag, 0);
    std::vector<std::string> textValues;
    std::vector<int> intValues;
    for (unsigned int index = 0; index < flag.args.size(); ++index) {
        const mel::Value value = argument(parser, flag, index);
        textValues.push_back(value.text());
        intValues.push_back(value.asInt());
    }
    if (flag.args[0] == MSyntax::kString) return textValues;
    return intValues;
}

std::vector<const Element*> menuItems(const Element& menu) {
    return childrenOf(menu.name);
}

// The 1-based item of an option menu whose label is `label`; 0 when none.
int itemLabelled(const Element& menu, const std::string& label) {
    const std::vector<const Element*> items = menuItems(menu);
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (items[index]->flag("label").text() == label) return static_cast<int>(index) + 1;
    }
    return 0;
}

// -value of an option menu chooses the item of that label.
void chooseItem(Element& menu, const std::string& label) {
    const int item = itemLabelled(menu, label);
    if (item == 0) {
        throw mel::Error(std::string(menu.type->command) + ": " + menu.name + " has no item '" +
                         label + "'");
    }
    menu.flags["select"] = item;
}

// Flags that only a query answers.
bool queryOnly(const ElementFlag& flag) {
    return flag.args.empty();
}

// Sets what the flags given set; the others keep their values.
void applyFlags(const MArgParser& parser, Element& element) {
    for (const ElementFlag& flag : element.type->flags) {
        if (!parser.isFlagSet(flag.longName)) continue;
        const std::string name = flag.longName + 1;
        if (queryOnly(flag)) {
            throw mel::Error(std::string(element.type->command) + ": -" + name +
                             " can only be queried");
        }
        if (name == "parent") continue;  // placed at creation
        if (element.type->role == ElementRole::Menu && name == "value") {
            chooseItem(element, argument(parser, flag, 0).text());
            continue;
        }
        element.flags[name] = flagValue(parser, flag);
    }
}

std::vector<std::string> childNames(const Element& element) {
    std::vector<std::string> names;
    for (const Element* child : childrenOf(element.name)) names.push_back(child->name);
    return names;
}

// The selected item of an option menu: the one chosen, else the first.
int selectedItem(const Element& menu) {
    const int count = static_cast<int>(menuItems(menu).size());
    const int chosen = menu.flag("select").asInt();
    if (count == 0) return 0;
    return chosen >= 1 && chosen <= count ? chosen : 1;
}

// Answers that come from the tree rather than from a stored flag.
bool treeAnswer(const Element& element, const std::string& name, mel::Value& answer) {
    if (name == "childArray")
        answer = childNames(element);
    else if (name == "numberOfChildren")
        answer = static_cast<int>(childNames(element).size());
    else if (element.type->role != ElementRole::Menu)
        return false;
    else if (name == "numberOfItems")
        answer = static_cast<int>(menuItems(element).size());
    else if (name == "itemListLong" || name == "itemListShort")
        answer = childNames(element);
    else if (name == "select")
        answer = selectedItem(element);
    else if (name != "value")
        return false;
    else {
        const int item = selectedItem(element);
        answer = item == 0 ? std::string() : menuItems(element)[item - 1]->flag("label").text();
    }
    return true;
}

// The value of the one flag asked for.
mel::Value queryFlag(const MArgParser& parser, const Element& element) {
    for (const ElementFlag& flag : element.type->flags) {
        if (!parser.isFlagSet(flag.longName)) continue;
        const std::string name = flag.longName + 1;
        mel::Value answer;
        if (treeAnswer(element, name, answer)) return answer;
        if (name == "parent") {
            const Element* parent = findElement(element.parent);
            return parent ? elementPath(*parent) : std::string();
        }
        return element.flag(name);
    }
    throw mel::Error(std::string(element.type->command) + ": give the flag to query");
}

// The layout (or, for a menu item, the menu) that a new element goes into; nullptr: the top.
const Element* creationParent(const MArgParser& parser, const ElementType& type) {
    const std::string command = type.command;
    std::string named;
    const bool given = flagText(parser, "-parent", named);
    if (type.role == ElementRole::Window || type.role == ElementRole::Display) return nullptr;
    const Element* parent = given                                ? findElement(named)
                            : type.role == ElementRole::MenuItem ? currentMenu()
                                                                 : currentParent();
    if (given && !parent) throw mel::Error(command + ": " + notFoundMessage(named));
    if (type.role == ElementRole::MenuItem) {
        if (!parent || parent->type->role != ElementRole::Menu) {
            throw mel::Error(command + ": there is no menu to add the item to.");
        }
    } else if (parent && parent->type->role != ElementRole::Window &&
               parent->type->role != ElementRole::Layout) {
        throw mel::Error(command + ": '" + named + "' is not a layout.");
    }
    return parent;
}

Element& create(const ElementType& type, const std::string& name, const Element* parent) {
    Element* element = addElement(type, name, parent ? parent->name : std::string());
    if (!element) {
        throw mel::Error(std::string(type.command) + ": Object's name '" + name +
                         "' is not unique.");
    }
    return *element;
}

// Creates an element (returning its path), or edits, queries or looks for one.
mel::Value runElementCommand(const ElementType& type, const mel::Invocation& invocation) {
    const MArgParser parser = parseWords(elementSyntax(type), invocation.words);
    const std::string name = objectOf(parser);
    if (parser.isFlagSet("-exists")) return existsAnswer(type.command, name);
    if (parser.isQuery()) return queryFlag(parser, existing(type, name));
    if (parser.isEdit()) {
        applyFlags(parser, existing(type, name));
        return {};
    }
    const Element* parent = creationParent(parser, type);
    Element& created = create(type, name, parent);
    try {
        applyFlags(parser, created);
    } catch (const mel::Error&) {
        deleteElement(created.name);  // a refused flag leaves nothing behind
        throw;
    }
    // A window shows only when showWindow asks for it.
    if (type.role == ElementRole::Window && !created.flags.count("visible")) {
        created.flags["visible"] = 0;
    }
    return elementPath(created);
}

// "setParent ..", "setParent layout", "setParent -query"; with -menu the same for the current
// menu. Returns the current parent's (or menu's) path.
mel::Value setParentCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.addFlag("-m", "-menu");
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    syntax.enableQuery();
    const MArgParser parser = parseWords(syntax, invocation.words);
    const std::string target = objectOf(parser);
    const bool menu = parser.isFlagSet("-menu");
    const auto answer = [menu]() {
        const Element* current = menu ? currentMenu() : currentParent();
        return mel::Value(current ? elementPath(*current) : std::string());
    };
    if (parser.isQuery()) return answer();
    if (target.empty()) throw mel::Error("setParent: give a layout or ..");
    if (target == "..") {
        if (menu) {
            setCurrentMenu(nullptr);
        } else {
            leaveCurrentParent();
        }
        return answer();
    }
    const Element* element = findElement(target);
    if (!element) throw mel::Error("setParent: " + notFoundMessage(target));
    const ElementRole role = element->type->role;
    if (menu && role != ElementRole::Menu) {
        throw mel::Error("setParent: '" + target + "' is not a menu.");
    }
    if (!menu && role != ElementRole::Window && role != ElementRole::Layout) {
        throw mel::Error("setParent: '" + target + "' is not a layout.");
    }
    if (menu) {
        setCurrentMenu(element);
    } else {
        setCurrentParent(element);
    }
    return answer();
}

// The window that holds `element`; nullptr when it is in none.
Element* windowOf(Element* element) {
    while (element && element->type->role != ElementRole::Window) {
        element = findElement(element->parent);
    }
    return element;
}

// "showWindow [window]": makes the window (by default the current parent's) visible.
mel::Value showWindowCommand(const mel::Invocation& invocation) {
    MSyntax syntax;
    syntax.setObjectType(MSyntax::kStringObjects, 0, 1);
    const std::string name = objectOf(parseWords(syntax, invocation.words));
    Element* window = name.empty() ? windowOf(currentParent()) : findElement(name);
    if (!window || window->type->role != ElementRole::Window) {
        throw mel::Error("showWindow: " + notFoundMessage(name.empty() ? "window" : name));
    }
    window->flags["visible"] = 1;
    return {};
}

}  // namespace

void defineElementCommands() {
    mel::Interpreter& interpreter = mel::interpreter();
    for (const ElementType& type : elementTypes()) {
        interpreter.define(type.command, [&type](const mel::Invocation& invocation) {
            return runElementCommand(type, invocation);
        });
    }
    interpreter.define("setParent", setParentCommand);
    interpreter.define("showWindow", showWindowCommand);
}

}  // namespace host::ui
