/*
 * Keeps the user-interface elements in one flat list and derives the tree from the parent name
 * each one stores. Lookups compare the last name of a path, so a name must be unique in the whole
 * registry, not just under its parent. The current parent and menu are also kept as names and
 * looked up on every use. Adding an element may move them, and deleting one moves them off the
 * doomed branch before it is erased. The public functions at the end read the same registry.
 */
#include "Elements.h"

#include <algorithm>
#include <list>

namespace host::ui {
namespace {

struct Registry {
    std::list<Element> elements;  // in creation order; a list keeps the others in place
    std::string currentParent;    // a window's or layout's name; empty at the top
    std::string currentMenu;      // a menu's name; empty when none
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// "window1|button1" gives "button1". The outer parts of a path are dropped unchecked.
std::string lastName(const std::string& nameOrPath) {
    const std::size_t bar = nameOrPath.rfind('|');
    return bar == std::string::npos ? nameOrPath : nameOrPath.substr(bar + 1);
}

// Counts from 1 each time, so gaps are reused: with button1 and button3 present, the next is
// button2.
std::string freeName(const ElementType& type) {
    for (int number = 1;; ++number) {
        const std::string name = type.command + std::to_string(number);
        if (!findElement(name)) return name;
    }
}

// True when `element` is `ancestor` or lies inside it.
bool isWithin(const Element& element, const std::string& ancestor) {
    // The walk ends at the top, where the empty parent name makes findElement return nullptr.
    for (const Element* at = &element; at; at = findElement(at->parent)) {
        if (at->name == ancestor) return true;
    }
    return false;
}

// Menus are left out because they have a current name of their own.
bool holdsElements(ElementRole role) {
    return role == ElementRole::Window || role == ElementRole::Layout;
}

}  // namespace

const ElementFlag* ElementType::find(const std::string& name) const {
    for (const ElementFlag& flag : flags) {
        if (name == flag.shortName || name == flag.longName) return &flag;
    }
    return nullptr;
}

const ElementType* elementType(const std::string& command) {
    for (const ElementType& type : elementTypes()) {
        if (command == type.command) return &type;
    }
    return nullptr;
}

// Takes the name without its dash. A stored value wins, then the type's fallback, then an empty
// Value. UiElement carries no type, so the element is looked up again by name to reach it.
mel::Value UiElement::flag(const std::string& longName) const {
    const auto set = flags.find(longName);
    if (set != flags.end()) return set->second;
    const Element* element = findElement(name);
    const ElementFlag* known = element ? element->type->find("-" + longName) : nullptr;
    return known ? known->fallback : mel::Value();
}

Element* findElement(const std::string& nameOrPath) {
    const std::string name = lastName(nameOrPath);
    if (name.empty()) return nullptr;
    for (Element& element : registry().elements) {
        if (element.name == name) return &element;
    }
    return nullptr;
}

// The parent name is stored unchecked; creationParent has vetted it for the element commands. The
// returned pointer holds until the element is deleted, as later additions do not move list
// entries.
Element* addElement(const ElementType& type, const std::string& name, const std::string& parent) {
    const std::string chosen = name.empty() ? freeName(type) : name;
    if (findElement(chosen)) return nullptr;
    Registry& all = registry();
    Element element;
    element.type = &type;
    element.command = type.command;
    element.name = chosen;
    element.parent = parent;
    all.elements.push_back(element);
    if (holdsElements(type.role)) all.currentParent = chosen;
    if (type.role == ElementRole::Menu) all.currentMenu = chosen;
    return &all.elements.back();
}

std::vector<const Element*> childrenOf(const std::string& name) {
    std::vector<const Element*> children;
    for (const Element& element : registry().elements) {
        // An empty name matches nothing, so top-level elements are not listed as anyone's
        // children.
        if (!name.empty() && element.parent == name) children.push_back(&element);
    }
    return children;
}

std::string elementPath(const Element& element) {
    const Element* parent = findElement(element.parent);
    return parent ? elementPath(*parent) + "|" + element.name : element.name;
}

Element* currentParent() {
    return findElement(registry().currentParent);
}

Element* currentMenu() {
    return findElement(registry().currentMenu);
}

void setCurrentParent(const Element* layout) {
    registry().currentParent = layout ? layout->name : std::string();
}

void setCurrentMenu(const Element* menu) {
    registry().currentMenu = menu ? menu->name : std::string();
}

void leaveCurrentParent() {
    const Element* current = currentParent();
    setCurrentParent(current ? findElement(current->parent) : nullptr);
}

bool deleteElement(const std::string& nameOrPath) {
    const Element* doomed = findElement(nameOrPath);
    if (!doomed) return false;
    const std::string name = doomed->name;
    const std::string parent = doomed->parent;
    Registry& all = registry();
    const Element* current = currentParent();
    // Must happen before the erase, while the parent links that isWithin follows are intact. The
    // current menu is cleared instead of moved.
    if (current && isWithin(*current, name)) all.currentParent = parent;
    const Element* menu = currentMenu();
    if (menu && isWithin(*menu, name)) all.currentMenu.clear();
    std::vector<const Element*> inside;  // found before erasing: isWithin walks the parents
    for (const Element& element : all.elements) {
        if (isWithin(element, name)) inside.push_back(&element);
    }
    // Matches by address, since testing isWithin here could fail midway: once window1 is gone, a
    // columnLayout1 inside it no longer leads to window1 and would be left behind.
    all.elements.remove_if([&inside](const Element& element) {
        return std::find(inside.begin(), inside.end(), &element) != inside.end();
    });
    return true;
}

void clearElements() {
    // Every Element pointer handed out earlier becomes invalid, and generated names start from 1
    // again.
    registry() = Registry{};
}

const UiElement* findUiElement(const std::string& nameOrPath) {
    return findElement(nameOrPath);
}

bool uiElementExists(const std::string& nameOrPath) {
    return findElement(nameOrPath) != nullptr;
}

std::vector<std::string> uiElementNames() {
    std::vector<std::string> names;
    for (const Element& element : registry().elements) names.push_back(element.name);
    return names;
}

std::string currentUiParent() {
    const Element* current = currentParent();
    return current ? elementPath(*current) : std::string();
}

}  // namespace host::ui
