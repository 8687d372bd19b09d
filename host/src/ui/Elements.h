// The registry of user-interface elements (the public side is in host/Ui.h). Elements form a
// tree: windows and layouts hold layouts and controls, menus hold menu items. New layouts and
// controls go into the current parent layout, new menu items into the current menu.
#pragma once

#include <maya/MSyntax.h>

#include <string>
#include <vector>

#include "host/Interpreter.h"
#include "host/Ui.h"

namespace host::ui {

// What an element is to the tree.
enum class ElementRole {
    Window,    // a top-level parent of layouts; always at the top
    Layout,    // becomes the current parent when made
    Control,   // goes into the current parent
    Menu,      // a control that holds menu items (optionMenuGrp); becomes the current menu
    MenuItem,  // goes into the current menu
    Display,   // a heads-up display: at the top, no parent
};

// One flag of an element command: its names, argument types and the value a query answers
// before the flag was set.
struct ElementFlag {
    const char* shortName;  // "-v"
    const char* longName;   // "-value"
    std::vector<MSyntax::MArgType> args;
    mel::Value fallback;
};

// An element command: its name, role and flags (the flags that every element has added).
struct ElementType {
    const char* command;
    ElementRole role;
    std::vector<ElementFlag> flags;

    // The flag of that short or long name; nullptr when the command has none.
    const ElementFlag* find(const std::string& name) const;
};

// The element commands the stand-in knows, and the one of that name (nullptr when none).
const std::vector<ElementType>& elementTypes();
const ElementType* elementType(const std::string& command);

struct Element : UiElement {
    const ElementType* type = nullptr;
};

// The element of that name (a path's last name); nullptr when none.
Element* findElement(const std::string& nameOrPath);
// Adds an element under `parent` (a layout's or menu's name, empty for the top). A window or
// layout then becomes the current parent, a menu the current menu. An empty name picks the
// first free "<command>N". nullptr, adding nothing, when the name is taken.
Element* addElement(const ElementType& type, const std::string& name, const std::string& parent);
// The elements whose parent is `name`, in creation order.
std::vector<const Element*> childrenOf(const std::string& name);
// "outer|inner|name".
std::string elementPath(const Element& element);
// The current parent layout and the current menu; nullptr for none.
Element* currentParent();
Element* currentMenu();
// Makes a window or layout the current parent (nullptr: the top), a menu the current menu.
void setCurrentParent(const Element* layout);
void setCurrentMenu(const Element* menu);
// The current parent's own parent becomes current (the top stays the top).
void leaveCurrentParent();
// Deletes an element with everything inside it; a current parent or menu inside it gives way
// to the deleted element's parent. False when there is no such element.
bool deleteElement(const std::string& nameOrPath);
// Empties the registry (reset).
void clearElements();
// Defines the element commands, setParent and showWindow with the interpreter.
void defineElementCommands();
// Defines inViewMessage, headsUpDisplay, toolPropertyWindow and toolPropertySelect.
void defineToolUiCommands();
// Forgets the in-view messages and the shown tool settings (reset).
void clearToolUi();

}  // namespace host::ui
