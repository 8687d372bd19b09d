#include "Tools.h"

#include <maya/MEvent.h>
#include <maya/MPxContext.h>

#include <algorithm>
#include <map>
#include <memory>

#include "Access.h"
#include "ToolUi.h"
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
    // Contexts running an operation the host called, with the depth of those calls and the
    // plug-in that made them.
    std::map<const MPxContext*, std::pair<int, std::string>> inUse;
    // Deleted contexts that were in use: destroyed when their last operation returns.
    std::vector<std::unique_ptr<MPxContext>> doomed;
    // Tool switching: how deep switches nest, and the tool a script asked for meanwhile.
    int switchDepth = 0;
    std::string pendingTool;
};

// Switches that scripts request from the set-up or clean-up of the tools they switch to, one
// after the other, end here: a tool that switches to another on entering, which switches back,
// would otherwise never settle.
constexpr int kMaxChainedSwitches = 16;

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
    const ContextInUse running(context);
    record(JournalKind::Tool, "toolOffCleanup " + registry().current);
    context->toolOffCleanup();
}

void enterTool(const std::string& name) {
    registry().current = name;
    MPxContext* context = activeContext();
    if (!context) return;
    const ContextInUse running(context);
    record(JournalKind::Tool, "toolOnSetup " + name);
    MEvent event = EventAccess::make(0, 0, MEvent::kLeftMouse, 0);
    context->toolOnSetup(event);
    EventAccess::expire(event);
    showToolSettings(name);
}

// One switch: the current tool's clean-up, then the next tool's set-up. A tool deleted on the
// way (by the scripts they run) is passed over for the select tool.
void switchTool(const std::string& next) {
    ++registry().switchDepth;
    leaveCurrentTool();
    enterTool(contextExists(next) ? next : kSelectToolName);
    --registry().switchDepth;
    if (!contextExists(registry().current)) registry().current = kSelectToolName;
}

// Deletes the matching contexts, and again those that the clean-up scripts of the deleted
// ones made, until none is left.
template <typename Predicate>
void deleteContextsWhere(Predicate matches) {
    for (;;) {
        std::vector<std::string> doomed;
        for (const Entry& entry : registry().entries) {
            if (matches(entry)) doomed.push_back(entry.name);
        }
        if (doomed.empty()) return;
        for (const std::string& name : doomed) deleteContext(name);
    }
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
    Registry& tools = registry();
    if (tools.switchDepth > 0) {
        // A script run by a switch asks for another tool: it follows when this switch ends.
        tools.pendingTool = name;
        return MS::kSuccess;
    }
    std::string next = name;
    for (int switches = 0; !next.empty(); ++switches) {
        if (switches == kMaxChainedSwitches) {
            report(JournalKind::Error, "setToolTo: the tools kept switching to other tools; " +
                                           tools.current + " stays current.");
            tools.pendingTool.clear();
            break;
        }
        switchTool(next);
        next = std::move(tools.pendingTool);
        tools.pendingTool.clear();
    }
    return MS::kSuccess;
}

std::string currentToolName() {
    return registry().current;
}

MPxContext* activeContext() {
    return findContext(registry().current);
}

MStatus deleteContext(const std::string& name) {
    Registry& tools = registry();
    if (!findEntry(name)) return MS::kNotFound;
    if (tools.current == name) {
        // Inside a switch (its scripts delete the tool) the switch decides what follows.
        if (tools.switchDepth > 0) {
            tools.current = kSelectToolName;
        } else {
            setCurrentTool(kSelectToolName);
        }
    }
    std::vector<Entry>& entries = tools.entries;
    auto doomed = std::find_if(entries.begin(), entries.end(),
                               [&name](const Entry& entry) { return entry.name == name; });
    if (doomed == entries.end()) return MS::kSuccess;  // its clean-up deleted it already
    // Taken out of the registry before it is destroyed, so that its destructor sees it gone.
    std::unique_ptr<MPxContext> context = std::move(doomed->context);
    entries.erase(doomed);
    record(JournalKind::Tool, "deleteContext " + name);
    if (tools.inUse.count(context.get())) {
        tools.doomed.push_back(std::move(context));
    } else {
        context.reset();
    }
    return MS::kSuccess;
}

ContextInUse::ContextInUse(MPxContext* context) : context_(context) {
    if (!context_) return;
    auto& use = registry().inUse[context_];
    ++use.first;
    if (const ContextOrigin* origin = originOf(*context_)) use.second = origin->plugin;
}

ContextInUse::~ContextInUse() {
    if (!context_) return;
    Registry& tools = registry();
    auto use = tools.inUse.find(context_);
    if (use == tools.inUse.end() || --use->second.first > 0) return;
    tools.inUse.erase(use);
    auto& doomed = tools.doomed;
    auto found = std::find_if(doomed.begin(), doomed.end(),
                              [this](const auto& context) { return context.get() == context_; });
    if (found == doomed.end()) return;
    std::unique_ptr<MPxContext> context = std::move(*found);
    doomed.erase(found);
    context.reset();
}

bool pluginContextInUse(const std::string& plugin) {
    for (const auto& use : registry().inUse) {
        if (use.second.second == plugin) return true;
    }
    return false;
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
