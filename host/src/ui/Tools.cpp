#include "Tools.h"

#include <maya/MEvent.h>
#include <maya/MPxContext.h>

#include <algorithm>
#include <memory>

#include "Access.h"
#include "host/Journal.h"

namespace host::ui {
namespace {

struct Entry {
    std::string name;
    std::unique_ptr<MPxContext> context;
    ContextOrigin origin;
};

struct Registry {
    std::vector<Entry> entries;
    std::string current = kSelectToolName;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

Entry* findEntry(const std::string& name) {
    for (Entry& entry : registry().entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const Entry* findEntry(const MPxContext& context) {
    for (const Entry& entry : registry().entries) {
        if (entry.context.get() == &context) return &entry;
    }
    return nullptr;
}

void leaveCurrentTool() {
    MPxContext* context = activeContext();
    if (!context) return;
    record(JournalKind::Tool, "toolOffCleanup " + registry().current);
    context->toolOffCleanup();
}

void enterTool(const std::string& name) {
    registry().current = name;
    MPxContext* context = activeContext();
    if (!context) return;
    record(JournalKind::Tool, "toolOnSetup " + name);
    MEvent event;
    context->toolOnSetup(event);
}

template <typename Predicate>
void deleteContextsWhere(Predicate matches) {
    std::vector<std::string> doomed;
    for (const Entry& entry : registry().entries) {
        if (matches(entry)) doomed.push_back(entry.name);
    }
    for (const std::string& name : doomed) deleteContext(name);
}

}  // namespace

MStatus registerContext(const std::string& name, MPxContext* context, const ContextOrigin& origin) {
    std::unique_ptr<MPxContext> owned(context);
    if (!owned || name.empty() || name == kSelectToolName || findEntry(name)) {
        return MS::kInvalidParameter;
    }
    registry().entries.push_back(Entry{name, std::move(owned), origin});
    return MS::kSuccess;
}

std::string uniqueContextName(const std::string& base) {
    for (int number = 1;; ++number) {
        const std::string name = base + std::to_string(number);
        if (!contextExists(name)) return name;
    }
}

bool contextExists(const std::string& name) {
    return name == kSelectToolName || findEntry(name) != nullptr;
}

MPxContext* findContext(const std::string& name) {
    Entry* entry = findEntry(name);
    return entry ? entry->context.get() : nullptr;
}

const ContextOrigin* contextOrigin(const std::string& name) {
    Entry* entry = findEntry(name);
    return entry ? &entry->origin : nullptr;
}

const ContextOrigin* originOf(const MPxContext& context) {
    const Entry* entry = findEntry(context);
    return entry ? &entry->origin : nullptr;
}

std::string contextName(const MPxContext& context) {
    const Entry* entry = findEntry(context);
    return entry ? entry->name : std::string();
}

std::vector<std::string> contextNames() {
    std::vector<std::string> names;
    for (const Entry& entry : registry().entries) names.push_back(entry.name);
    return names;
}

MStatus setCurrentTool(const std::string& name) {
    if (!contextExists(name)) return MS::kNotFound;
    leaveCurrentTool();
    enterTool(name);
    return MS::kSuccess;
}

std::string currentToolName() {
    return registry().current;
}

MPxContext* activeContext() {
    return findContext(registry().current);
}

MStatus deleteContext(const std::string& name) {
    if (!findEntry(name)) return MS::kNotFound;
    if (registry().current == name) setCurrentTool(kSelectToolName);
    std::vector<Entry>& entries = registry().entries;
    auto doomed = std::find_if(entries.begin(), entries.end(),
                               [&name](const Entry& entry) { return entry.name == name; });
    // Taken out of the registry before it is destroyed, so that its destructor sees it gone.
    std::unique_ptr<MPxContext> context = std::move(doomed->context);
    entries.erase(doomed);
    record(JournalKind::Tool, "deleteContext " + name);
    context.reset();
    return MS::kSuccess;
}

void deleteContextsOfPlugin(const std::string& plugin) {
    deleteContextsWhere([&plugin](const Entry& entry) { return entry.origin.plugin == plugin; });
}

void deleteContextsOfCommand(const std::string& command) {
    deleteContextsWhere([&command](const Entry& entry) { return entry.origin.command == command; });
}

void deleteAllContexts() {
    deleteContextsWhere([](const Entry&) { return true; });
    registry().current = kSelectToolName;
}

std::string titleOf(const MPxContext& context) {
    return ContextAccess::title(context).asChar();
}

std::string helpOf(const MPxContext& context) {
    return ContextAccess::help(context).asChar();
}

std::string imageOf(const MPxContext& context, int slot) {
    if (slot < 0 || slot > 2) return std::string();
    return context.image(static_cast<MPxContext::ImageIndex>(slot)).asChar();
}

const MCursor& cursorOf(const MPxContext& context) {
    return ContextAccess::cursor(context);
}

std::string cursorName(const MCursor& cursor) {
    const CursorShape& shape = CursorAccess::shape(cursor);
    if (!shape.name.empty()) return shape.name;
    return "custom " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

}  // namespace host::ui
