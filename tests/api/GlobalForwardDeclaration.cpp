// A header that includes some API headers, then declares another API class itself.
#include <maya/MFnMesh.h>

class MItMeshVertex;

int countNeighbours(MItMeshVertex& vertices, int vertex);
