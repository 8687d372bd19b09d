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

bool xorDrawingIsOrthographic() {
    const std::vector<DrawCall>& calls = drawCalls();
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->kind == DrawCall::Kind::EndXor) return false;
        if (call->kind == DrawCall::Kind::BeginXor) return call->screenSpace;
    }
    return false;
}

const std::vector<DrawCall>& lastDrawCalls() {
    return drawCalls();
}

}  // namespace host::ui
