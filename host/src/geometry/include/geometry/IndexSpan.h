// A read-only view of consecutive ints inside one of the mesh's flat (offsets + indices) arrays.
#pragma once

namespace host::geometry {

class IndexSpan {
public:
    IndexSpan() = default;
    IndexSpan(const int* first, const int* last) : first_(first), last_(last) {}

    const int* begin() const { return first_; }
    const int* end() const { return last_; }
    int size() const { return static_cast<int>(last_ - first_); }
    bool empty() const { return first_ == last_; }
    int operator[](int i) const { return first_[i]; }

private:
    const int* first_ = nullptr;
    const int* last_ = nullptr;
};

}  // namespace host::geometry
