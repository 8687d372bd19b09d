// The correct forms of what the other cases get wrong: API classes named through their
// headers, array elements reached through iterators one step at a time.
#include <maya/MIntArray.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <vector>

int countNeighbours(MItMeshVertex& vertices, int vertex);

int sum(const MIntArray& values) {
    int total = 0;
    for (int value : values) total += value;
    MIntArray::ConstIterator last = values.end();
    if (values.length() > 0) total += *--last;
    std::vector<int> copy(values.begin(), values.end());
    return total + static_cast<int>(std::count(copy.begin(), copy.end(), 0));
}
