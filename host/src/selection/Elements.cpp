#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>

#include <algorithm>

#include "Item.h"

namespace host::selection {
namespace {

// Walks two sorted id lists together; `keep(inA, inB)` decides for each id.
template <class Keep>
Elements combine(const Elements& a, const Elements& b, Keep keep) {
    Elements result;
    result.type = a.type != MFn::kInvalid ? a.type : b.type;
    const bool weighted = !a.weights.empty() || !b.weights.empty();
    size_t i = 0;
    size_t k = 0;
    while (i < a.ids.size() || k < b.ids.size()) {
        const bool fromA = k == b.ids.size() || (i < a.ids.size() && a.ids[i] <= b.ids[k]);
        const bool fromB = i == a.ids.size() || (k < b.ids.size() && b.ids[k] <= a.ids[i]);
        if (keep(fromA, fromB)) {
            result.ids.push_back(fromA ? a.ids[i] : b.ids[k]);
            if (weighted) {
                const bool useA = fromA && !a.weights.empty();
                const bool useB = fromB && !b.weights.empty();
                result.weights.push_back(useA ? a.weights[i] : useB ? b.weights[k] : MWeight());
            }
        }
        if (fromA) ++i;
        if (fromB) ++k;
    }
    return result;
}

}  // namespace

Elements elementsOf(const MObject& component) {
    Elements elements;
    MStatus status;
    MFnSingleIndexedComponent fn(component, &status);
    if (!status) return elements;
    elements.type = fn.componentType();
    MIntArray ids;
    fn.getElements(ids);
    elements.ids.assign(ids.begin(), ids.end());
    if (fn.hasWeights()) {
        for (int i = 0; i < fn.elementCount(); ++i) elements.weights.push_back(fn.weight(i));
    }
    return elements;
}

MObject componentOf(const Elements& elements) {
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(elements.type);
    MIntArray ids(elements.ids.data(), static_cast<unsigned int>(elements.ids.size()));
    fn.addElements(ids);
    for (size_t i = 0; i < elements.weights.size(); ++i) {
        fn.setWeight(static_cast<int>(i), elements.weights[i]);
    }
    return component;
}

Elements unite(const Elements& a, const Elements& b) {
    return combine(a, b, [](bool, bool) { return true; });
}

Elements subtract(const Elements& a, const Elements& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA && !inB; });
}

Elements symmetricDifference(const Elements& a, const Elements& b) {
    return combine(a, b, [](bool inA, bool inB) { return inA != inB; });
}

bool containsAll(const Elements& whole, const Elements& part) {
    return std::includes(whole.ids.begin(), whole.ids.end(), part.ids.begin(), part.ids.end());
}

bool containsAny(const Elements& whole, const Elements& part) {
    return std::any_of(part.ids.begin(), part.ids.end(), [&whole](int id) {
        return std::binary_search(whole.ids.begin(), whole.ids.end(), id);
    });
}

}  // namespace host::selection
