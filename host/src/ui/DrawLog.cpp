#include "DrawLog.h"

#include <utility>

#include "host/Journal.h"

namespace host::ui {
namespace {

std::vector<DrawCall>& drawCalls() {
    static std::vector<DrawCall> calls;
    return calls;
}

}  // namespace

void beginEventDrawing() {
    drawCalls().clear();
}

void recordDraw(DrawCall call) {
    record(JournalKind::Draw, call.text);
    drawCalls().push_back(std::move(call));
}

void clearDrawing() {
    drawCalls().clear();
}

const std::vector<DrawCall>& lastDrawCalls() {
    return drawCalls();
}

}  // namespace host::ui
