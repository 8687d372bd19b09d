#include <maya/MIntArray.h>

int second(MIntArray& values) {
    return *(values.begin() + 1);
}
