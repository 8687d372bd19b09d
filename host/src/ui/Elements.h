// The registry of tool-settings elements (the rest is in host/Ui.h). Elements form a tree of
// layouts and controls; new ones go into the current parent layout.
#pragma once

#include <string>

#include "host/Ui.h"

namespace host::ui {

enum class ElementKind { ColumnLayout, FloatSliderGrp };

struct Element {
    ElementKind kind = ElementKind::ColumnLayout;
    std::string name;
    std::string parent;  // the parent layout's name; empty at the top
    FloatSlider slider;  // FloatSliderGrp only
};

// The element of that name (a path's last name); nullptr when none. The element stays in place
// until it is deleted.
Element* findElement(const std::string& nameOrPath);
// Adds an element into the current parent; a layout then becomes the current parent. An empty
// name picks the first free "<command name>N". nullptr, adding nothing, when the name is taken.
Element* addElement(ElementKind kind, const std::string& name);
// "outer|inner|name".
std::string elementPath(const Element& element);
// Makes a layout the current parent; nullptr for the top.
void setCurrentParent(const Element* layout);
// The current parent's own parent becomes current (the top stays the top).
void leaveCurrentParent();
// Deletes an element with everything inside it; a current parent inside it gives way to the
// deleted element's parent. False when there is no such element.
bool deleteElement(const std::string& nameOrPath);
// Empties the registry (reset).
void clearElements();
// Defines columnLayout, setParent and floatSliderGrp with the interpreter.
void defineElementCommands();

}  // namespace host::ui
