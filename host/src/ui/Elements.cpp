#include "Elements.h"

#include <algorithm>
#include <list>
#include <vector>

namespace host::ui {
namespace {

struct Registry {
    std::list<Element> elements;  // in creation order; a list keeps the others in place
    std::string currentParent;    // a layout's name; empty at the top
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::string lastName(const std::string& nameOrPath) {
    const std::size_t bar = nameOrPath.rfind('|');
    return bar == std::string::npos ? nameOrPath : nameOrPath.substr(bar + 1);
}

const char* kindName(ElementKind kind) {
    return kind == ElementKind::ColumnLayout ? "columnLayout" : "floatSliderGrp";
}

std::string freeName(ElementKind kind) {
    for (int number = 1;; ++number) {
        const std::string name = kindName(kind) + std::to_string(number);
        if (!findElement(name)) return name;
    }
}

// True when `element` is `ancestor` or lies inside it.
bool isWithin(const Element& element, const std::string& ancestor) {
    for (const Element* at = &element; at; at = findElement(at->parent)) {
        if (at->name == ancestor) return true;
    }
    return false;
}

}  // namespace

Element* findElement(const std::string& nameOrPath) {
    const std::string name = lastName(nameOrPath);
    for (Element& element : registry().elements) {
        if (!name.empty() && element.name == name) return &element;
    }
    return nullptr;
}

Element* addElement(ElementKind kind, const std::string& name) {
    const std::string chosen = name.empty() ? freeName(kind) : name;
    if (findElement(chosen)) return nullptr;
    Registry& all = registry();
    all.elements.push_back(Element{kind, chosen, all.currentParent, {}});
    if (kind == ElementKind::ColumnLayout) all.currentParent = chosen;
    return &all.elements.back();
}

std::string elementPath(const Element& element) {
    const Element* parent = findElement(element.parent);
    return parent ? elementPath(*parent) + "|" + element.name : element.name;
}

void setCurrentParent(const Element* layout) {
    registry().currentParent = layout ? layout->name : std::string();
}

void leaveCurrentParent() {
    const Element* current = findElement(registry().currentParent);
    setCurrentParent(current ? findElement(current->parent) : nullptr);
}

bool deleteElement(const std::string& nameOrPath) {
    const Element* doomed = findElement(nameOrPath);
    if (!doomed) return false;
    const std::string name = doomed->name;
    const std::string parent = doomed->parent;
    Registry& all = registry();
    const Element* current = findElement(all.currentParent);
    if (current && isWithin(*current, name)) all.currentParent = parent;
    std::vector<const Element*> inside;  // found before erasing: isWithin walks the parents
    for (const Element& element : all.elements) {
        if (isWithin(element, name)) inside.push_back(&element);
    }
    all.elements.remove_if([&inside](const Element& element) {
        return std::find(inside.begin(), inside.end(), &element) != inside.end();
    });
    return true;
}

void clearElements() {
    registry() = Registry{};
}

bool uiElementExists(const std::string& nameOrPath) {
    return findElement(nameOrPath) != nullptr;
}

const FloatSlider* findFloatSlider(const std::string& nameOrPath) {
    const Element* element = findElement(nameOrPath);
    return element && element->kind == ElementKind::FloatSliderGrp ? &element->slider : nullptr;
}

std::string currentUiParent() {
    const Element* current = findElement(registry().currentParent);
    return current ? elementPath(*current) : std::string();
}

}  // namespace host::ui
