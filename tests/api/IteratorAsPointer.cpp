#include <maya/MIntArray.h>

int* first(MIntArray& values) {
    int* element = values.begin();
    return element;
}
